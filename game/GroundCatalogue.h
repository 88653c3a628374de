#pragma once
// GroundCatalogue: the ground templates, one per entry of grounds.json. A
// ground is a box platform whose top face is at local y = 0, tagged "Ground",
// with the Ground component; its template is named "Ground<id>".

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace Zavik {

class GroundCatalogue {
public:
  /// One authored ground.
  struct GroundSpec {
    int id = 1;
    std::string name;
    std::string style;
    float width = 7.5f, height = 0.8f, depth = 1.6f;
    engine::Color colorTop, colorSide, colorEdge;
    float friction = 0.8f, restitution = 0.0f;
  };

  /// Reads `assetsRoot`/grounds.json; nothing (and the reason) when missing or malformed.
  static std::optional<std::vector<GroundSpec>> Load(const std::string& assetsRoot,
                                                     std::string* error = nullptr);
  /// Registers one template per ground under its name; returns the names in authored order.
  static std::vector<std::string> RegisterTemplates(engine::Scene& scene,
                                                    const std::vector<GroundSpec>& grounds);
};

} // namespace Zavik
