// Physics step cost with piles of map-like slabs, our world against a raw Bullet world with the
// same settings, and the drift of a resting stack.
//
//   BM_Step/<pieces>/<compound>/<awake>   one PhysicsWorld::Step (sync, step, write-back,
//                                         contacts, callbacks)
//   BM_RawStep/<pieces>/<compound>/<awake> one stepSimulation of the raw world
// Targets: a resting pile ≤ 1% of the frame budget (167 µs) per step; a pile held awake ≤ 25% of
// it per 100 pieces. After the benchmarks a table prints the ratio of the two (target ≤ 1.10 for
// an awake pile, where both do the same work) and the drift of a 20-slab stack held awake for
// 60 s (target ≤ 0.10).
// Piles of 25 and 100 pieces by default (well under a minute); --full adds 300.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Target.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsBody.h"
#include "engine/physics/internal/ShapeBuilder.h"

using namespace engine;

namespace {

constexpr float kThickness = 0.3f;

// An irregular star-shaped outline of `n` corners, about 1.5 across.
std::vector<Vec2> Outline(uint32_t& seed, int n) {
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
  };
  std::vector<Vec2> o;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * (i + 0.3f * rnd()) / n;
    float r = 0.55f + 0.25f * rnd();
    o.push_back({r * std::cos(a), 0.6f * r * std::sin(a)});
  }
  return o;
}

std::vector<Vec3> Extrude(const std::vector<Vec2>& poly) {
  std::vector<Vec3> pts;
  for (Vec2 p : poly) {
    pts.push_back({p.x, p.y, -kThickness / 2});
    pts.push_back({p.x, p.y, kThickness / 2});
  }
  return pts;
}

void AddPieceCollider(GameObject* go, uint32_t seed, bool compound) {
  int n = compound ? 6 + int(seed % 7) : 12; // 6..12 parts
  auto outline = Outline(seed, n);
  if (!compound) {
    go->AddComponent<ConvexHullCollider>()->SetPoints(Extrude(outline));
    return;
  }
  // A fan of wedges from the centre: each part is one convex prism.
  auto* cc = go->AddComponent<CompoundCollider>();
  for (int i = 0; i < n; ++i) cc->AddPart(Extrude({{0, 0}, outline[i], outline[(i + 1) % n]}));
}

struct Pile {
  Scene scene;
  FrameLoop loop{scene};
  std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>(scene);
  std::vector<Rigidbody*> bodies;

  Pile(int pieces, bool compound) {
    GameObject* ground = scene.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 4});
    int columns = std::max(1, pieces / 12);
    for (int i = 0; i < pieces; ++i) {
      GameObject* go = scene.CreateGameObject("Piece");
      go->transform().SetPosition(
          {(i % columns - columns / 2) * 2.0f, 0.5f + (i / columns) * 0.9f, 0});
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetConstraints(RigidbodyConstraints::FreezePositionZ |
                         RigidbodyConstraints::FreezeRotationX |
                         RigidbodyConstraints::FreezeRotationY);
      AddPieceCollider(go, 7u + uint32_t(i) * 2654435761u, compound);
      bodies.push_back(rb);
    }
    world->Attach(loop);
    Settle();
  }
  /// Lets the pile come to rest (and fall asleep) before anything is measured.
  void Settle() {
    for (int s = 0; (s < 60 * 15 && world->stats().awakeBodies > 0) || s < 60; ++s)
      loop.RunFixedFrames(1);
  }
  void Wake() {
    for (Rigidbody* rb : bodies) rb->WakeUp();
  }
};

