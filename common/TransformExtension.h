#pragma once
// TransformExtension: set or shift one component, or all three, of a
// transform's position, local position, local scale or rotation angles, each
// as one read of the current value and one write of a whole vector.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class TransformExtension {
public:
  TransformExtension() = delete;

  // World position.
  /// world position := (x, y, z).
  static void SetPosition(engine::Transform& t, float x, float y, float z);
  /// Replaces the x component of the world position.
  static void SetPositionX(engine::Transform& t, float x);
  /// Replaces the y component of the world position.
  static void SetPositionY(engine::Transform& t, float y);
  /// Replaces the z component of the world position.
  static void SetPositionZ(engine::Transform& t, float z);
  /// Adds (x, y, z) to the world position.
  static void AddPosition(engine::Transform& t, float x, float y, float z);
  /// Adds to the x component of the world position.
  static void AddPositionX(engine::Transform& t, float x);
  /// Adds to the y component of the world position.
  static void AddPositionY(engine::Transform& t, float y);
  /// Adds to the z component of the world position.
  static void AddPositionZ(engine::Transform& t, float z);

  // Local position.
  /// local position := (x, y, z).
  static void SetLocalPosition(engine::Transform& t, float x, float y, float z);
  /// Replaces the x component of the local position.
  static void SetLocalPositionX(engine::Transform& t, float x);
  /// Replaces the y component of the local position.
  static void SetLocalPositionY(engine::Transform& t, float y);
  /// Replaces the z component of the local position.
  static void SetLocalPositionZ(engine::Transform& t, float z);
  /// Adds (x, y, z) to the local position.
  static void AddLocalPosition(engine::Transform& t, float x, float y, float z);
  /// Adds to the x component of the local position.
  static void AddLocalPositionX(engine::Transform& t, float x);
  /// Adds to the y component of the local position.
  static void AddLocalPositionY(engine::Transform& t, float y);
  /// Adds to the z component of the local position.
  static void AddLocalPositionZ(engine::Transform& t, float z);

  // Local scale.
  /// local scale := (x, y, z).
  static void SetLocalScale(engine::Transform& t, float x, float y, float z);
  /// Replaces the x component of the local scale.
  static void SetLocalScaleX(engine::Transform& t, float x);
  /// Replaces the y component of the local scale.
  static void SetLocalScaleY(engine::Transform& t, float y);
  /// Replaces the z component of the local scale.
  static void SetLocalScaleZ(engine::Transform& t, float z);
  /// Adds (x, y, z) to the local scale.
  static void AddLocalScale(engine::Transform& t, float x, float y, float z);
  /// Adds to the x component of the local scale.
  static void AddLocalScaleX(engine::Transform& t, float x);
  /// Adds to the y component of the local scale.
  static void AddLocalScaleY(engine::Transform& t, float y);
  /// Adds to the z component of the local scale.
  static void AddLocalScaleZ(engine::Transform& t, float z);

  // World rotation as Euler angles in degrees.
  /// world rotation as Euler angles in degrees := (x, y, z).
  static void SetEulerAngles(engine::Transform& t, float x, float y, float z);
  /// Replaces the x component of the world rotation as Euler angles in degrees.
  static void SetEulerAnglesX(engine::Transform& t, float x);
  /// Replaces the y component of the world rotation as Euler angles in degrees.
  static void SetEulerAnglesY(engine::Transform& t, float y);
  /// Replaces the z component of the world rotation as Euler angles in degrees.
  static void SetEulerAnglesZ(engine::Transform& t, float z);
  /// Adds (x, y, z) to the world rotation as Euler angles in degrees.
  static void AddEulerAngles(engine::Transform& t, float x, float y, float z);
  /// Adds to the x component of the world rotation as Euler angles in degrees.
  static void AddEulerAnglesX(engine::Transform& t, float x);
  /// Adds to the y component of the world rotation as Euler angles in degrees.
  static void AddEulerAnglesY(engine::Transform& t, float y);
  /// Adds to the z component of the world rotation as Euler angles in degrees.
  static void AddEulerAnglesZ(engine::Transform& t, float z);

  // Local rotation as Euler angles in degrees.
  /// local rotation as Euler angles in degrees := (x, y, z).
  static void SetLocalEulerAngles(engine::Transform& t, float x, float y, float z);
  /// Replaces the x component of the local rotation as Euler angles in degrees.
  static void SetLocalEulerAnglesX(engine::Transform& t, float x);
  /// Replaces the y component of the local rotation as Euler angles in degrees.
  static void SetLocalEulerAnglesY(engine::Transform& t, float y);
  /// Replaces the z component of the local rotation as Euler angles in degrees.
  static void SetLocalEulerAnglesZ(engine::Transform& t, float z);
  /// Adds (x, y, z) to the local rotation as Euler angles in degrees.
  static void AddLocalEulerAngles(engine::Transform& t, float x, float y, float z);
  /// Adds to the x component of the local rotation as Euler angles in degrees.
  static void AddLocalEulerAnglesX(engine::Transform& t, float x);
  /// Adds to the y component of the local rotation as Euler angles in degrees.
  static void AddLocalEulerAnglesY(engine::Transform& t, float y);
  /// Adds to the z component of the local rotation as Euler angles in degrees.
  static void AddLocalEulerAnglesZ(engine::Transform& t, float z);

  /// Sets the local scale to scale² ÷ the current world scale, per axis. Deliberately not the
  /// usual local × requested ÷ world correction: the map piece's label is sized by this exact
  /// formula. The current world scale must have no zero component.
  static void SetLossyScale(engine::Transform& t, engine::Vec3 scale);
};
