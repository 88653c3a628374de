#pragma once
// Singleton<T>: a base for scene components of which the game expects exactly
// one, reachable from anywhere as T::I().
//
//   class GameManager : public Common::Singleton<GameManager> {
//   protected:
//     void Awake() override {
//       Singleton::Awake(); // base step first
//       ...
//     }
//   };
//   GameManager* gm = GameManager::I();

#include <string>
#include <vector>

#include "common/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace Zavik::Common {

template <class T> class Singleton : public engine::Component {
public:
  /// The registered instance; when none is registered (or it was destroyed), the first T on an
  /// active object tagged "GameController", which is then registered. Logs "<T> is not found"
  /// and returns nullptr when there is none.
  static T* I() {
    if (T* registered = instance.get()) return registered;
    for (const std::string& tag : findTags) {
      for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(tag)) {
        if (T* found = o->GetComponent<T>()) {
          instance = found;
          return found;
        }
      }
    }
    engine::Log::Warning(SimpleTypeName<T>() + " is not found");
    return nullptr;
  }

protected:
  /// Creation step: registers this component, or destroys it as a duplicate.
  void Awake() override { CheckInstance(); }

  /// True when this component is (now) the registered instance; false when it was a duplicate
  /// and has been destroyed (the component alone; its object stays).
  bool CheckInstance() {
    T* self = static_cast<T*>(this);
    if (!instance.get()) {
      instance = self;
      return true;
    }
    if (I() != self) {
      engine::Destroy(this);
      return false;
    }
    return true;
  }

private:
  static inline const std::vector<std::string> findTags{"GameController"};
  static inline engine::Ref<T> instance;
};

} // namespace Zavik::Common
