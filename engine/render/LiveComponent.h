#pragma once
// LiveComponent<T>: the base of a component type T whose live instances
// (enabled, on an active object) are kept in one list by their enable and
// disable steps, so the renderer never walks the whole scene for them.
//
//   class Camera : public LiveComponent<Camera> { ... };
//   for (Camera* c : Camera::Live()) ...
//
// A T with enable or disable steps of its own calls the base's from them.

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

namespace engine {

template <class T> class LiveComponent : public Component {
public:
  /// Every live T, in the order they became live.
  static const std::vector<T*>& Live() { return List(); }

protected:
  void OnEnable() override {
    auto& list = List();
    T* self = static_cast<T*>(this);
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
  }
  void OnDisable() override {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), static_cast<T*>(this)), list.end());
  }

private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    // Registered on first use: a list never used is already in a fresh process's state.
    static const bool registered = ProcessState::Register(
        std::string("render.live.") + typeid(T).name(), [] { List().clear(); });
    (void)registered;
    return list;
  }
};

} // namespace engine
