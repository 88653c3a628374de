#pragma once
// Internal: Bullet's convex-convex narrowphase for the convex parts of pieces (hulls, boxes), with
// the separating direction of each pair kept from one step to the next.

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

/// btConvexConvexAlgorithm for two convex hulls or a hull and a box that keeps the direction the
/// last GJK run left between the two. A part of a piece in a stack overlaps many parts of its
/// neighbours by bounds while touching few of them; while a pair stays further apart along that
/// direction than any contact Bullet would keep for it, the step skips GJK for the pair. This is
/// exact: GJK would have added no point, and what else the step does for the pair (choosing the
/// manifold, refreshing the pair's own one) is still done, in the same order.
class CachedSeparationAlgorithm final : public btConvexConvexAlgorithm {
public:
  /// Registered for the shape pairs above; `pdSolver` must be the penetration solver Bullet's
  /// own convex-convex algorithm gets (stateless: GJK-EPA).
  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    btConvexPenetrationDepthSolver* pdSolver = nullptr;
    long skipped = 0; ///< GJK runs its algorithms have skipped
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

  CachedSeparationAlgorithm(btPersistentManifold* shared,
                            const btCollisionAlgorithmConstructionInfo& ci,
                            const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1, CreateFunc& owner);

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* out) override;

private:
  bool Apart(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
             btScalar reach) const;

  CreateFunc& owner_;
  bool ownManifold_; // no manifold was given: the first step makes one for the pair
  bool stepped_ = false;
  bool touching_ = false;   // the last GJK run added a point
  btVector3 axis_{0, 0, 0}; // GJK's last separating direction (world, unnormalised)
};

} // namespace engine::detail
