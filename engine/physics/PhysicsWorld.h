#pragma once
// PhysicsWorld: the Bullet world of one scene. Create it beside the scene and attach it to the
// frame loop; every simulation step then
//   1. brings Bullet up to date with the scene (new/removed colliders, transforms the game
//      changed, scale, layers, kinematic switches),
//   2. advances the simulation by one fixed step (1/60 s, in substeps),
//   3. writes the poses of moving dynamic bodies back to their transforms,
//   4. collects contacts and trigger entries that began in this step (diffing Bullet's
//      persistent manifolds) and calls OnCollisionEnter / OnTriggerEnter on every live
//      component of both objects. Nothing runs inside Bullet's callbacks.
//
//   engine::PhysicsWorld physics(scene);
//   physics.Attach(loop); // runs Step() in FramePhase::Simulation
//
// Queries go through the static Physics facade, which uses the current world.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Scene;
class FrameLoop;
class Collider;
class Rigidbody;

/// Solver and sleep settings; the defaults are the measured ones the game uses.
struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  float fixedStep = 1.0f / 60.0f; ///< simulated time per Step()
  int substeps = 2;               ///< solver substeps per Step()
  int solverIterations = 20;
  /// Two friction directions with direction caching: keeps stacks from creeping.
  bool frictionDirectionCaching = true;
  /// A body may sleep once its speed stays below this for 2 s. Kept under sqrt(0.001) so a body
  /// is never frozen while the game's rest test (squared speed < 0.001) would still see it move.
  float sleepLinearThreshold = 0.03f;
  float sleepAngularThreshold = 0.1f; ///< rad/s
  /// Continuous collision: a dynamic body moving more than this fraction of its thinnest
  /// dimension in one substep is swept with a sphere of `ccdSweptRadiusFraction` of it.
  float ccdMotionFraction = 0.5f;
  float ccdSweptRadiusFraction = 0.4f;
  /// Collision margin of convex shapes (hulls are shrunk by it so outlines stay true).
  float collisionMargin = 0.04f;
  /// Surfaces closer than this count as touching for contact-begin.
  float contactOffset = 0.01f;
  /// Pairs of convex parts that the last step found apart keep the direction they were apart
  /// along, and skip the narrowphase while they stay clearly apart along it. Changes no result
  /// (false gives the same simulation, slower); pieces in a stack overlap many neighbouring parts
  /// by bounds and touch few.
  bool cacheSeparatingAxes = true;
  /// Queries first pick up transform changes made since the last step.
  bool autoSyncTransforms = true;
  /// Bullet lets an island sleep only once every body in it has been still for 2 s together,
  /// which a pile of hundreds never is. A body that has been still (or asleep) this long in a
  /// pile (dynamic bodies linked by overlapping bounds) of at least `freezePileSize` rests as
  /// fixed, keeping its shape and pose, until a moving body, a contact that begins or ends, or
  /// the game reaches it; 0 turns this off. Smaller piles sleep as Bullet lets them, untouched.
  float freezeAfterSeconds = 4.0f;
  int freezePileSize = 32;
};

class PhysicsWorld {
public:
  explicit PhysicsWorld(Scene& scene, PhysicsSettings settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world created last and not yet deleted, or nullptr.
  static PhysicsWorld* Current();

  /// Runs Step() in the loop's Simulation phase until Detach() or destruction.
  void Attach(FrameLoop& loop);
  void Detach();

  /// One fixed step: sync, simulate, write back, deliver contacts and triggers.
  void Step();
  /// Applies transform, scale, layer and collider changes made since the last step.
  void SyncTransforms();

  const PhysicsSettings& settings() const { return settings_; }
  void SetGravity(Vec3 g);

  /// Re-filters every pair after the layer collision matrix changed.
  void RefilterPairs();

  /// Counters of the last Step().
  struct Stats {
    int bodies = 0;          ///< bodies in the world
    int awakeBodies = 0;     ///< non-sleeping dynamic and kinematic bodies after the step
    int frozenBodies = 0;    ///< dynamic bodies resting as fixed after the step
    int contactsBegun = 0;   ///< contact-begin events delivered
    int triggersEntered = 0; ///< trigger-enter events delivered
    double stepMs = 0;       ///< wall-clock milliseconds the step took, events included
    /// Pairs of convex parts whose narrowphase was skipped as clearly apart (all substeps).
    int separatedPairsSkipped = 0;
  };
  const Stats& stats() const { return stats_; }

  /// See Physics::RaycastNonAlloc.
  int RaycastNonAlloc(const Ray& ray, RaycastHit* hits, int capacity, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction q);
  /// See Physics::OverlapBoxNonAlloc.
  int OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, Quat orientation, Collider** results,
                         int capacity, uint32_t layerMask, QueryTriggerInteraction q);

private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void Register(Collider& c);
  void Unregister(Collider& c);
  void ColliderChanged(Collider& c); // trigger flag, material
  void GeometryChanged(Collider& c); // authored shape
  void RigidbodyChanged(Rigidbody& rb);
  void RigidbodyRemoved(Rigidbody& rb);

  PhysicsSettings settings_;
  Stats stats_;
  std::unique_ptr<Impl> impl_;
  FrameLoop* loop_ = nullptr;
  int hookId_ = 0;
  bool loggedSecondCollider_ = false; // the warning is given once per world
  PhysicsWorld* previous_ = nullptr;
};

} // namespace engine
