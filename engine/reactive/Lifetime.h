#pragma once
// Binding a subscription handle to a scene object's life.

#include "engine/reactive/CompositeDisposable.h"

namespace engine {

class GameObject;
class Component;

/// Disposes `d` when `owner` is destroyed (at once if it already is); returns `d`.
DisposablePtr AddTo(DisposablePtr d, GameObject& owner);
/// Disposes `d` when the component's object is destroyed; returns `d`.
DisposablePtr AddTo(DisposablePtr d, Component& owner);
/// Adds `d` to `group`; returns `d`.
inline DisposablePtr AddTo(DisposablePtr d, CompositeDisposable& group) {
  group.Add(d);
  return d;
}

} // namespace engine
