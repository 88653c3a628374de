#pragma once
// Transform: position, rotation and scale of a GameObject relative to its
// parent. Euler angles are in degrees, applied z, then x, then y, and read
// back normalised to [0, 360).

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  /// World position.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  /// World rotation.
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  /// World scale: the product of the local scales up the hierarchy.
  Vec3 lossyScale() const;
  /// Sets position and rotation together (one change).
  void SetPositionAndRotation(Vec3 p, Quat q);

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  /// Turns by Euler angles in degrees about the local (Self) or world axes.
  void Rotate(Vec3 eulerDeg, Space space = Space::Self);
  void Translate(Vec3 d, Space space = Space::Self);

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(i); }
  /// The direct child of that name, or nullptr.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  /// Rises whenever this transform or any ancestor changes; systems that mirror
  /// transforms (physics, rendering) compare it to what they saw last.
  uint64_t hierarchyVersion() const;
  /// Marks this transform as one a layout reads: its changes then raise LayoutChangeCount().
  void SetLayoutTracked(bool tracked) { layoutTracked_ = tracked; }
  /// Rises whenever a layout-tracked transform changes or any transform changes parent, and on
  /// every NoteStructureChange(): what a layout has to be redone for.
  static uint64_t LayoutChangeCount();
  /// Counts a change a layout depends on that moves no transform (an object shown or hidden, a
  /// component enabled or disabled, something marked for destruction, a rect resized).
  static void NoteStructureChange();

private:
  friend class Scene;
  void Touch();
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
  bool layoutTracked_ = false;
};

} // namespace engine
