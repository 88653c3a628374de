#pragma once

#include "engine/core/GameObject.h"

namespace Zavik::Common {

/// The T on `object`, added when it has none.
template <class T> T* GetOrAddComponent(engine::GameObject& object) {
  if (T* existing = object.GetComponent<T>()) return existing;
  return object.AddComponent<T>();
}

/// The T on the object of `component`, added when it has none.
template <class T> T* GetOrAddComponent(engine::Component& component) {
  return GetOrAddComponent<T>(component.gameObject());
}

} // namespace Zavik::Common
