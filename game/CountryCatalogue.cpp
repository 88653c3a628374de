/*
 * Turns country assets into catalogue entries and into scene templates for the region pieces and
 * their label. Load makes one entry per country, from the country's own file or, while that file
 * is still arriving, from the index; LoadShapes can read the file later and checks that it agrees
 * with the entry. Registration builds each region's mesh and collider points once, and the
 * registered factory shares them between all pieces of that region. The collider detail is
 * process-wide state read while the geometry is built, so it has to be set before registration.
 */
#include "game/CountryCatalogue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/SlabMesh.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AssetFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailEffect.h"
#include "game/Constants.h"
#include "game/MapPiece.h"

namespace Zavik {

namespace {

// Stacking feel: grippy surfaces that do not bounce, light damping so a piece drops briskly
// but a nudged stack settles rather than wobbling on.
constexpr float kPieceFriction = 0.8f;
constexpr float kPieceBounciness = 0.0f;
constexpr float kPieceDrag = 0.05f;
constexpr float kPieceAngularDrag = 0.3f;

// The label: local scale 0.03 makes the lossy-scale rule give it a world scale of 0.03, so a
// line of text is kLabelFontSize * 0.03 world units high.
constexpr float kLabelTemplateScale = 0.03f;
// With the scale above, a line is 7 * 0.03 = 0.21 world units high.
constexpr float kLabelFontSize = 7.0f;

// Holds the one process-wide setting, created on first use. The reference is mutable:
// SetColliderDetail writes through it, while ColliderPolygons and BuildGeometry read it.
CountryCatalogue::ColliderDetail& Detail() {
  static CountryCatalogue::ColliderDetail detail;
  return detail;
}

using Polygon = std::vector<engine::Vec2>;

// Twice the signed area of the triangle o, a, b, positive when the path turns left at a. Hull
// needs only the sign; Area and ReduceCorners use the size.
float Cross(engine::Vec2 o, engine::Vec2 a, engine::Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise hull (monotone chain).
Polygon Hull(Polygon pts) {
  // The chain sweeps from left to right, so the points must be in x order, with y settling ties.
  std::sort(pts.begin(), pts.end(),
            [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  // The lower pass adds at most n points and the upper at most n - 1, so twice the input size is
  // enough room.
  Polygon h(pts.size() * 2);
  size_t k = 0;
  // Lower chain. A corner is dropped when the next point makes it a right turn or a straight line:
  // for (0,0), (1,0), (2,0) the cross product is 0 and (1,0) goes.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // Upper chain, walking back from the last point but one. The bound `lower` keeps this pass from
  // popping corners that belong to the finished lower chain.
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The upper chain ends on the starting point again, so that repeat is cut off.
  h.resize(k - 1);
  return h;
}

// Signed area, positive for counter-clockwise corners, which is the order Hull produces and the
// convex parts are stored in. MergeParts relies on that sign when it subtracts areas.
float Area(const Polygon& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross({0, 0}, p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Drops the corner whose removal cuts off the least area until `maxCorners` remain; the result
// stays convex and inside the original.
Polygon ReduceCorners(Polygon p, int maxCorners) {
  // A polygon needs three corners, so a limit of 1 or 2 still keeps 3.
  const size_t keep = static_cast<size_t>(std::max(3, maxCorners));
  while (p.size() > keep) {
    size_t best = 0;
    float bestCut = std::numeric_limits<float>::max();
    for (size_t i = 0; i < p.size(); ++i) {
      // The size is added before subtracting 1 because the index is unsigned and would wrap at i =
      // 0.
      const size_t prev = (i + p.size() - 1) % p.size(), next = (i + 1) % p.size();
      // This is twice the area lost, which ranks corners just as well. In (0,0), (4,0), (4,4),
      // (2,5), (0,4) the corner (2,5) gives 4 and the others 8 or 16, so (2,5) goes first.
      const float cut = std::fabs(Cross(p[prev], p[i], p[next]));
      if (cut < bestCut) bestCut = cut, best = i;
    }
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return p;
}

// Merges parts into their joint hull, the pair that adds the least area first.
std::vector<Polygon> MergeParts(std::vector<Polygon> parts, int maxParts) {
  // At least one part stays, so each round of the loop has two or more parts to pair up.
  const size_t keep = static_cast<size_t>(std::max(1, maxParts));
  while (parts.size() > keep) {
    size_t bi = 0, bj = 1;
    float bestGrowth = std::numeric_limits<float>::max();
    Polygon bestHull;
    for (size_t i = 0; i < parts.size(); ++i) {
      for (size_t j = i + 1; j < parts.size(); ++j) {
        Polygon joint = parts[i];
        joint.insert(joint.end(), parts[j].begin(), parts[j].end());
        joint = Hull(std::move(joint));
        // The area the joint hull covers beyond the two parts. Unit squares side by side give 2 -
        // 1 - 1 = 0, while a gap of 1 between them gives 3 - 1 - 1 = 1, so the touching pair
        // merges first.
        const float growth = Area(joint) - Area(parts[i]) - Area(parts[j]);
        if (growth < bestGrowth) bestGrowth = growth, bi = i, bj = j, bestHull = std::move(joint);
      }
    }
    parts[bi] = std::move(bestHull);
    // bj is greater than bi, so erasing it does not move the merged hull just stored at bi. The
    // next round compares all pairs again, because the new hull changes the growth of its pairs.
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  return parts;
}

// The convex polygons the collider is made of, at the process's collider detail.
std::vector<Polygon> ColliderPolygons(const RegionShape& shape) {
  const CountryCatalogue::ColliderDetail& d = Detail();
  std::vector<Polygon> polygons;
  // The hull spans every ring, islands included, and so also covers the water between them.
  // maxParts has no effect in this mode.
  if (d.singleHull) {
    Polygon outline;
    for (const auto& ring : shape.rings) outline.insert(outline.end(), ring.begin(), ring.end());
    polygons.push_back(Hull(std::move(outline)));
  } else {
    polygons = shape.convexParts;
    if (d.maxParts > 0) polygons = MergeParts(std::move(polygons), d.maxParts);
  }
  // Corners are reduced last because merging builds new hulls, which can have more corners than
  // either part had.
  if (d.maxPointsPerPart > 0)
    for (Polygon& p : polygons) p = ReduceCorners(std::move(p), d.maxPointsPerPart);
  return polygons;
}

// What all pieces of one region have in common. The template holds it as shared and const, so
// pieces can use the mesh and outline without copies of their own.
struct RegionGeometry {
  std::string key;
  engine::Color color;
  std::shared_ptr<engine::Mesh> mesh;
  bool singleHull = false;
  std::vector<engine::CompoundCollider::Part> parts;
  std::shared_ptr<const MapPiece::Outline> outline;
};

RegionGeometry BuildGeometry(const RegionShape& shape, float thickness) {
  RegionGeometry g;
  g.key = shape.key;
  g.color = shape.color;
  engine::MeshData data = engine::BuildSlabMesh(shape.outline(), thickness);
  g.mesh = engine::Mesh::FromArrays(std::move(data.positions), std::move(data.normals),
                                    std::move(data.indices));
  g.outline = std::make_shared<const MapPiece::Outline>(shape.rings);
  // Kept with the parts so that the collider type still matches them if the detail setting changes
  // after registration.
  g.singleHull = Detail().singleHull;
  // The slab is centred on z = 0: a thickness of 0.3 runs from -0.15 to 0.15.
  const float half = thickness * 0.5f;
  for (const Polygon& polygon : ColliderPolygons(shape)) {
    engine::CompoundCollider::Part part;
    // Each corner appears once on the back face and once on the front, so 5 corners make 10
    // points.
    part.reserve(polygon.size() * 2);
    for (engine::Vec2 p : polygon) {
      part.push_back({p.x, p.y, -half});
      part.push_back({p.x, p.y, half});
    }
    g.parts.push_back(std::move(part));
  }
  return g;
}

// The flag comes from the geometry and not from the current setting. With a single hull there is
// exactly one part, so front() is the whole collider; otherwise each part becomes one convex piece
// of a compound.
void AddCollider(engine::GameObject* o, const RegionGeometry& g) {
  engine::Collider* collider = nullptr;
  if (g.singleHull && !g.parts.empty()) {
    auto* hull = o->AddComponent<engine::ConvexHullCollider>();
    hull->SetPoints(g.parts.front());
    collider = hull;
  } else {
    auto* compound = o->AddComponent<engine::CompoundCollider>();
    compound->SetParts(g.parts);
    collider = compound;
  }
  collider->SetFriction(kPieceFriction);
  collider->SetBounciness(kPieceBounciness);
}
} // namespace

std::string CountryCatalogue::AssetPath(const std::string& assetsRoot, Constants::Country country) {
  return assetsRoot + "/countries/" + std::string(EnumName(country)) + ".json";
}

std::string CountryCatalogue::IndexPath(const std::string& assetsRoot) {
  return assetsRoot + "/countries/index.json";
}

std::optional<std::vector<CountryModel>> CountryCatalogue::ParseIndex(std::string_view text,
                                                                      std::string* error) {
  // Fills in the reason, if the caller wants one, and yields the empty result, so each check below
  // can leave in one statement.
  auto fail = [error](std::string why) -> std::optional<std::vector<CountryModel>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  engine::JsonDocument doc = engine::JsonDocument::Parse(text);
  const engine::JsonValue root = doc.root();
  if (!doc.ok() || root["format"].asString() != "zavik-country-index" ||
      root["version"].asInt(-1) != 1)
    return fail("not a zavik-country-index file");
  std::vector<CountryModel> models;
  for (engine::JsonValue c : root["countries"]) {
    const engine::JsonValue id = c["countryId"], keys = c["keys"];
    const std::string name(c["country"].asString());
    if (!id.isInteger() || !keys.isArray() || keys.empty())
      return fail("the entry of \"" + name + "\" has no value or no regions");
    // The same entry the country's own file gives: built from a shape-less asset alike.
    CountryAsset header;
    header.country = name;
    header.countryId = static_cast<int>(id.asInt());
    // An entry without the value keeps the default CountryAsset gives it, 0.16.
    header.textPosZ = static_cast<float>(c["textPosZ"].asDouble(header.textPosZ));
    // The position in the key list becomes the StateID, so the index must list keys in the same
    // order as the country's file; LoadShapes compares the two.
    for (size_t i = 0; i < keys.size(); ++i) {
      RegionShape r;
      r.stateId = static_cast<int>(i);
      r.key = std::string(keys[i].asString());
      if (r.key.empty()) return fail("region " + std::to_string(i) + " of " + name + " has no key");
      header.regions.push_back(std::move(r));
    }
    models.push_back(ToModel(header));
  }
  return models;
}

std::optional<CountryAsset> CountryCatalogue::LoadShapes(const std::string& assetsRoot,
                                                         const CountryModel& model,
                                                         std::string* error) {
  const std::string path = AssetPath(assetsRoot, model.Country);
  auto asset = LoadCountryAsset(path, error);
  if (!asset) return std::nullopt;
  // The counts are compared first, which keeps the loop below inside both lists. Its condition
  // also stops it at the first region that differs.
  bool same = asset->countryId == static_cast<int>(model.Country) &&
              asset->regions.size() == model.StateSettingList.size();
  for (size_t i = 0; same && i < asset->regions.size(); ++i)
    same = asset->regions[i].stateId == model.StateSettingList[i].StateID &&
           asset->regions[i].key == model.StateSettingList[i].Prefab;
  if (!same) {
    if (error) *error = path + ": not the regions the catalogue lists for it";
    return std::nullopt;
  }
  return asset;
}

std::optional<std::vector<CountryCatalogue::Entry>>
CountryCatalogue::Load(const std::string& assetsRoot, std::string* error) {
  std::vector<Entry> entries;
  std::optional<std::vector<CountryModel>> index; // read once, if a country is still arriving
  for (Constants::Country c : Constants::kAllCountries) {
    const std::string path = AssetPath(assetsRoot, c);
    if (engine::AssetArriving(path)) {
      std::string why;
      // Parsed for the first arriving country and reused for later ones.
      if (!index)
        index = ParseIndex(engine::ReadAssetFile(IndexPath(assetsRoot)).value_or(""), &why);
      const CountryModel* model = nullptr;
      // The pointer refers into `index`, which lives outside the loop over countries, and the
      // entry is copied out below. If a country is listed twice, the later entry wins.
      if (index)
        for (const CountryModel& m : *index)
          if (m.Country == c) model = &m;
      if (!model) {
        if (error)
          *error = IndexPath(assetsRoot) + ": " +
                   (index ? "no entry for " + std::string(EnumName(c)) : why);
        return std::nullopt;
      }
      Entry e;
      e.model = *model;
      // Only the name and id are filled in. The regions stay empty until the shapes are read,
      // which shapesArriving tells the users of the entry.
      e.asset.country = std::string(EnumName(c));
      e.asset.countryId = static_cast<int>(c);
      e.shapesArriving = true;
      entries.push_back(std::move(e));
      continue;
    }
    std::string why;
    auto asset = LoadCountryAsset(path, &why);
    // The id check catches a well-formed file of one country stored under the name of another.
    if (!asset || asset->countryId != static_cast<int>(c) || asset->regions.empty()) {
      if (error)
        *error = path + ": " + (asset ? "not the asset of " + std::string(EnumName(c)) : why);
      return std::nullopt;
    }
    // The model must be made before the asset is moved into the entry, since it is built from the
    // asset's regions.
    CountryModel model = ToModel(*asset);
    entries.push_back({std::move(model), std::move(*asset)});
  }
  return entries;
}

void CountryCatalogue::SetColliderDetail(const ColliderDetail& detail) {
  Detail() = detail;
}

const CountryCatalogue::ColliderDetail& CountryCatalogue::GetColliderDetail() {
  return Detail();
}

// Load and ParseIndex both build their entries here, so the two sources give the same names and
// paths. Of each region only the key and stateId are read, which is why a header without shapes is
// enough. A region with stateId 12 gets the picture 12.png in its country's folder.
CountryModel CountryCatalogue::ToModel(const CountryAsset& asset) {
  CountryModel model;
  model.Country = static_cast<Constants::Country>(asset.countryId);
  const std::string name(EnumName(model.Country));
  model.Icon = "images/flags/" + name + ".png";
  model.TextPosZ = asset.textPosZ;
  for (const RegionShape& r : asset.regions) {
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
  // Countries still arriving have no geometry to build from. Their templates can be added with
  // RegisterRegionTemplates once LoadShapes has returned the shapes.
  for (const Entry& e : entries)
    if (!e.shapesArriving) RegisterRegionTemplates(scene, e.asset);
  RegisterLabelTemplate(scene);
}

void CountryCatalogue::RegisterRegionTemplates(engine::Scene& scene, const CountryAsset& asset) {
  for (const RegionShape& shape : asset.regions) {
    // Built once per region; every piece of it shares the mesh and the hull points.
    auto geometry = std::make_shared<const RegionGeometry>(BuildGeometry(shape, asset.thickness));
    // The factory captures the shared pointer by value, so the geometry lives as long as the
    // template does and the asset itself need not.
    scene.RegisterTemplate(shape.key, [geometry](engine::Scene& s, engine::Transform* parent) {
      engine::GameObject* o = s.CreateGameObject(geometry->key, parent);
      o->SetTag(std::string(Constants::TAG_MAP_PIECE));
      o->SetLayer(engine::Layers::NameToLayer(Constants::LAYER_MAP_PIECE));
      engine::Material material;
      material.color = geometry->color;
      auto* renderer = o->AddComponent<engine::MeshRenderer>(geometry->mesh, material);
      AddCollider(o, *geometry);
      auto* body = o->AddComponent<engine::Rigidbody>();
      // Leaves movement in x-y and rotation about z, so a piece stays in its plane with its front
      // face towards the camera.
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
      // The piece is handed its sibling components directly, so they have to exist before this
      // point.
      piece->rigidBody = body;
      piece->meshRenderer = renderer;
      piece->outline = geometry->outline;
      return o;
    });
  }
}

void CountryCatalogue::RegisterLabelTemplate(engine::Scene& scene) {
  scene.RegisterTemplate(MAP_PIECE_TEXT_PREFAB, [](engine::Scene& s, engine::Transform* parent) {
    engine::GameObject* o = s.CreateGameObject(MAP_PIECE_TEXT_PREFAB, parent);
    // Only the scale is set here. The label's z differs by country, and this one template serves
    // them all.
    o->transform().SetLocalScale({kLabelTemplateScale, kLabelTemplateScale, kLabelTemplateScale});
    auto* text = o->AddComponent<engine::TextMesh3D>();
    text->fontSize = kLabelFontSize;
    text->color = engine::Color(1, 1, 1, 1);
    text->outline = true;
    text->SetText("?");
    return o;
  });
}

} // namespace Zavik
