#pragma once
// GroundMesh: the visible body of a ground, built from its catalogue entry. The collider stays
// a plain box (width x height x depth, top at y = 0); the mesh only dresses it, so every style
// keeps its top face at y = 0 and its outline within a few centimetres of the box.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/GroundCatalogue.h"

namespace engine {
class Mesh;
}

namespace Zavik {

struct GroundMesh {
  /// Farthest any style reaches outside the collider's footprint (its proud rims and lips).
  static constexpr float kMaxOverhang = 0.06f;
  /// Farthest any style pulls its top face's edge in from the collider's edge (bevels, rounds).
  static constexpr float kMaxTopInset = 0.1f;

  std::vector<float> positions; ///< xyz per vertex
  std::vector<float> normals;   ///< unit xyz per vertex
  std::vector<float> colors;    ///< linear RGBA per vertex
  std::vector<uint32_t> indices;

  /// Builds the look its `style` names; an unknown style gets the plain banded box.
  static GroundMesh Build(const GroundCatalogue::GroundSpec& ground);
  /// True when `style` has a look of its own (a typo in the catalogue would fall back silently).
  static bool IsKnownStyle(std::string_view style);
  /// The arrays as a render mesh.
  std::shared_ptr<engine::Mesh> ToMesh() &&;
};

} // namespace Zavik
