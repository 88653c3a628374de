#pragma once
// MeshRenderer: draws a Mesh under its object's transform with a lit material.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LiveComponent.h"
#include "engine/render/Mesh.h"

namespace engine {

/// How a surface is shaded.
struct Material {
  /// Base colour; multiplied with the mesh's vertex colours when it has them.
  Color color{1, 1, 1, 1};
  /// Ignores the light: flat colour (guide lines, markers).
  bool unlit = false;
  /// Alpha-blended, drawn after the opaque pass without writing depth (alpha < 1 only shows then).
  bool transparent = false;
  /// Edge light towards the viewer, 0..1; lifts silhouettes off the background.
  float rim = 0.35f;
  /// Emission added to the lit colour (0 = none).
  float emission = 0.0f;
};

class MeshRenderer : public LiveComponent<MeshRenderer> {
public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, Material material = {})
      : material(material), mesh_(std::move(mesh)) {}

  Material material;
  /// Casts a shadow onto other surfaces (grounds usually don't).
  bool castShadows = true;
  /// Receives shadows.
  bool receiveShadows = true;

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  /// Shorthand for material.color.
  void SetColor(Color c) { material.color = c; }

  /// World-space axis-aligned box around the mesh under the object's current transform (all
  /// eight corners of the local bounds transformed). Works headless. Zero box at the object's
  /// position when there is no mesh.
  Bounds bounds() const;

private:
  std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
