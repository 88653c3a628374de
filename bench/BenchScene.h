#pragma once
// The game's real scene for the whole-game benchmarks: a runtime, the assembled scene in a
// throw-away data folder, and helpers to start a game and to pile real region pieces onto the
// ground the way a careful player would stack them (flattest turn, column by column, each piece
// just above the stack's height profile under it), then let the pile fall asleep.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneAssembly.h"
#include "app/StackPlanner.h"
#include "common/StateMachine.h"
#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh3D.h"
#include "game/CountryCatalogue.h"
#include "game/GameManager.h"
#include "game/GameOverArea.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "tests/support/Driver.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/TempFolder.h"
#include "ui/UITitle.h"

namespace ZavikBench {

using Clock = std::chrono::steady_clock;
using States = Zavik::GameManager::States;

inline double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

/// A fresh data folder per run, so no earlier profile or record changes what is measured.
inline Zavik::TestSupport::TempFolder FreshDataDir(const char* tag) {
  return Zavik::TestSupport::TempFolder("bench-" + std::string(tag));
}

inline engine::RuntimeOptions BenchOptions(engine::GraphicsMode mode, const std::string& dataDir) {
  engine::RuntimeOptions o;
  o.mode = mode;
  o.dataDir = dataDir;
  o.assetsDir = std::string(ZAVIK_SOURCE_DIR) + "/assets";
  o.lang = "en";
  o.seed = 1;
  o.neverPause = true;
  // Every frame one 1/60 s step, in a browser's window too: the same frames make the same scene.
  o.fixedClock = true;
  return o;
}

/// One running game: runtime and scene, torn down in reverse.
struct Game {
  Zavik::TestSupport::TempFolder dataDir = FreshDataDir("game");
  std::unique_ptr<engine::Runtime> runtime;
  std::optional<Zavik::App::GameScene> scene;
  Zavik::TestSupport::Driver drive{[this](int n) {
    for (int i = 0; i < n; ++i) runtime->RunFrame();
  }};

  explicit Game(engine::GraphicsMode mode = engine::GraphicsMode::Headless) {
    runtime = engine::Runtime::Create(BenchOptions(mode, dataDir.string()));
    if (!runtime) std::abort();
    std::string error;
    scene = Zavik::App::AssembleScene(*runtime, &error);
    if (!scene) {
      std::fprintf(stderr, "bench: cannot build the scene: %s\n", error.c_str());
      std::abort();
    }
    runtime->RunFrame();
  }
  ~Game() {
    runtime->Shutdown();
    scene.reset();
    runtime.reset();
    Zavik::TestSupport::ResetProcessState();
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Zavik::App::GameWorld& w() { return scene->world; }
  int State() { return w().gameManager->CurrentStateId(); }
  Zavik::MapPiece* Held() { return w().mapPieceManager->CurrentPiece(); }
  engine::PhysicsWorld& physics() { return runtime->physics(); }
  void Frames(int n) { drive.Frames(n); }
  template <class F> bool RunUntil(F pred, int limit) { return drive.RunUntil(pred, limit) >= 0; }
  /// The title's start button message, then the 0.5 s spawn wait: the game holds a piece.
  bool StartToInput() {
    Zavik::UITitle::OnClickStartMessage::Instance().PublishGlobal();
    return RunUntil([&] { return State() == int(States::Input); }, 120);
  }
};

/// Real region pieces stacked on the ground of a started game, in columns, asleep when done.
class Stack {
public:
  explicit Stack(Game& game) : game_(game) {
    if (auto entries = Zavik::CountryCatalogue::Load(std::string(ZAVIK_SOURCE_DIR) + "/assets"))
      for (const auto& e : *entries)
        for (const auto& r : e.asset.regions) area_[r.key] = r.area;
  }

  int size() const { return static_cast<int>(pieces_.size()); }
  const std::vector<engine::Ref<Zavik::MapPiece>>& pieces() const { return pieces_; }

