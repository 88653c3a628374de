#include "game/CountryCatalogue.h"

#include <memory>

#include "engine/assets/SlabMesh.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailEffect.h"
#include "game/Constants.h"
#include "game/MapPiece.h"

namespace Zavik {

namespace {
constexpr Constants::Country kCountries[] = {Constants::Country::USA, Constants::Country::Japan,
                                             Constants::Country::China};

// Stacking feel: grippy surfaces that do not bounce, light damping so a piece drops briskly
// but a nudged stack settles rather than wobbling on.
constexpr float kPieceFriction = 0.8f;
constexpr float kPieceBounciness = 0.0f;
constexpr float kPieceDrag = 0.05f;
constexpr float kPieceAngularDrag = 0.3f;

// The label: local scale 0.03 makes the lossy-scale rule give it a world scale of 0.03, so a
// line of text is kLabelFontSize * 0.03 world units high.
constexpr float kLabelTemplateScale = 0.03f;
constexpr float kLabelFontSize = 7.0f;

struct RegionGeometry {
  std::string key;
  engine::Color color;
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<engine::CompoundCollider::Part> parts;
};

RegionGeometry BuildGeometry(const engine::RegionShape& shape, float thickness) {
  RegionGeometry g;
  g.key = shape.key;
  g.color = shape.color;
  engine::MeshData data = engine::BuildSlabMesh(shape, thickness);
  g.mesh = engine::Mesh::FromArrays(std::move(data.positions), std::move(data.normals),
                                    std::move(data.indices));
  const float half = thickness * 0.5f;
  for (const auto& polygon : shape.convexParts) {
    engine::CompoundCollider::Part part;
    part.reserve(polygon.size() * 2);
    for (engine::Vec2 p : polygon) {
      part.push_back({p.x, p.y, -half});
      part.push_back({p.x, p.y, half});
    }
    g.parts.push_back(std::move(part));
  }
  return g;
}
} // namespace

std::optional<std::vector<CountryCatalogue::Entry>>
CountryCatalogue::Load(const std::string& assetsRoot, std::string* error) {
  std::vector<Entry> entries;
  for (Constants::Country c : kCountries) {
    const std::string path = assetsRoot + "/countries/" + std::string(EnumName(c)) + ".json";
    std::string why;
    auto asset = engine::LoadCountryAsset(path, &why);
    if (!asset || asset->countryId != static_cast<int>(c) || asset->regions.empty()) {
      if (error)
        *error = path + ": " + (asset ? "not the asset of " + std::string(EnumName(c)) : why);
      return std::nullopt;
    }
    CountryModel model = ToModel(*asset);
    entries.push_back({std::move(model), std::move(*asset)});
  }
  return entries;
}

CountryModel CountryCatalogue::ToModel(const engine::CountryAsset& asset) {
  CountryModel model;
  model.Country = static_cast<Constants::Country>(asset.countryId);
  const std::string name(EnumName(model.Country));
  model.Icon = "images/flags/" + name + ".png";
  model.TextPosZ = asset.textPosZ;
  for (const engine::RegionShape& r : asset.regions) {
    StateSetting s;
    s.Country = model.Country;
    s.Prefab = r.key;
    s.StateID = r.stateId;
    s.Sprite = "images/regions/" + name + "/" + std::to_string(r.stateId) + ".png";
    model.StateSettingList.push_back(std::move(s));
  }
  return model;
}

void CountryCatalogue::RegisterTemplates(engine::Scene& scene, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) RegisterRegionTemplates(scene, e.asset);
  RegisterLabelTemplate(scene);
}

void CountryCatalogue::RegisterRegionTemplates(engine::Scene& scene,
                                               const engine::CountryAsset& asset) {
  for (const engine::RegionShape& shape : asset.regions) {
    // Built once per region; every piece of it shares the mesh and the hull points.
    auto geometry = std::make_shared<const RegionGeometry>(BuildGeometry(shape, asset.thickness));
    scene.RegisterTemplate(shape.key, [geometry](engine::Scene& s, engine::Transform* parent) {
      engine::GameObject* o = s.CreateGameObject(geometry->key, parent);
      o->SetTag(std::string(Constants::TAG_MAP_PIECE));
      o->SetLayer(engine::Layers::NameToLayer(Constants::LAYER_MAP_PIECE));
      engine::Material material;
      material.color = geometry->color;
      auto* renderer = o->AddComponent<engine::MeshRenderer>(geometry->mesh, material);
      auto* collider = o->AddComponent<engine::CompoundCollider>();
      collider->SetParts(geometry->parts);
      collider->SetFriction(kPieceFriction);
      collider->SetBounciness(kPieceBounciness);
      auto* body = o->AddComponent<engine::Rigidbody>();
      body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ |
                           engine::RigidbodyConstraints::FreezeRotationX |
                           engine::RigidbodyConstraints::FreezeRotationY);
      body->SetDrag(kPieceDrag);
      body->SetAngularDrag(kPieceAngularDrag);
      auto* trail = o->AddComponent<engine::TrailEffect>();
      trail->startWidth = 0.35f;
      trail->time = 0.25f;
      trail->startColor = {1, 1, 1, 0.5f};
      auto* piece = o->AddComponent<MapPiece>();
      piece->rigidBody = body;
      piece->meshRenderer = renderer;
      return o;
    });
  }
}

void CountryCatalogue::RegisterLabelTemplate(engine::Scene& scene) {
  scene.RegisterTemplate(MAP_PIECE_TEXT_PREFAB, [](engine::Scene& s, engine::Transform* parent) {
    engine::GameObject* o = s.CreateGameObject(MAP_PIECE_TEXT_PREFAB, parent);
    o->transform().SetLocalScale({kLabelTemplateScale, kLabelTemplateScale, kLabelTemplateScale});
    auto* text = o->AddComponent<engine::TextMesh3D>();
    text->fontSize = kLabelFontSize;
    text->color = engine::Color(1, 1, 1, 1);
    text->outline = true;
    text->text = "?";
    return o;
  });
}

} // namespace Zavik
