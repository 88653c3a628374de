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
#include "game/GroundMesh.h"

namespace Zavik {

namespace {
engine::Color ParseColor(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') return {1, 1, 1, 1};
  return engine::Color::Hex(static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16)));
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
    std::shared_ptr<engine::Mesh> mesh = GroundMesh::Build(g).ToMesh();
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
