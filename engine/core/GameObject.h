#pragma once
// GameObject: a named node of the scene with a Transform, a tag, a layer, an
// active flag and components. Only the Scene creates and deletes them.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics/render layer, 0..31 (see Layers).
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const;
  /// Activates or deactivates; runs the creation, enable and disable steps that follow.
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }

  /// Adds a new T (constructed from args); runs its creation step if the object is active.
  template <class T, class... Args> T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// The first component of type T (derived types included), or nullptr.
  template <class T> T* GetComponent() const {
    // Answers are remembered per type until the component list changes: layout, input and
    // physics ask the same objects the same questions every frame, and a failed dynamic_cast
    // costs string compares of type names.
    const std::type_info* key = &typeid(T);
    for (const auto& [k, found] : lookup_)
      if (k == key) return static_cast<T*>(found);
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    lookup_.emplace_back(key, static_cast<void*>(found));
    return found;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Calls `f(T*)` for every component of type T (derived types included), in order, until it
  /// returns true; returns whether one did. Unlike GetComponents it allocates nothing.
  template <class T, class F> bool AnyComponent(F f) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && f(t)) return true;
    return false;
  }
  /// Depth-first search of this object and its descendants.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// First active object with that name, in creation order.
  static GameObject* Find(std::string_view name);
  /// Every active object with that tag, in creation order.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
  friend class Scene;
  GameObject(Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> c);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_->children())
      ch->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<std::pair<const std::type_info*, void*>> lookup_; // GetComponent answers
};

template <class T> T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

/// Marks an object (with its children) for destruction at the end of the frame; idempotent.
void Destroy(GameObject* object);
/// Marks a component for destruction at the end of the frame; idempotent. Transforms cannot be
/// destroyed.
void Destroy(Component* component);

} // namespace engine
