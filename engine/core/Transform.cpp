/*
 * Only the local pose is stored; world values are worked out on each call by walking the parent
 * chain, so none can go stale when an ancestor moves. World setters convert their argument into
 * the parent's space and store it as local. Pose changes end in Touch(), whose stamps
 * hierarchyVersion() compares along the chain, while a second counter tells layouts when to redo
 * their work.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Only ever rises, and is not reset with the rest of the process state (ProcessState): a mirror
// that saw version N must never take a later change for the state it saw.
uint64_t g_changeCounter = 0;
// Also only rises: a layout that saw count N is current until it moves.
uint64_t g_layoutChanges = 0;
} // namespace

void Transform::Touch() {
  version_ = ++g_changeCounter;
  if (layoutTracked_) ++g_layoutChanges;
}

uint64_t Transform::LayoutChangeCount() {
  return g_layoutChanges;
}

void Transform::NoteStructureChange() {
  ++g_layoutChanges;
}

uint64_t Transform::hierarchyVersion() const {
  uint64_t v = version_;
  // The maximum works because all transforms draw stamps from one counter: with this at 7 and the
  // parent moved last, the parent gets 8 or more and the result rises. Separate counters could
  // leave a parent's step from 2 to 3 hidden behind the 7.
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  Touch();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p);
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat q) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

// Writes both fields directly, so a single Touch() covers the pair.
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  if (parent_) {
    localPosition_ = parent_->worldToLocalMatrix().MultiplyPoint(p);
    localRotation_ = (parent_->rotation().Inverse() * q).Normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.Normalized();
  }
  Touch();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies per axis and ignores rotation, so it cannot express the skew a rotated child gets
  // under an unevenly scaled parent.
  for (const Transform* p = parent_; p; p = p->parent_) s = Scale(s, p->localScale_);
  return s;
}

void Transform::Rotate(Vec3 eulerDeg, Space space) {
  Quat r = Quat::Euler(eulerDeg);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::Translate(Vec3 d, Space space) {
  // A Self offset is rotated but not scaled: 2 along z moves 2 world units, even under a parent
  // scaled by 3.
  SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // The world pose must be read while the old parent is still linked.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  bool wasActive = gameObject().activeInHierarchy();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++g_layoutChanges; // what lies under a canvas, and in which order, may have changed
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    // World scale 6 under a parent of 2 becomes local 3; an axis where the parent is 0 takes the
    // world scale undivided.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                   ps.z != 0 ? ws.z / ps.z : ws.z};
    SetPositionAndRotation(wp, wr);
  }
  Touch();
  bool nowActive = gameObject().activeInHierarchy();
  // Comes last, so components see the new parent and final pose.
  if (wasActive != nowActive) {
    // Moving under an inactive (or active) parent changes what is live.
    GameObject& go = gameObject();
    if (nowActive)
      go.scene().Activate(go);
    else
      go.scene().Deactivate(go);
  }
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this, so a transform counts as its own child; null gives false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

} // namespace engine
