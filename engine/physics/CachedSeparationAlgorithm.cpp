#include "engine/physics/internal/CachedSeparationAlgorithm.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <new>

namespace engine::detail {
namespace {

// Rounding room (m) between the gap proven along the kept direction and GJK's own distance.
constexpr btScalar kSlack = 1e-3f;

// The shapes this algorithm replays Bullet for: its convex-convex path for them is GJK alone
// (no polyhedral clipping without polyhedral features, no perturbation).
bool Plain(const btCollisionShape* s) {
  const int type = s->getShapeType();
  return (type == CONVEX_HULL_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE) &&
         !static_cast<const btPolyhedralConvexShape*>(s)->getConvexPolyhedron();
}

// Hands GJK's points to the step's result unchanged, noting whether there were any.
struct NotingResult final : btDiscreteCollisionDetectorInterface::Result {
  btManifoldResult& out;
  bool added = false;
  explicit NotingResult(btManifoldResult& o) : out(o) {}
  void setShapeIdentifiersA(int part, int index) override { out.setShapeIdentifiersA(part, index); }
  void setShapeIdentifiersB(int part, int index) override { out.setShapeIdentifiersB(part, index); }
  void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override {
    added = true;
    out.addContactPoint(normal, point, depth);
  }
};

} // namespace

btCollisionAlgorithm* CachedSeparationAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CachedSeparationAlgorithm));
  return new (mem) CachedSeparationAlgorithm(ci.m_manifold, ci, body0, body1, *this);
}

CachedSeparationAlgorithm::CachedSeparationAlgorithm(btPersistentManifold* shared,
                                                     const btCollisionAlgorithmConstructionInfo& ci,
                                                     const btCollisionObjectWrapper* body0,
                                                     const btCollisionObjectWrapper* body1,
                                                     CreateFunc& owner)
    // Bullet's defaults: no perturbation iterations, threshold 3.
    : btConvexConvexAlgorithm(shared, ci, body0, body1, owner.pdSolver, 0, 3), owner_(owner),
      ownManifold_(shared == nullptr) {}

bool CachedSeparationAlgorithm::Apart(const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1, btScalar reach) const {
  const btScalar length2 = axis_.length2();
  if (!(length2 > SIMD_EPSILON)) return false;
  const btVector3 n = axis_ / btSqrt(length2);
  const auto* a = static_cast<const btConvexShape*>(body0->getCollisionShape());
  const auto* b = static_cast<const btConvexShape*>(body1->getCollisionShape());
  const btTransform& ta = body0->getWorldTransform();
  const btTransform& tb = body1->getWorldTransform();
  // The gap along n between A's extreme towards B and B's towards A (the shapes without their
  // margins, as GJK sees them) is at most the distance between them, whichever way n points.
  const btVector3 pa = ta(a->localGetSupportVertexWithoutMarginNonVirtual((-n) * ta.getBasis()));
  const btVector3 pb = tb(b->localGetSupportVertexWithoutMarginNonVirtual(n * tb.getBasis()));
  // GJK reports the distance less both margins, and adds a point only below `reach`.
  return n.dot(pa - pb) > reach + a->getMargin() + b->getMargin() + kSlack;
}

void CachedSeparationAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1,
                                                 const btDispatcherInfo& info,
                                                 btManifoldResult* out) {
  // The first step goes through Bullet (which makes the pair's own manifold, in its place in the
  // dispatcher's list); so do shapes this replay does not cover.
  if (!stepped_ || !Plain(body0->getCollisionShape()) || !Plain(body1->getCollisionShape())) {
    stepped_ = true;
    btConvexConvexAlgorithm::processCollision(body0, body1, info, out);
    return;
  }
  // From here on, btConvexConvexAlgorithm::processCollision for these shapes, step by step.
  auto* manifold = const_cast<btPersistentManifold*>(getManifold());
  out->setPersistentManifold(manifold);
  const auto* a = static_cast<const btConvexShape*>(body0->getCollisionShape());
  const auto* b = static_cast<const btConvexShape*>(body1->getCollisionShape());
  const btScalar reach = a->getMargin() + b->getMargin() + manifold->getContactBreakingThreshold() +
                         out->m_closestPointDistanceThreshold;
  // Pairs GJK found within reach last time are most likely touching still: not worth the test.
  if (!touching_ && Apart(body0, body1, reach)) {
    ++owner_.skipped;
  } else {
    btGjkPairDetector::ClosestPointInput input;
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector gjk(a, b, &simplex, owner_.pdSolver);
    gjk.setMinkowskiA(a);
    gjk.setMinkowskiB(b);
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = body0->getWorldTransform();
    input.m_transformB = body1->getWorldTransform();
    NotingResult noting(*out);
    gjk.getClosestPoints(input, noting, info.m_debugDraw);
    axis_ = gjk.getCachedSeparatingAxis();
    touching_ = noting.added;
  }
  if (ownManifold_) out->refreshContactPoints();
}

} // namespace engine::detail
