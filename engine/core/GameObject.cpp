/*
 * Implements the parts of GameObject that need the Scene: flag changes, attached components and
 * destruction requests are recorded here, then passed to the scene, which runs the steps that
 * follow.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g;
       g = g->transform_->parent() ? &g->transform_->parent()->gameObject() : nullptr)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  Transform::NoteStructureChange();
  // Only a change of the effective state counts: under an inactive parent, was and now are both
  // false and the scene runs nothing.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  bool now = activeInHierarchy();
  if (was == now) return;
  if (now)
    scene_->Activate(*this);
  else
    scene_->Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and list entry are set before the scene hears of it, since OnComponentAttached may run
  // Awake at once.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // A remembered nullptr would otherwise hide the new component from GetComponent.
  lookup_.clear();
  scene_->OnComponentAttached(raw);
}

GameObject* GameObject::Find(std::string_view name) {
  Scene* s = Scene::Current();
  return s ? s->Find(name) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  Scene* s = Scene::Current();
  return s ? s->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

void Destroy(GameObject* object) {
  if (!IsAlive(object)) return;
  Transform::NoteStructureChange();
  object->scene().MarkDestroy(object);
}

void Destroy(Component* component) {
  if (!IsAlive(component)) return;
  Transform::NoteStructureChange();
  component->gameObject().scene().MarkDestroy(component);
}

} // namespace engine
