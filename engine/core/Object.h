#pragma once
// Base of everything the scene owns (objects and components). Each live
// Object holds a slot in a process-wide table; destroying it bumps the slot's
// generation, so every handle taken earlier reads as missing from then on.

#include <cstdint>

namespace engine {

/// Slot index plus generation; generation 0 never names a live object.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// The identity that handles check against.
  ObjectId objectId() const { return id_; }
  /// True once Destroy has been called (the object still lives until the end of the frame).
  bool IsMarkedForDestroy() const { return markedForDestroy_; }
  /// True while `id` names an object that has not been deleted.
  static bool IsAlive(ObjectId id);

protected:
  Object();

private:
  friend class Scene;
  ObjectId id_;
  bool markedForDestroy_ = false;
};

/// True when `o` is non-null and not yet deleted.
inline bool IsAlive(const Object* o) {
  return o != nullptr && Object::IsAlive(o->objectId());
}

} // namespace engine
