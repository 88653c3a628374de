#pragma once
// InterfaceRef<I>: engine::Ref for a scene object seen through an interface it
// implements. A lower layer declares what it needs of a higher one as an
// interface and keeps its scene reference as InterfaceRef<I>; the assembly
// fills it with the component that implements it. Like Ref, it reads as
// missing once the component has been destroyed.
//
//   Common::InterfaceRef<IInplayDisplay> uiInplay;   // in a game state
//   state->uiInplay = screens.uiInplay;               // Ref<UiInplay>, in the assembly
//   if (uiInplay) uiInplay->Show();

#include <cassert>
#include <concepts>
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Zavik::Common {

template <class I> class InterfaceRef {
public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  template <class T>
  requires std::derived_from<T, engine::Object> && std::convertible_to<T*, I*>
  InterfaceRef(T* target) : object_(target), interface_(target) {}
  template <class T>
  requires std::derived_from<T, engine::Object> && std::convertible_to<T*, I*>
  InterfaceRef(const engine::Ref<T>& target) : InterfaceRef(target.get()) {}

  /// The target, or nullptr when none was set or it has been destroyed.
  I* get() const { return object_ ? interface_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  I* operator->() const {
    I* p = get();
    assert(p && "InterfaceRef used after its target was destroyed");
    return p;
  }
  I& operator*() const { return *operator->(); }
  bool operator==(const I* p) const { return get() == p; }
  void reset() { *this = InterfaceRef(); }

private:
  engine::Ref<engine::Object> object_;
  I* interface_ = nullptr;
};

} // namespace Zavik::Common
