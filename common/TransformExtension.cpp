/*
 * Sets or offsets a transform's position, scale and angles, as a whole or one axis at a time. The
 * single-axis functions pass a getter, a setter and an axis number to SetAxis or AddAxis, which do
 * the reading and writing. Getter and setter must belong to the same view, or values of one view
 * would be written into another.
 */
#include "common/TransformExtension.h"

using engine::Transform;
using engine::Vec3;

namespace {
// Each operation reads one view of the transform (world or local position, scale, angles),
// changes it and writes it back in one assignment.
using Getter = Vec3 (Transform::*)() const;
using Setter = void (Transform::*)(Vec3);

// Returns a reference into the caller's vector, so assigning to the result changes that vector.
// Axis 0 is x and 1 is y; any other number falls through to z.
float& Axis(Vec3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

void SetAxis(Transform& t, Getter get, Setter set, int axis, float value) {
  // The getter returns a copy, so changing it does not touch the transform until the setter is
  // called. The two other components go back as they were read.
  Vec3 v = (t.*get)();
  Axis(v, axis) = value;
  (t.*set)(v);
}

void AddAxis(Transform& t, Getter get, Setter set, int axis, float delta) {
  Vec3 v = (t.*get)();
  Axis(v, axis) += delta;
  (t.*set)(v);
}
} // namespace

// Needs no read, since all three components are replaced. One call here is a single write, where
// three single-axis calls would read and write three times.
void TransformExtension::SetPosition(Transform& t, float x, float y, float z) {
  t.SetPosition(Vec3(x, y, z));
}
// From (1, 2, 3), an x of 5 writes (5, 2, 3).
void TransformExtension::SetPositionX(Transform& t, float x) {
  SetAxis(t, &Transform::position, &Transform::SetPosition, 0, x);
}
void TransformExtension::SetPositionY(Transform& t, float y) {
  SetAxis(t, &Transform::position, &Transform::SetPosition, 1, y);
}
void TransformExtension::SetPositionZ(Transform& t, float z) {
  SetAxis(t, &Transform::position, &Transform::SetPosition, 2, z);
}
// From (1, 2, 3), adding (0, -2, 4) writes (1, 0, 7).
void TransformExtension::AddPosition(Transform& t, float x, float y, float z) {
  t.SetPosition(t.position() + Vec3(x, y, z));
}
void TransformExtension::AddPositionX(Transform& t, float x) {
  AddAxis(t, &Transform::position, &Transform::SetPosition, 0, x);
}
void TransformExtension::AddPositionY(Transform& t, float y) {
  AddAxis(t, &Transform::position, &Transform::SetPosition, 1, y);
}
void TransformExtension::AddPositionZ(Transform& t, float z) {
  AddAxis(t, &Transform::position, &Transform::SetPosition, 2, z);
}

void TransformExtension::SetLocalPosition(Transform& t, float x, float y, float z) {
  t.SetLocalPosition(Vec3(x, y, z));
}
// Keeps the local y and z, which can differ from the world ones that SetPositionX keeps.
void TransformExtension::SetLocalPositionX(Transform& t, float x) {
  SetAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, x);
}
void TransformExtension::SetLocalPositionY(Transform& t, float y) {
  SetAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, y);
}
void TransformExtension::SetLocalPositionZ(Transform& t, float z) {
  SetAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, z);
}
// The offset is added to the local coordinates, so it is not a world-space distance as in
// AddPosition.
void TransformExtension::AddLocalPosition(Transform& t, float x, float y, float z) {
  t.SetLocalPosition(t.localPosition() + Vec3(x, y, z));
}
void TransformExtension::AddLocalPositionX(Transform& t, float x) {
  AddAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, x);
}
void TransformExtension::AddLocalPositionY(Transform& t, float y) {
  AddAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, y);
}
void TransformExtension::AddLocalPositionZ(Transform& t, float z) {
  AddAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, z);
}

