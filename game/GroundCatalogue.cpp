#include "game/GroundCatalogue.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/Constants.h"
#include "game/Ground.h"

namespace Zavik {

namespace {
engine::Color ParseColor(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') return {1, 1, 1, 1};
  return engine::Color::Hex(static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16)));
}

// Fraction of the side walls, from the top, drawn in the edge colour: the grass, the worn
// stone rim, the varnished plank edge, the frost line.
constexpr float kEdgeBand = 0.22f;

struct MeshBuilder {
  std::vector<float> positions, normals, colors;
  std::vector<uint32_t> indices;
  void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 n,
            engine::Color col) {
    const auto base = static_cast<uint32_t>(positions.size() / 3);
    for (engine::Vec3 p : {a, b, c, d}) {
      positions.insert(positions.end(), {p.x, p.y, p.z});
      normals.insert(normals.end(), {n.x, n.y, n.z});
      colors.insert(colors.end(), {col.r, col.g, col.b, col.a});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // An axis-aligned box from lo to hi; `top` for the +y face, `side` for the rest.
  void Box(engine::Vec3 lo, engine::Vec3 hi, engine::Color top, engine::Color side) {
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    Quad({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, {0, 1, 0}, top);
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0}, side);
    Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1}, side);
    Quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {0, 0, -1}, side);
    Quad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {1, 0, 0}, side);
    Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {-1, 0, 0}, side);
  }
};

std::shared_ptr<engine::Mesh> BuildGroundMesh(const GroundCatalogue::GroundSpec& g) {
  MeshBuilder m;
  const float hw = g.width * 0.5f, hd = g.depth * 0.5f;
  const float band = g.height * kEdgeBand;
  // Body below the band, then the band itself, slightly proud so its edge catches the light.
  m.Box({-hw, -g.height, -hd}, {hw, -band, hd}, g.colorSide, g.colorSide);
  m.Box({-hw - 0.03f, -band, -hd - 0.03f}, {hw + 0.03f, 0, hd + 0.03f}, g.colorTop, g.colorEdge);
  return engine::Mesh::FromArrays(std::move(m.positions), std::move(m.normals),
                                  std::move(m.indices), std::move(m.colors));
}
} // namespace

std::optional<std::vector<GroundCatalogue::GroundSpec>>
GroundCatalogue::Load(const std::string& assetsRoot, std::string* error) {
  const std::string path = assetsRoot + "/grounds.json";
  std::ifstream in(path);
  if (!in) {
    if (error) *error = path + ": cannot be opened";
    return std::nullopt;
  }
  try {
    nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<GroundSpec> out;
    for (const auto& j : doc.at("grounds")) {
      GroundSpec g;
      g.id = j.at("id").get<int>();
      g.name = j.at("name").get<std::string>();
      g.style = j.value("style", "");
      g.width = j.at("width").get<float>();
      g.height = j.at("height").get<float>();
      g.depth = j.at("depth").get<float>();
      g.colorTop = ParseColor(j.at("colorTop").get<std::string>());
      g.colorSide = ParseColor(j.at("colorSide").get<std::string>());
      g.colorEdge = ParseColor(j.at("colorEdge").get<std::string>());
      g.friction = j.value("friction", 0.8f);
      g.restitution = j.value("restitution", 0.0f);
      out.push_back(std::move(g));
    }
    if (out.empty()) {
      if (error) *error = path + ": no grounds";
      return std::nullopt;
    }
    return out;
  } catch (const std::exception& e) {
    if (error) *error = path + ": " + e.what();
    return std::nullopt;
  }
}

std::vector<std::string>
GroundCatalogue::RegisterTemplates(engine::Scene& scene, const std::vector<GroundSpec>& grounds) {
  std::vector<std::string> names;
  for (const GroundSpec& g : grounds) {
    auto mesh = BuildGroundMesh(g);
    scene.RegisterTemplate(g.name, [g, mesh](engine::Scene& s, engine::Transform* parent) {
      engine::GameObject* o = s.CreateGameObject(g.name, parent);
      o->SetTag(std::string(Constants::TAG_GROUND));
      engine::Material material;
      material.rim = g.style == "ice" ? 0.6f : 0.25f;
      auto* renderer = o->AddComponent<engine::MeshRenderer>(mesh, material);
      renderer->castShadows = false;
      auto* box = o->AddComponent<engine::BoxCollider>();
      box->SetCenter({0, -g.height * 0.5f, 0});
      box->SetSize({g.width, g.height, g.depth});
      box->SetFriction(g.friction);
      box->SetBounciness(g.restitution);
      o->AddComponent<Ground>();
      return o;
    });
    names.push_back(g.name);
  }
  return names;
}

} // namespace Zavik
