#include "engine/render/MeshInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

GameObject* CopyTree(Scene& scene, const GameObject& source, Transform* parent) {
  GameObject* copy = scene.CreateGameObject(source.name(), parent, source.activeSelf());
  const Transform& from = source.transform();
  Transform& to = copy->transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  copy->SetTag(source.tag());
  for (const MeshRenderer* r : source.GetComponents<MeshRenderer>()) {
    auto* drawn = copy->AddComponent<MeshRenderer>(r->mesh(), r->material);
    drawn->castShadows = r->castShadows;
    drawn->receiveShadows = r->receiveShadows;
  }
  for (const Transform* child : from.children()) CopyTree(scene, child->gameObject(), &to);
  return copy;
}

} // namespace

GameObject* MeshInstance::Instantiate(Scene& scene, std::string_view templateName,
                                      Transform* parent) {
  // Under an inactive holder nothing of the template becomes live: its colliders never reach
  // the physics world and its components never run a step, not even when it is destroyed.
  GameObject* holder = scene.CreateGameObject("MeshInstanceSource", nullptr, false);
  GameObject* source = scene.Instantiate(templateName, &holder->transform());
  GameObject* copy = source ? CopyTree(scene, *source, parent) : nullptr;
  Destroy(holder);
  return copy;
}

} // namespace engine
