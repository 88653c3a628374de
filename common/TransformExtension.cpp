#include "common/TransformExtension.h"

using engine::Transform;
using engine::Vec3;

void TransformExtension::SetPosition(Transform& t, float x, float y, float z) {
  t.SetPosition(Vec3(x, y, z));
}
void TransformExtension::SetPositionX(Transform& t, float x) {
  Vec3 v = t.position();
  v.x = x;
  t.SetPosition(v);
}
void TransformExtension::SetPositionY(Transform& t, float y) {
  Vec3 v = t.position();
  v.y = y;
  t.SetPosition(v);
}
void TransformExtension::SetPositionZ(Transform& t, float z) {
  Vec3 v = t.position();
  v.z = z;
  t.SetPosition(v);
}
void TransformExtension::AddPosition(Transform& t, float x, float y, float z) {
  t.SetPosition(t.position() + Vec3(x, y, z));
}
void TransformExtension::AddPositionX(Transform& t, float x) {
  Vec3 v = t.position();
  v.x += x;
  t.SetPosition(v);
}
void TransformExtension::AddPositionY(Transform& t, float y) {
  Vec3 v = t.position();
  v.y += y;
  t.SetPosition(v);
}
void TransformExtension::AddPositionZ(Transform& t, float z) {
  Vec3 v = t.position();
  v.z += z;
  t.SetPosition(v);
}

void TransformExtension::SetLocalPosition(Transform& t, float x, float y, float z) {
  t.SetLocalPosition(Vec3(x, y, z));
}
void TransformExtension::SetLocalPositionX(Transform& t, float x) {
  Vec3 v = t.localPosition();
  v.x = x;
  t.SetLocalPosition(v);
}
void TransformExtension::SetLocalPositionY(Transform& t, float y) {
  Vec3 v = t.localPosition();
  v.y = y;
  t.SetLocalPosition(v);
}
void TransformExtension::SetLocalPositionZ(Transform& t, float z) {
  Vec3 v = t.localPosition();
  v.z = z;
  t.SetLocalPosition(v);
}
void TransformExtension::AddLocalPosition(Transform& t, float x, float y, float z) {
  t.SetLocalPosition(t.localPosition() + Vec3(x, y, z));
}
void TransformExtension::AddLocalPositionX(Transform& t, float x) {
  Vec3 v = t.localPosition();
  v.x += x;
  t.SetLocalPosition(v);
}
void TransformExtension::AddLocalPositionY(Transform& t, float y) {
  Vec3 v = t.localPosition();
  v.y += y;
  t.SetLocalPosition(v);
}
void TransformExtension::AddLocalPositionZ(Transform& t, float z) {
  Vec3 v = t.localPosition();
  v.z += z;
  t.SetLocalPosition(v);
}

void TransformExtension::SetLocalScale(Transform& t, float x, float y, float z) {
  t.SetLocalScale(Vec3(x, y, z));
}
void TransformExtension::SetLocalScaleX(Transform& t, float x) {
  Vec3 v = t.localScale();
  v.x = x;
  t.SetLocalScale(v);
}
void TransformExtension::SetLocalScaleY(Transform& t, float y) {
  Vec3 v = t.localScale();
  v.y = y;
  t.SetLocalScale(v);
}
void TransformExtension::SetLocalScaleZ(Transform& t, float z) {
  Vec3 v = t.localScale();
  v.z = z;
  t.SetLocalScale(v);
}
void TransformExtension::AddLocalScale(Transform& t, float x, float y, float z) {
  t.SetLocalScale(t.localScale() + Vec3(x, y, z));
}
void TransformExtension::AddLocalScaleX(Transform& t, float x) {
  Vec3 v = t.localScale();
  v.x += x;
  t.SetLocalScale(v);
}
void TransformExtension::AddLocalScaleY(Transform& t, float y) {
  Vec3 v = t.localScale();
  v.y += y;
  t.SetLocalScale(v);
}
void TransformExtension::AddLocalScaleZ(Transform& t, float z) {
  Vec3 v = t.localScale();
  v.z += z;
  t.SetLocalScale(v);
}

void TransformExtension::SetEulerAngles(Transform& t, float x, float y, float z) {
  t.SetEulerAngles(Vec3(x, y, z));
}
void TransformExtension::SetEulerAnglesX(Transform& t, float x) {
  Vec3 v = t.eulerAngles();
  v.x = x;
  t.SetEulerAngles(v);
}
void TransformExtension::SetEulerAnglesY(Transform& t, float y) {
  Vec3 v = t.eulerAngles();
  v.y = y;
  t.SetEulerAngles(v);
}
void TransformExtension::SetEulerAnglesZ(Transform& t, float z) {
  Vec3 v = t.eulerAngles();
  v.z = z;
  t.SetEulerAngles(v);
}
void TransformExtension::AddEulerAngles(Transform& t, float x, float y, float z) {
  t.SetEulerAngles(t.eulerAngles() + Vec3(x, y, z));
}
void TransformExtension::AddEulerAnglesX(Transform& t, float x) {
  Vec3 v = t.eulerAngles();
  v.x += x;
  t.SetEulerAngles(v);
}
void TransformExtension::AddEulerAnglesY(Transform& t, float y) {
  Vec3 v = t.eulerAngles();
  v.y += y;
  t.SetEulerAngles(v);
}
void TransformExtension::AddEulerAnglesZ(Transform& t, float z) {
  Vec3 v = t.eulerAngles();
  v.z += z;
  t.SetEulerAngles(v);
}

void TransformExtension::SetLocalEulerAngles(Transform& t, float x, float y, float z) {
  t.SetLocalEulerAngles(Vec3(x, y, z));
}
void TransformExtension::SetLocalEulerAnglesX(Transform& t, float x) {
  Vec3 v = t.localEulerAngles();
  v.x = x;
  t.SetLocalEulerAngles(v);
}
void TransformExtension::SetLocalEulerAnglesY(Transform& t, float y) {
  Vec3 v = t.localEulerAngles();
  v.y = y;
  t.SetLocalEulerAngles(v);
}
void TransformExtension::SetLocalEulerAnglesZ(Transform& t, float z) {
  Vec3 v = t.localEulerAngles();
  v.z = z;
  t.SetLocalEulerAngles(v);
}
void TransformExtension::AddLocalEulerAngles(Transform& t, float x, float y, float z) {
  t.SetLocalEulerAngles(t.localEulerAngles() + Vec3(x, y, z));
}
void TransformExtension::AddLocalEulerAnglesX(Transform& t, float x) {
  Vec3 v = t.localEulerAngles();
  v.x += x;
  t.SetLocalEulerAngles(v);
}
void TransformExtension::AddLocalEulerAnglesY(Transform& t, float y) {
  Vec3 v = t.localEulerAngles();
  v.y += y;
  t.SetLocalEulerAngles(v);
}
void TransformExtension::AddLocalEulerAnglesZ(Transform& t, float z) {
  Vec3 v = t.localEulerAngles();
  v.z += z;
  t.SetLocalEulerAngles(v);
}

void TransformExtension::SetLossyScale(Transform& t, Vec3 scale) {
  const Vec3 l = t.lossyScale();
  t.SetLocalScale(Vec3(scale.x * scale.x / l.x, scale.y * scale.y / l.y, scale.z * scale.z / l.z));
}
