#include "game/GroundCatalogue.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/assets/JsonDocument.h"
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

// A required member of `j` (missing or of another type: `why` says so).
bool Need(engine::JsonValue j, const char* name, engine::JsonType type, engine::JsonValue& out,
          std::string& why) {
  out = j[name];
  if (out.type() == type) return true;
  why = std::string(j.contains(name) ? "wrong type of '" : "missing '") + name + "'";
  return false;
}

// An optional member: absent gives `fallback`, present it must be of `type`.
bool Optional(engine::JsonValue j, const char* name, engine::JsonType type, engine::JsonValue& out,
              std::string& why) {
  if (!j.contains(name)) return true;
  return Need(j, name, type, out, why);
}

bool Read(engine::JsonValue j, GroundCatalogue::GroundSpec& g, std::string& why) {
  using engine::JsonType;
  engine::JsonValue id, name, style, width, height, depth, top, side, edge, friction, restitution;
  if (!j.isObject()) {
    why = "not an object";
    return false;
  }
  if (!Need(j, "id", JsonType::Number, id, why) || !Need(j, "name", JsonType::String, name, why) ||
      !Optional(j, "style", JsonType::String, style, why) ||
      !Need(j, "width", JsonType::Number, width, why) ||
      !Need(j, "height", JsonType::Number, height, why) ||
      !Need(j, "depth", JsonType::Number, depth, why) ||
      !Need(j, "colorTop", JsonType::String, top, why) ||
      !Need(j, "colorSide", JsonType::String, side, why) ||
      !Need(j, "colorEdge", JsonType::String, edge, why) ||
      !Optional(j, "friction", JsonType::Number, friction, why) ||
      !Optional(j, "restitution", JsonType::Number, restitution, why))
    return false;
  g.id = static_cast<int>(id.asInt());
  g.name = std::string(name.asString());
  g.style = std::string(style.asString(""));
  g.width = static_cast<float>(width.asDouble());
  g.height = static_cast<float>(height.asDouble());
  g.depth = static_cast<float>(depth.asDouble());
  g.colorTop = ParseColor(std::string(top.asString()));
  g.colorSide = ParseColor(std::string(side.asString()));
  g.colorEdge = ParseColor(std::string(edge.asString()));
  g.friction = static_cast<float>(friction.asDouble(0.8f));
  g.restitution = static_cast<float>(restitution.asDouble(0.0f));
  return true;
}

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
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  engine::JsonDocument doc = engine::JsonDocument::Parse(text.str());
  if (!doc.ok()) return fail(doc.error());
  engine::JsonValue grounds = doc.root()["grounds"];
  if (!grounds.isArray()) return fail("'grounds' is not a list");
  std::vector<GroundSpec> out;
  for (engine::JsonValue j : grounds) {
    GroundSpec g;
    std::string why;
    if (!Read(j, g, why)) return fail("ground " + std::to_string(out.size()) + ": " + why);
    out.push_back(std::move(g));
  }
  if (out.empty()) return fail("no grounds");
  return out;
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