void TransformExtension::SetLocalScale(Transform& t, float x, float y, float z) {
  t.SetLocalScale(Vec3(x, y, z));
}
void TransformExtension::SetLocalScaleX(Transform& t, float x) {
  SetAxis(t, &Transform::localScale, &Transform::SetLocalScale, 0, x);
}
void TransformExtension::SetLocalScaleY(Transform& t, float y) {
  SetAxis(t, &Transform::localScale, &Transform::SetLocalScale, 1, y);
}
void TransformExtension::SetLocalScaleZ(Transform& t, float z) {
  SetAxis(t, &Transform::localScale, &Transform::SetLocalScale, 2, z);
}
// Adds to the scale and does not multiply it: 2 on every axis plus (1, 1, 1) gives 3, not 4.
// Nothing is clamped, so a negative amount can take an axis to zero or below.
void TransformExtension::AddLocalScale(Transform& t, float x, float y, float z) {
  t.SetLocalScale(t.localScale() + Vec3(x, y, z));
}
void TransformExtension::AddLocalScaleX(Transform& t, float x) {
  AddAxis(t, &Transform::localScale, &Transform::SetLocalScale, 0, x);
}
void TransformExtension::AddLocalScaleY(Transform& t, float y) {
  AddAxis(t, &Transform::localScale, &Transform::SetLocalScale, 1, y);
}
void TransformExtension::AddLocalScaleZ(Transform& t, float z) {
  AddAxis(t, &Transform::localScale, &Transform::SetLocalScale, 2, z);
}

// Replaces all three angles at once, without reading the current ones.
void TransformExtension::SetEulerAngles(Transform& t, float x, float y, float z) {
  t.SetEulerAngles(Vec3(x, y, z));
}
void TransformExtension::SetEulerAnglesX(Transform& t, float x) {
  SetAxis(t, &Transform::eulerAngles, &Transform::SetEulerAngles, 0, x);
}
void TransformExtension::SetEulerAnglesY(Transform& t, float y) {
  SetAxis(t, &Transform::eulerAngles, &Transform::SetEulerAngles, 1, y);
}
void TransformExtension::SetEulerAnglesZ(Transform& t, float z) {
  SetAxis(t, &Transform::eulerAngles, &Transform::SetEulerAngles, 2, z);
}
// Adds angle by angle and does not combine two rotations. The sum is not wrapped here: 350 plus 20
// reaches the setter as 370.
void TransformExtension::AddEulerAngles(Transform& t, float x, float y, float z) {
  t.SetEulerAngles(t.eulerAngles() + Vec3(x, y, z));
}
void TransformExtension::AddEulerAnglesX(Transform& t, float x) {
  AddAxis(t, &Transform::eulerAngles, &Transform::SetEulerAngles, 0, x);
}
void TransformExtension::AddEulerAnglesY(Transform& t, float y) {
  AddAxis(t, &Transform::eulerAngles, &Transform::SetEulerAngles, 1, y);
}
void TransformExtension::AddEulerAnglesZ(Transform& t, float z) {
  AddAxis(t, &Transform::eulerAngles, &Transform::SetEulerAngles, 2, z);
}

void TransformExtension::SetLocalEulerAngles(Transform& t, float x, float y, float z) {
  t.SetLocalEulerAngles(Vec3(x, y, z));
}
// Reads and writes the local angles only, so the two angles kept are the local ones, not those
// SetEulerAnglesX would keep.
void TransformExtension::SetLocalEulerAnglesX(Transform& t, float x) {
  SetAxis(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 0, x);
}
void TransformExtension::SetLocalEulerAnglesY(Transform& t, float y) {
  SetAxis(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 1, y);
}
void TransformExtension::SetLocalEulerAnglesZ(Transform& t, float z) {
  SetAxis(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 2, z);
}
// The same per-angle sum as AddEulerAngles, taken on the local angles and likewise handed on
// unwrapped.
void TransformExtension::AddLocalEulerAngles(Transform& t, float x, float y, float z) {
  t.SetLocalEulerAngles(t.localEulerAngles() + Vec3(x, y, z));
}
void TransformExtension::AddLocalEulerAnglesX(Transform& t, float x) {
  AddAxis(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 0, x);
}
void TransformExtension::AddLocalEulerAnglesY(Transform& t, float y) {
  AddAxis(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 1, y);
}
void TransformExtension::AddLocalEulerAnglesZ(Transform& t, float z) {
  AddAxis(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 2, z);
}

void TransformExtension::SetLossyScale(Transform& t, Vec3 scale) {
  const Vec3 l = t.lossyScale();
  t.SetLocalScale(Vec3(scale.x * scale.x / l.x, scale.y * scale.y / l.y, scale.z * scale.z / l.z));
}
