#pragma once
// Stress stacks: real region pieces piled onto the ground of a started game the way a careful
// player would stack them (flattest turn, layer by layer, each piece just above the stack's
// height profile under it, the lowest places filled first), on a ground widened to hold them in
// about five layers, then left to fall asleep.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/StackPlanner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh3D.h"
#include "game/CountryCatalogue.h"
#include "game/GameOverArea.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "tests/support/HeadlessGame.h"

namespace Zavik::TestSupport {

/// Real region pieces stacked on the ground of a started game, in layers, asleep when done: the
/// stress stacks, far larger than play builds.
class StressStack {
public:
  explicit StressStack(HeadlessGame& game) : game_(game) {
    if (auto entries = Zavik::CountryCatalogue::Load(std::string(ZAVIK_SOURCE_DIR) + "/assets"))
      for (const auto& e : *entries)
        for (const auto& r : e.asset.regions) area_[r.key] = r.area;
  }

  int size() const { return static_cast<int>(pieces_.size()); }
  const std::vector<engine::Ref<Zavik::MapPiece>>& pieces() const { return pieces_; }

  /// Adds pieces until `count` rest on the ground (pieces that slip off are removed), then runs
  /// frames until every piece sleeps (at most `settleSeconds`). Returns whether all sleep.
  bool GrowTo(int count, double settleSeconds = 40) {
    // After a landing the game may still be between its rest test and the next spawn, its current
    // piece the one that landed: the stack is built around the next one, held and parked.
    game_.RunUntil([&] { return game_.State() == int(Zavik::GameManager::States::Input); }, 600);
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
      engine::Vec3 at{};
      int moving = 0;
      for (const auto& p : pieces_)
        if (p) {
          const float speed = p->rigidBody->velocity().Magnitude();
          if (speed > v) v = speed, at = p->transform().position();
          moving += speed > 0.05f;
          w = std::max(w, p->rigidBody->angularVelocity().Magnitude());
        }
      std::fprintf(stderr,
                   "settled: asleep %d, max speed %.4f at %.2f,%.2f, %d moving, max angular %.4f, "
                   "ground half %.2f\n",
                   int(asleep), v, at.x, at.y, moving, w, GroundHalfWidth());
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
    if (Zavik::MapPiece* held = InHand()) {
      held->transform().SetPosition({0, w.spawnPoint->position().y, 0});
      held->transform().SetLocalRotation(engine::Quat::Identity());
    }
  }
  /// The game's current piece while the hand holds it (kinematic, not yet part of the stack).
  Zavik::MapPiece* InHand() const {
    Zavik::MapPiece* held = game_.Held();
    if (!held || !held->rigidBody->isKinematic()) return nullptr;
    for (const auto& p : pieces_)
      if (p.get() == held) return nullptr;
    return held;
  }
  /// Adds the piece that just landed to the stack (it is part of the pile from now on).
  void Adopt(Zavik::MapPiece* piece) { pieces_.emplace_back(piece); }

  static engine::Collider* ColliderOf(Zavik::MapPiece* p) {
    return p->gameObject().GetComponent<engine::Collider>();
  }

private:
  // A wall of irregular outlines stands about five layers high before creep takes it apart, so a
  // large stack gets a ground wide enough to hold it in about five layers: the bodies, their
  // contacts and the one island a landing wakes are what the frame cost depends on. The ground
  // is widened by fixed slabs laid flush beside it, never by changing the ground under the
  // stack: a new shape would drop every contact the stack rests on at once and wake all of it,
  // which nothing in play does.
  void WidenGroundFor(int count) {
    const float wanted = count / 5.0f * 1.9f;
    engine::Collider* ground = RealGround();
    if (!ground) return;
    const auto b = ground->bounds();
    if (coveredMax_ <= coveredMin_) coveredMin_ = b.min().x, coveredMax_ = b.max().x;
    const float grow = (wanted - (coveredMax_ - coveredMin_)) * 0.5f;
    if (grow <= 0) return;
    engine::Scene& scene = game_.runtime->scene();
    for (int side : {-1, 1}) {
      engine::GameObject* o = scene.CreateGameObject("Ground extension");
      o->SetTag(ground->gameObject().tag());
      o->SetLayer(ground->gameObject().layer());
      const float x = side < 0 ? coveredMin_ - grow * 0.5f : coveredMax_ + grow * 0.5f;
      o->transform().SetPosition({x, b.center.y, b.center.z});
      auto* box = o->AddComponent<engine::BoxCollider>();
      box->SetSize({grow, b.size().y, b.size().z});
      box->SetFriction(ground->material().dynamicFriction);
      box->SetBounciness(ground->material().bounciness);
    }
    coveredMin_ -= grow, coveredMax_ += grow;
    game_.Frames(2);
  }

