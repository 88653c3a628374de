/*
 * Turns the ground list in grounds.json into scene templates in two steps. Load parses the text
 * and has Read check each entry through the small helpers, which return false and put the reason
 * in `why`; the first failure rejects the whole list. RegisterTemplates then takes the specs,
 * builds one mesh for each and registers a builder that makes the ground object on request. Value
 * ranges are checked only in the first step, so specs from elsewhere must already keep them.
 */
#include "game/GroundCatalogue.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/assets/JsonDocument.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/AssetFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/Constants.h"
#include "game/Ground.h"
#include "game/GroundMesh.h"

namespace Zavik {

namespace {
// "#RRGGBB" exactly: six hex digits, nothing before, after or in between (no sign, space or
// "0x" that a general number parser would let through).
std::optional<engine::Color> ParseColor(std::string_view hex) {
  if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
  // Each digit shifts the earlier ones up four bits: "#1A2b3C" gives 0x1, 0x1A, 0x1A2 and so on up
  // to 0x1A2B3C. The length check holds it to 24 bits.
  uint32_t rgb = 0;
  for (char c : hex.substr(1)) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    rgb = rgb << 4 | static_cast<uint32_t>(digit);
  }
  return engine::Color::Hex(rgb);
}

// On failure `out` keeps its former colour and `why` names the member.
bool Colour(engine::JsonValue v, const char* name, engine::Color& out, std::string& why) {
  const std::optional<engine::Color> c = ParseColor(v.asString());
  if (!c) why = std::string("'") + name + "' is not a #RRGGBB colour";
  out = c.value_or(out);
  return c.has_value();
}

// A number the ground can be built with: finite as a float, and positive (sizes) or not
// negative.
bool InRange(engine::JsonValue v, const char* name, bool positive, std::string& why) {
  const double d = v.asDouble();
  // The upper bound comes first because Read narrows the value to float: 1e39 is refused here, and
  // NaN fails the comparison too. Zero passes for friction but not for a width.
  if (std::fabs(d) <= std::numeric_limits<float>::max() && (positive ? d > 0 : d >= 0)) return true;
  why = std::string("'") + name + (positive ? "' is not a positive size" : "' is negative");
  return false;
}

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
  // An absent member leaves `out` untouched, so the caller must pass an empty value and supply the
  // default when reading it. One present with another type is still an error.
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
  // Evaluation stops at the first failure, so `why` describes the earliest bad member in this
  // order. Past this point the types are settled and only values remain to be checked.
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
  // The upper limit keeps the cast to int below exact: 2147483647 passes, 2147483648 is refused.
  if (!id.isInteger() || id.asInt(-1) < 0 || id.asInt() > std::numeric_limits<int>::max()) {
    why = "'id' is not a whole number within 0..2^31-1";
    return false;
  }
  // The optional numbers are tested only when present; an absent one gets its default further
  // down.
  if (!InRange(width, "width", true, why) || !InRange(height, "height", true, why) ||
      !InRange(depth, "depth", true, why) ||
      (friction.isNumber() && !InRange(friction, "friction", false, why)) ||
      (restitution.isNumber() && !InRange(restitution, "restitution", false, why)))
    return false;
  // Writing to `g` starts here, so a bad later colour leaves it partly filled; Load drops the spec
  // in that case.
  if (!Colour(top, "colorTop", g.colorTop, why) || !Colour(side, "colorSide", g.colorSide, why) ||
      !Colour(edge, "colorEdge", g.colorEdge, why))
    return false;
  g.id = static_cast<int>(id.asInt());
  g.name = std::string(name.asString());
  g.style = std::string(style.asString(""));
  g.width = static_cast<float>(width.asDouble());
  g.height = static_cast<float>(height.asDouble());
  g.depth = static_cast<float>(depth.asDouble());
  // Without these members a ground gets friction 0.8 and no bounce.
  g.friction = static_cast<float>(friction.asDouble(0.8f));
  g.restitution = static_cast<float>(restitution.asDouble(0.0f));
  return true;
}

} // namespace

// Gives either every ground of the file, at least one, or nothing with the path and reason in
// `error`, which may be null.
std::optional<std::vector<GroundCatalogue::GroundSpec>>
GroundCatalogue::Load(const std::string& assetsRoot, std::string* error) {
  const std::string path = assetsRoot + "/grounds.json";
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  std::optional<std::string> text = engine::ReadAssetFile(path);
  if (!text) return fail("cannot be opened");
  engine::JsonDocument doc = engine::JsonDocument::Parse(*text);
  if (!doc.ok()) return fail(doc.error());
  engine::JsonValue grounds = doc.root()["grounds"];
  if (!grounds.isArray()) return fail("'grounds' is not a list");
  std::vector<GroundSpec> out;
  for (engine::JsonValue j : grounds) {
    GroundSpec g;
    std::string why;
    // Every earlier entry was stored, so the size is the zero-based index of the failing one: a
    // bad third entry reads "ground 2".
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
    std::shared_ptr<engine::Mesh> mesh = GroundMesh::Build(g).ToMesh();
    // The builder holds its own copy of the spec, so it doesn't depend on the caller's list, and
    // shares the one mesh among all the objects it makes.
    scene.RegisterTemplate(g.name, [g, mesh](engine::Scene& s, engine::Transform* parent) {
      engine::GameObject* o = s.CreateGameObject(g.name, parent);
      o->SetTag(std::string(Constants::TAG_GROUND));
      engine::Material material;
      // A low edge light for all: a bright rim would melt a pale ground into the sky.
      material.rim = 0.25f;
      auto* renderer = o->AddComponent<engine::MeshRenderer>(mesh, material);
      renderer->castShadows = false;
      auto* box = o->AddComponent<engine::BoxCollider>();
      // Half a height down puts the box's top face at the object's origin: a height of 2 spans y
      // from -2 to 0, whatever the ground's thickness.
      box->SetCenter({0, -g.height * 0.5f, 0});
      box->SetSize({g.width, g.height, g.depth});
      box->SetFriction(g.friction);
      box->SetBounciness(g.restitution);
      o->AddComponent<Ground>();
      return o;
    });
    // Names follow the order of `grounds`, so the same index finds both a spec and its template.
    names.push_back(g.name);
  }
  return names;
}

} // namespace Zavik