  /// Adds pieces until `count` rest on the ground (pieces that slip off are removed), then runs
  /// frames until every piece sleeps (at most `settleSeconds`). Returns whether all sleep.
  bool GrowTo(int count, double settleSeconds = 40) {
    ParkHeldPiece();
    if (!std::getenv("ZAVIK_BENCH_NO_WIDEN")) WidenGroundFor(count);
    game_.w().gameOverArea->gameObject().SetActive(false);
    // A stack that keeps shedding pieces is given up on rather than fed for ever.
    for (int created = 0; size() < count && created < 3 * count + 30;) {
      std::vector<Zavik::MapPiece*> dropped = DropLayer(count - size());
      created += static_cast<int>(dropped.size());
      // Wait for the new layer to come to rest (not the whole stack to sleep: that is slow).
      game_.Frames(20);
      game_.RunUntil([&] { return Slow(dropped); }, 160);
      // Then let it sleep: an awake stack creeps, and creep topples a tall one.
      game_.RunUntil([&] { return AllAsleep(); }, 300);
      RemoveFallen();
      if (std::getenv("ZAVIK_BENCH_DEBUG"))
        std::fprintf(stderr, "stack %d top %.2f layer %zu\n", size(), Top(), dropped.size());
    }
    const bool asleep =
        game_.RunUntil([&] { return RemoveFallen(), AllAsleep(); }, int(settleSeconds * 60));
    game_.w().gameOverArea->gameObject().SetActive(true);
    game_.Frames(1);
    HoldAboveTop();
    if (std::getenv("ZAVIK_BENCH_DEBUG")) {
      float v = 0, w = 0;
      for (const auto& p : pieces_)
        if (p) {
          v = std::max(v, p->rigidBody->velocity().Magnitude());
          w = std::max(w, p->rigidBody->angularVelocity().Magnitude());
        }
      std::fprintf(stderr, "settled: asleep %d, max speed %.4f, max angular %.4f\n", int(asleep), v,
                   w);
    }
    return asleep;
  }

  bool AllAsleep() const {
    for (const auto& p : pieces_)
      if (p && !p->rigidBody->IsSleeping()) return false;
    return true;
  }
  int AwakeCount() const {
    int n = 0;
    for (const auto& p : pieces_)
      if (p && !p->rigidBody->IsSleeping()) ++n;
    return n;
  }
  /// The highest point of the stack (the ground top is 0).
  float Top() const {
    float top = 0;
    for (const auto& p : pieces_)
      if (p) top = std::max(top, ColliderOf(p.get())->bounds().max().y);
    return top;
  }
  /// Puts the camera rig where the climb leaves it over this stack (its top 2.2 below the spawn
  /// point) and holds the current piece at the spawn point.
  void HoldAboveTop() {
    Zavik::App::GameWorld& w = game_.w();
    const float spawnLocalY = w.spawnPoint->localPosition().y;
    const engine::Vec3 rig = w.cameraGroup->position();
    w.cameraGroup->SetPosition({rig.x, Top() + 2.2f - spawnLocalY, rig.z});
    if (Zavik::MapPiece* held = game_.Held()) {
      held->transform().SetPosition({0, w.spawnPoint->position().y, 0});
      held->transform().SetLocalRotation(engine::Quat::Identity());
    }
  }
  /// Adds the piece that just landed to the stack (it is part of the pile from now on).
  void Adopt(Zavik::MapPiece* piece) { pieces_.emplace_back(piece); }

  static engine::Collider* ColliderOf(Zavik::MapPiece* p) {
    return p->gameObject().GetComponent<engine::Collider>();
  }

private:
  // A wall of irregular outlines stands about five layers high before creep takes it apart, so a
  // large stack gets a ground wide enough to hold it in about five layers: the bodies, their
  // contacts and the one island a landing wakes are what the frame cost depends on.
  void WidenGroundFor(int count) {
    const float wanted = count / 5.0f * 1.9f;
    for (auto* c : game_.w().groundParent->children()) {
      if (!c->gameObject().activeInHierarchy()) continue;
      auto* col = c->gameObject().GetComponent<engine::Collider>();
      if (!col) continue;
      const float width = col->bounds().size().x;
      if (width >= wanted) continue;
      engine::Vec3 s = c->localScale();
      c->SetLocalScale({s.x * wanted / width, s.y, s.z});
    }
    game_.Frames(2);
  }

  float GroundHalfWidth() const {
    float half = 1e9f;
    for (auto* c : game_.w().groundParent->children()) {
      if (!c->gameObject().activeInHierarchy()) continue;
      if (auto* col = c->gameObject().GetComponent<engine::Collider>())
        half = std::min(half, (col->bounds().size().x) * 0.5f);
    }
    return half;
  }

  // A region of the next country in turn, drawn by a fixed sequence.
  Zavik::MapPiece* CreatePiece() {
    const auto& models = game_.w().mapPieceManager->CountryModels();
    const Zavik::CountryModel& model = models[next_ % models.size()];
    seed_ = seed_ * 1664525u + 1013904223u;
    const auto& setting = model.StateSettingList[(seed_ >> 8) % model.StateSettingList.size()];
    ++next_;
    engine::Scene& scene = game_.runtime->scene();
    engine::GameObject* o = scene.Instantiate(setting.Prefab, game_.w().mapPieceRoot);
    engine::GameObject* label =
        scene.Instantiate(Zavik::CountryCatalogue::MAP_PIECE_TEXT_PREFAB, &o->transform());
    auto* piece = o->GetComponent<Zavik::MapPiece>();
    piece->Init(setting, label ? label->GetComponentInChildren<engine::TextMesh3D>(true) : nullptr,
                model.TextPosZ);
    return piece;
  }