  // The equipped ground's collider.
  engine::Collider* RealGround() const {
    for (auto* c : game_.w().groundParent->children())
      if (c->gameObject().activeInHierarchy())
        if (auto* col = c->gameObject().GetComponent<engine::Collider>()) return col;
    return nullptr;
  }

  // Half the width the pieces are laid on: the ground and the slabs beside it.
  float GroundHalfWidth() const {
    const engine::Collider* ground = RealGround();
    const float half = ground ? ground->bounds().size().x * 0.5f : 0.0f;
    return std::max(half, std::min(-coveredMin_, coveredMax_));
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

  // The lowest the stack's top gets under any span a narrow piece could fill (the ground's top
  // is 0): the gaps left between neighbours are far narrower than the span.
  float Floor(const Zavik::App::StackPlanner::HeightProfile& profile, float half) const {
    float floor = 1e9f;
    for (float x = -half; x + kFloorSpan <= half; x += kCursorStep)
      floor = std::min(floor, std::max(0.0f, profile.TopOver(x, x + kFloorSpan)));
    return floor;
  }

  // One layer across the ground, left to right, each piece just above what lies under it. A piece
  // only goes where the stack is within a brick's height of its lowest, so a stack grown onto a
  // wider ground first fills the new ground up to the height of what stands there: it grows wider
  // rather than into a tower over the middle, which no careful player builds and which does not
  // stand. A layer that finds no such place anywhere is laid over whatever is there.
  std::vector<Zavik::MapPiece*> DropLayer(int most) {
    const float half = GroundHalfWidth() - 0.1f;
    Zavik::App::StackPlanner::HeightProfile profile = Profile(half);
    const float level = Floor(profile, half) + kLayerBand;
    std::vector<Zavik::MapPiece*> layer;
    for (bool anywhere : {false, true}) {
      float cursor = -half;
      while (static_cast<int>(layer.size()) < most) {
        Zavik::MapPiece* p = CreateBrick(2.4f);
        const float width = ColliderOf(p)->bounds().size().x;
        float top = 0;
        // Along the layer to the next span low enough for this piece.
        for (; cursor + width <= half; cursor += kCursorStep) {
          top = std::max(0.0f, profile.TopOver(cursor, cursor + width));
          if (anywhere || top <= level) break;
        }
        if (cursor + width > half) {
          p->gameObject().SetActive(false);
          engine::Destroy(&p->gameObject());
          break;
        }
        Place(p, cursor, top, profile, layer);
        cursor += width + 0.05f;
      }
      if (!layer.empty()) break;
    }
    return layer;
  }

  // Puts `p` with its left side at `left`, just above `top`, into the stack and the layer.
  void Place(Zavik::MapPiece* p, float left, float top,
             Zavik::App::StackPlanner::HeightProfile& profile,
             std::vector<Zavik::MapPiece*>& layer) {
    const auto b = ColliderOf(p)->bounds();
    const engine::Vec3 pos = p->transform().position();
    p->transform().SetPosition({left + (pos.x - b.min().x), top + 0.05f + (pos.y - b.min().y), 0});
    const auto placed = ColliderOf(p)->bounds();
    profile.Raise(placed.min().x, placed.max().x, placed.max().y);
    pieces_.emplace_back(p);
    layer.push_back(p);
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

  // The held piece waits far away while the stack is built. Between a landing and the next
  // spawn the current piece is the one that landed: it is part of the stack and stays where it is
  // (sent up there it would fall back onto the stack from a kilometre).
  void ParkHeldPiece() {
    if (Zavik::MapPiece* held = InHand()) held->transform().SetPosition({0, 1000, 0});
  }

  static constexpr float kMinFill = 0.7f;
  static constexpr float kProfileColumn = 0.01f;
  // A layer's pieces sit at most this far above the stack's lowest top: about a brick's height.
  static constexpr float kLayerBand = 1.0f;
  static constexpr float kFloorSpan = 0.6f;
  static constexpr float kCursorStep = 0.05f;

  HeadlessGame& game_;
  float coveredMin_ = 0, coveredMax_ = 0; // the x the ground and its extensions span
  std::map<std::string, float> area_;
  std::vector<engine::Ref<Zavik::MapPiece>> pieces_;
  uint32_t seed_ = 12345;
  size_t next_ = 0;
};

} // namespace Zavik::TestSupport