// The same bodies in a bare Bullet world with the same solver settings.
struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<detail::BuiltShape> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  PhysicsSettings s;

  explicit RawWorld(Pile& pile) {
    world.setGravity(detail::ToBt(s.gravity));
    world.getSolverInfo().m_numIterations = s.solverIterations;
    world.getSolverInfo().m_solverMode |=
        SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    world.setForceUpdateAllAabbs(false);
    for (auto& o : pile.scene.objects()) {
      Collider* c = o->GetComponent<Collider>();
      Rigidbody* rb = o->GetComponent<Rigidbody>();
      detail::BuiltShape shape;
      detail::BuildShape(*c, o->transform().lossyScale(), s.collisionMargin, shape);
      float mass = rb ? rb->mass() : 0;
      btVector3 inertia(0, 0, 0);
      if (rb) shape.root->calculateLocalInertia(mass, inertia);
      btTransform pose(detail::ToBt(o->transform().rotation()),
                       detail::ToBt(o->transform().position()));
      motions.push_back(std::make_unique<btDefaultMotionState>(pose));
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
          mass, motions.back().get(), shape.root.get(), inertia));
      body->setFriction(std::sqrt(0.6f));
      body->setSleepingThresholds(s.sleepLinearThreshold, s.sleepAngularThreshold);
      if (rb) {
        body->setLinearFactor({1, 1, 0});
        body->setAngularFactor({0, 0, 1});
        body->setCcdMotionThreshold(s.ccdMotionFraction * shape.thinnest);
        body->setCcdSweptSphereRadius(s.ccdSweptRadiusFraction * shape.thinnest);
        if (rb->IsSleeping()) body->setActivationState(ISLAND_SLEEPING);
      }
      world.addRigidBody(body.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
    }
  }
  void Step() {
    float sub = s.fixedStep / float(s.substeps);
    world.stepSimulation(sub * (s.substeps + 0.5f), s.substeps, sub);
  }
  void Wake() {
    for (auto& b : bodies)
      if (!b->isStaticObject()) b->activate(true);
  }
};

std::vector<int> g_sizes{25, 100};
bool g_full = false; // full sizes, and Google Benchmark's own minimum time per benchmark

void ReportStep(benchmark::State& state, const ZavikBench::LoopTimer& timer) {
  const bool awake = state.range(2) != 0;
  const double budgetUs = ZavikBench::kFrameBudgetMs * 1e3;
  ZavikBench::ReportTarget(state, "us per step", timer.MeanMs(state) * 1e3,
                           awake ? 0.25 * budgetUs * double(state.range(0)) / 100
                                 : 0.01 * budgetUs);
}

// Settling a pile takes seconds of simulation, so each pile serves every benchmark of its size
// and shape, settled again where it has to rest.
// Kept in creation order: worlds are torn down newest first (each restores the one before it).
std::vector<std::pair<std::pair<int, bool>, std::unique_ptr<Pile>>> g_piles;

Pile& SharedPile(int pieces, bool compound, bool awake) {
  for (auto& [key, pile] : g_piles)
    if (key == std::pair{pieces, compound}) {
      if (!awake) pile->Settle();
      return *pile;
    }
  g_piles.emplace_back(std::pair{pieces, compound}, std::make_unique<Pile>(pieces, compound));
  return *g_piles.back().second;
}

void ReleasePiles() {
  while (!g_piles.empty()) g_piles.pop_back();
}

void BM_Step(benchmark::State& state) {
  bool awake = state.range(2) != 0;
  Pile& pile = SharedPile(int(state.range(0)), state.range(1) != 0, awake);
  const ZavikBench::LoopTimer timer;
  for (auto _ : state) {
    if (awake) pile.Wake();
    pile.world->Step();
  }
  ReportStep(state, timer);
  state.counters["awake"] = pile.world->stats().awakeBodies;
  state.counters["frozen"] = pile.world->stats().frozenBodies;
}

void BM_RawStep(benchmark::State& state) {
  bool awake = state.range(2) != 0;
  RawWorld raw(SharedPile(int(state.range(0)), state.range(1) != 0, awake));
  const ZavikBench::LoopTimer timer;
  for (auto _ : state) {
    if (awake) raw.Wake();
    raw.Step();
  }
  ReportStep(state, timer);
}

// Resting piles before awake ones, ours beside raw, so that a pile settles once.
void Register() {
  for (int n : g_sizes)
    for (int compound : {0, 1})
      for (int awake : {0, 1})
        for (bool raw : {false, true}) {
          auto* b = benchmark::RegisterBenchmark(raw ? "BM_RawStep" : "BM_Step",
                                                 raw ? BM_RawStep : BM_Step)
                        ->Args({n, compound, awake});
          b->Unit(benchmark::kMicrosecond);
          if (!g_full) b->MinTime(0.1);
        }
}