  // The turn (in the game's 30-degree steps) that makes the piece lowest while it still fits in
  // its column: the way a player builds a stable stack. False if no turn fits.
  static bool TurnFlattest(Zavik::MapPiece* p, float maxWidth) {
    float best = 1e9f, bestAngle = -1;
    for (int k = 0; k < 12; ++k) {
      p->transform().SetLocalEulerAngles({0, 0, 30.0f * k});
      const auto b = ColliderOf(p)->bounds();
      if (b.size().x <= maxWidth && b.size().y < best) best = b.size().y, bestAngle = 30.0f * k;
    }
    if (bestAngle < 0) return false;
    p->transform().SetLocalEulerAngles({0, 0, bestAngle});
    return true;
  }

  // A piece that fills most of its box when turned flat: a wall of such bricks stands as a
  // careful player's stack does, where a pile of arbitrary outlines slides apart long before a
  // hundred pieces.
  Zavik::MapPiece* CreateBrick(float maxWidth) {
    for (;;) {
      Zavik::MapPiece* p = CreatePiece();
      if (TurnFlattest(p, maxWidth)) {
        const auto b = ColliderOf(p)->bounds();
        const float fill = area_[p->StateSetting().Prefab] / (b.size().x * b.size().y);
        if (fill >= kMinFill) return p;
      }
      p->gameObject().SetActive(false);
      engine::Destroy(&p->gameObject());
    }
  }

  // The stack's top under every column, from the bounds of its pieces. The columns are far
  // narrower than the gap left between neighbours, so a piece is never taken for being under a
  // span it only comes near.
  Zavik::App::StackPlanner::HeightProfile Profile(float half) const {
    Zavik::App::StackPlanner::HeightProfile top(kProfileColumn,
                                                static_cast<int>(half / kProfileColumn) + 1);
    for (const auto& q : pieces_) {
      if (!q) continue;
      const auto qb = ColliderOf(q.get())->bounds();
      top.Raise(qb.min().x, qb.max().x, qb.max().y);
    }
    return top;
  }

  // One layer across the ground, left to right, each piece just above what lies under it.
  std::vector<Zavik::MapPiece*> DropLayer(int most) {
    const float half = GroundHalfWidth() - 0.1f;
    Zavik::App::StackPlanner::HeightProfile profile = Profile(half);
    std::vector<Zavik::MapPiece*> layer;
    float cursor = -half;
    while (static_cast<int>(layer.size()) < most) {
      Zavik::MapPiece* p = CreateBrick(2.4f);
      const auto b = ColliderOf(p)->bounds();
      if (cursor + b.size().x > half) {
        p->gameObject().SetActive(false);
        engine::Destroy(&p->gameObject());
        break;
      }
      const engine::Vec3 pos = p->transform().position();
      const float left = cursor, right = cursor + b.size().x;
      // The ground's top is 0.
      const float top = std::max(0.0f, profile.TopOver(left, right));
      p->transform().SetPosition(
          {left + (pos.x - b.min().x), top + 0.05f + (pos.y - b.min().y), 0});
      const auto placed = ColliderOf(p)->bounds();
      profile.Raise(placed.min().x, placed.max().x, placed.max().y);
      pieces_.emplace_back(p);
      layer.push_back(p);
      cursor = right + 0.05f;
    }
    return layer;
  }

  bool Slow(const std::vector<Zavik::MapPiece*>& ps) const {
    for (auto* p : ps) {
      const engine::Vec3 v = p->rigidBody->velocity();
      if (v.x * v.x + v.y * v.y + v.z * v.z > 0.01f) return false;
    }
    return true;
  }

  // Pieces that slipped off the ground are not part of the stack.
  void RemoveFallen() {
    auto fallen = [](const engine::Ref<Zavik::MapPiece>& p) {
      if (!p) return true;
      if (p->transform().position().y > -0.5f) return false;
      engine::Destroy(&p->gameObject());
      return true;
    };
    pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(), fallen), pieces_.end());
  }

  // The held piece waits far away while the stack is built.
  void ParkHeldPiece() {
    if (Zavik::MapPiece* held = game_.Held()) held->transform().SetPosition({0, 1000, 0});
  }

  static constexpr float kMinFill = 0.7f;
  static constexpr float kProfileColumn = 0.01f;

  Game& game_;
  std::map<std::string, float> area_;
  std::vector<engine::Ref<Zavik::MapPiece>> pieces_;
  uint32_t seed_ = 12345;
  size_t next_ = 0;
};

} // namespace ZavikBench
