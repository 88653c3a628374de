#pragma once
// MeshInstance: a copy of a template that only looks like it — the same tree
// of objects with the same local poses and the same meshes and materials,
// but none of the template's behaviour: no body, no collider, no game
// component. For scenery built from the game's templates (the title's demo
// stack), which must be drawn but must never take part in the simulation.
//
//   engine::GameObject* piece = engine::MeshInstance::Instantiate(scene, "Alabama", root);

#include <string_view>

namespace engine {

class GameObject;
class Scene;
class Transform;

class MeshInstance {
public:
  /// Builds a mesh-only copy of the named template under `parent`: every object of the
  /// template's tree (names, local poses, active flags) with a MeshRenderer wherever the
  /// template has one (mesh shared, material and shadow flags copied), and nothing else.
  /// Returns nullptr (logged by the scene) for an unknown name. None of the template's own
  /// components ever wakes: the template is built under an inactive holder and discarded.
  static GameObject* Instantiate(Scene& scene, std::string_view templateName, Transform* parent);
};

} // namespace engine
