#pragma once
// Scene: owns every GameObject and runs the component lifecycle. The frame
// loop calls the phase functions in order (see FrameLoop). One scene is
// current at a time; static lookups (GameObject::Find, Singleton lookups) use it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene created last and not yet deleted, or nullptr.
  static Scene* Current();

  /// Creates an object under `parent` (root when null). It is active unless `active` is false.
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr,
                               bool active = true);

  using TemplateFactory = std::function<GameObject*(Scene&, Transform* parent)>;
  /// Registers a named object template; a later registration under the same name replaces it.
  void RegisterTemplate(std::string name, TemplateFactory factory);
  bool HasTemplate(std::string_view name) const;
  /// Builds the named template under `parent`; its creation steps run once the whole tree is
  /// built. Returns nullptr (and logs) for an unknown name.
  GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);

  /// While a BuildScope lives, creation steps are held back and run, in execution order, when the
  /// outermost scope ends: a tree is assembled completely before any of it wakes up.
  class BuildScope {
  public:
    explicit BuildScope(Scene& s);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    Scene& scene_;
  };

  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  /// The first live component of type T on an active object, or nullptr.
  template <class T> T* FindObjectOfType() const {
    for (auto& o : objects_)
      if (o->activeInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Every object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Frame phases (called by FrameLoop, or directly by tests).
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  /// Deletes what was destroyed this frame (running disable and destruction steps first).
  void FlushDestroyed();
  /// Runs every live component's quit step.
  void BroadcastApplicationQuit();
  /// Runs every live component's pause step with `paused`.
  void BroadcastApplicationPause(bool paused);

  void MarkDestroy(GameObject* o);
  void MarkDestroy(Component* c);

private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  void OnComponentAttached(Component* c);
  void Activate(GameObject& root);   // root became active in hierarchy
  void Deactivate(GameObject& root); // root stopped being active in hierarchy
  void Wake(std::vector<Component*>& comps);
  void EnableLive(Component* c);
  void DisableLive(Component* c);
  void QueueStart(Component* c);
  void DestroyNow(GameObject* o);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_; // live components in creation order (may hold nullptr)
  std::vector<Component*> pendingStart_;
  // RunStarts' working lists, kept for their capacity.
  std::vector<Component*> startBatch_;
  std::vector<ObjectId> startIds_;
  std::vector<size_t> startOrder_;
  std::vector<Component*> heldAwake_;
  std::vector<ObjectId> destroyObjects_;
  std::vector<ObjectId> destroyComponents_;
  std::unordered_map<std::string, TemplateFactory> templates_;
  int buildDepth_ = 0;
  uint64_t nextSeq_ = 1;
  Scene* previous_ = nullptr;
};

} // namespace engine
