#pragma once
// Ref<T>: the handle to keep an object or component across frames. It reads as
// missing (get() == nullptr) once its target has been destroyed.

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), id_(p ? p->objectId() : ObjectId{}) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  /// The target, or nullptr when none was set or it has been destroyed.
  T* get() const { return ptr_ && Object::IsAlive(id_) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref used after its target was destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  /// Same target identity (two missing handles compare equal only if both were never set).
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

private:
  T* ptr_ = nullptr;
  ObjectId id_{};
};

} // namespace engine