// Ours and raw, interleaved in blocks so both see the same machine state.
void PrintRatios() {
  std::printf("\nratio of PhysicsWorld::Step to raw stepSimulation (same bodies, same settings;"
              " target <= 1.10 awake)\n");
  std::printf("%6s %9s %7s %10s %10s %7s %12s\n", "pieces", "shape", "pile", "ours_us", "raw_us",
              "ratio", "awake(o/r)");
  // Quick runs compare awake piles only, where both worlds do the same work.
  for (int n : g_sizes)
    for (int compound : {0, 1})
      for (int awake : {0, 1}) {
        if (!g_full && !awake) continue;
        Pile& pile = SharedPile(n, compound, awake);
        RawWorld raw(pile);
        using clock = std::chrono::steady_clock;
        double ours = 0, bare = 0;
        const int kBlocks = g_full ? 10 : 3, kSteps = awake ? 30 : 300;
        for (int b = 0; b < kBlocks; ++b) {
          auto t0 = clock::now();
          for (int i = 0; i < kSteps; ++i) {
            if (awake) pile.Wake();
            pile.world->Step();
          }
          auto t1 = clock::now();
          for (int i = 0; i < kSteps; ++i) {
            if (awake) raw.Wake();
            raw.Step();
          }
          auto t2 = clock::now();
          ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
          bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
        }
        double steps = double(kBlocks) * kSteps;
        int rawAwake = 0;
        for (auto& b : raw.bodies) rawAwake += !b->isStaticObject() && b->isActive();
        std::printf("%6d %9s %7s %10.1f %10.1f %7.3f %6d/%d\n", n, compound ? "compound" : "hull",
                    awake ? "awake" : "asleep", ours / steps, bare / steps, ours / bare,
                    pile.world->stats().awakeBodies, rawAwake);
        std::fflush(stdout);
      }
}

// A 20-high stack of flat slabs held awake for 60 s: how far does its top drift?
void PrintStability() {
  for (bool sleep : {false, true}) {
    Scene scene;
    FrameLoop loop(scene);
    PhysicsWorld world(scene);
    world.Attach(loop);
    GameObject* ground = scene.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 4});
    std::vector<GameObject*> stack;
    for (int i = 0; i < 20; ++i) {
      GameObject* go = scene.CreateGameObject("Slab");
      go->transform().SetPosition({0, 0.2f + i * 0.4f, 0});
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetConstraints(RigidbodyConstraints::FreezePositionZ |
                         RigidbodyConstraints::FreezeRotationX |
                         RigidbodyConstraints::FreezeRotationY);
      uint32_t seed = 11u + i;
      auto o = Outline(seed, 10);
      for (Vec2& p : o) p.y = p.y > 0 ? 0.2f : -0.2f; // flat top and bottom, ragged ends
      go->AddComponent<ConvexHullCollider>()->SetPoints(Extrude(o));
      stack.push_back(go);
    }
    loop.RunFixedFrames(60);
    std::vector<Vec3> start;
    for (auto* s : stack) start.push_back(s->transform().position());
    for (int f = 0; f < 60 * 60; ++f) {
      if (!sleep)
        for (auto* s : stack) s->GetComponent<Rigidbody>()->WakeUp();
      loop.RunFixedFrames(1);
    }
    float drift = 0;
    for (size_t i = 0; i < stack.size(); ++i)
      drift = std::max(drift, (stack[i]->transform().position() - start[i]).Magnitude());
    std::printf("20-slab stack over 60 s (%s): largest drift %.4f (target <= 0.10), top at y %.3f"
                " (started %.3f)\n",
                sleep ? "sleep allowed" : "held awake", drift,
                stack.back()->transform().position().y, start.back().y);
  }
}

} // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i)
    if (std::string(argv[i]) == "--full")
      g_sizes = {25, 100, 300}, g_full = true;
    else
      rest.push_back(argv[i]);
  argc = int(rest.size());
  argv = rest.data();
  Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  ReleasePiles();
  PrintStability();
  return 0;
}
