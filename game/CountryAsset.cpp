/*
 * Turns the text of a country file into a checked CountryAsset, or into a short reason why it
 * cannot be used. Control runs from LoadCountryAsset through ParseCountryAsset to ParseAsset,
 * which calls ParseRegion for each entry. The small readers throw at the first value that breaks a
 * rule, and ParseCountryAsset turns that into the error text, so a caller never receives a
 * half-filled asset. No state is kept between calls.
 */
#include "game/CountryAsset.h"

#include <cmath>
#include <limits>

#include "engine/assets/JsonDocument.h"
#include "engine/platform/AssetFile.h"

namespace Zavik {
namespace {

using engine::Color;
using engine::JsonValue;
using engine::Vec2;

// Carries the first broken rule up to ParseCountryAsset. It does not derive from std::exception,
// so it needs a catch clause of its own there.
struct Fail {
  std::string what;
};

JsonValue Need(JsonValue obj, const char* name) {
  if (!obj.isObject()) throw Fail{"not an object where '" + std::string(name) + "' is expected"};
  if (!obj.contains(name)) throw Fail{std::string("missing field '") + name + "'"};
  return obj[name];
}

// The range test is written negated because NaN compares false with everything, so NaN fails it
// just as infinity and 1e39 do.
float Num(JsonValue v, const char* what) {
  if (!v.isNumber()) throw Fail{std::string(what) + " is not a number"};
  double d = v.asDouble();
  // Finite as a double is not enough: the value is kept as a float.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    throw Fail{std::string(what) + " is not a finite float"};
  return static_cast<float>(d);
}

std::string Str(JsonValue v, const char* what) {
  if (!v.isString()) throw Fail{std::string(what) + " is not a string"};
  return std::string(v.asString());
}

// The list is flat, x0, y0, x1, y1 and so on: 6 numbers make a triangle, 7 fail as odd and 4 as
// too short.
std::vector<Vec2> Points(JsonValue v, const char* what) {
  if (!v.isArray() || v.size() % 2 != 0 || v.size() < 6)
    throw Fail{std::string(what) + " is not a list of at least 3 points"};
  std::vector<Vec2> pts;
  pts.reserve(v.size() / 2);
  for (size_t i = 0; i < v.size(); i += 2) pts.emplace_back(Num(v[i], what), Num(v[i + 1], what));
  return pts;
}

RegionShape ParseRegion(JsonValue r, size_t index) {
  RegionShape s;
  JsonValue id = Need(r, "stateId");
  // The id must equal the position in the array, so regions[i].stateId == i holds for every asset
  // that parses.
  if (!id.isInteger() || id.asInt() != static_cast<int64_t>(index))
    throw Fail{"stateId out of order"};
  s.stateId = static_cast<int>(index);
  s.key = Str(Need(r, "key"), "key");
  if (s.key.empty()) throw Fail{"empty key"};
  for (char c : s.key)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
      throw Fail{"key is not ASCII letters and digits: " + s.key};
  // Optional: without the field the code stays empty, but a value that is not a string still
  // fails.
  if (r.contains("code")) s.code = Str(r["code"], "code");
  JsonValue names = Need(r, "names");
  s.nameEn = Str(Need(names, "en"), "names.en");
  s.nameJa = Str(Need(names, "ja"), "names.ja");
  s.nameZh = Str(Need(names, "zh"), "names.zh");
  // The full names are the defaults. A "short" object has to give all three languages, since Need
  // throws for one that is absent.
  s.shortEn = s.nameEn, s.shortJa = s.nameJa, s.shortZh = s.nameZh;
  if (r.contains("short")) {
    JsonValue shorts = r["short"];
    s.shortEn = Str(Need(shorts, "en"), "short.en");
    s.shortJa = Str(Need(shorts, "ja"), "short.ja");
    s.shortZh = Str(Need(shorts, "zh"), "short.zh");
  }
  JsonValue col = Need(r, "color");
  if (!col.isArray() || col.size() != 4) throw Fail{"color is not RGBA"};
  s.color =
      Color(Num(col[0], "color"), Num(col[1], "color"), Num(col[2], "color"), Num(col[3], "color"));
  s.area = Num(Need(r, "area"), "area");
  s.size = Num(Need(r, "size"), "size");
  s.areaKm2 = Num(Need(r, "areaKm2"), "areaKm2");
  JsonValue ext = Need(r, "extent");
  if (!ext.isArray() || ext.size() != 2) throw Fail{"extent is not a pair"};
  s.extent = Vec2(Num(ext[0], "extent"), Num(ext[1], "extent"));

  JsonValue rings = Need(r, "rings");
  if (!rings.isArray() || rings.empty()) throw Fail{"no rings"};
  for (JsonValue ring : rings) {
    s.rings.push_back(Points(ring, "ring"));
    // Appending in ring order fixes the index space: after a ring of 5 points, a second ring of 4
    // holds indices 5 to 8.
    s.vertices.insert(s.vertices.end(), s.rings.back().begin(), s.rings.back().end());
  }
  JsonValue tris = Need(r, "triangles");
  if (!tris.isArray() || tris.empty() || tris.size() % 3 != 0)
    throw Fail{"triangles is not a list of index triples"};
  s.triangles.reserve(tris.size());
  for (JsonValue t : tris) {
    // Compared with the complete vertex list, so this loop has to come after the one over the
    // rings.
    if (!t.isUnsigned() || t.asUint() >= s.vertices.size())
      throw Fail{"triangle index out of range"};
    s.triangles.push_back(static_cast<uint32_t>(t.asUint()));
  }
  JsonValue parts = Need(r, "parts");
  if (!parts.isArray() || parts.empty()) throw Fail{"no convex parts"};
  for (JsonValue p : parts) s.convexParts.push_back(Points(p, "part"));
  if (!(s.area > 0) || !(s.size > 0)) throw Fail{"non-positive area or size"};
  return s;
}

CountryAsset ParseAsset(JsonValue doc) {
  if (!doc.isObject()) throw Fail{"not a JSON object"};
  if (Str(Need(doc, "format"), "format") != "zavik-country") throw Fail{"not a zavik-country file"};
  JsonValue ver = Need(doc, "version");
  if (!ver.isInteger() || static_cast<int>(ver.asInt()) != 1) throw Fail{"unsupported version"};
  CountryAsset a;
  a.country = Str(Need(doc, "country"), "country");
  JsonValue cid = Need(doc, "countryId");
  if (!cid.isInteger()) throw Fail{"countryId is not an integer"};
  a.countryId = static_cast<int>(cid.asInt());
  a.thickness = Num(Need(doc, "thickness"), "thickness");
  a.textPosZ = Num(Need(doc, "textPosZ"), "textPosZ");
  if (!(a.thickness > 0)) throw Fail{"non-positive thickness"};
  JsonValue regions = Need(doc, "regions");
  if (!regions.isArray() || regions.empty()) throw Fail{"no regions"};
  a.regions.reserve(regions.size());
  for (size_t i = 0; i < regions.size(); ++i) {
    try {
      a.regions.push_back(ParseRegion(regions[i], i));
    } catch (const Fail& f) {
      // Rethrown with the position, so an empty key in the fourth region reads "region 3: empty
      // key".
      throw Fail{"region " + std::to_string(i) + ": " + f.what};
    }
  }
  return a;
}

} // namespace

// Shoelace sum, with the modulo joining the last point to the first. The unit square (0,0), (1,0),
// (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2 and gives 1; in reverse order it gives -1, and an empty ring
// gives 0.
double RingArea(const std::vector<Vec2>& ring) {
  double a = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const Vec2& p = ring[i];
    const Vec2& q = ring[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return a / 2;
}

std::optional<CountryAsset> ParseCountryAsset(std::string_view text, std::string* error) {
  engine::JsonDocument doc = engine::JsonDocument::Parse(text);
  if (!doc.ok()) {
    if (error) *error = "malformed JSON";
    return std::nullopt;
  }
  try {
    return ParseAsset(doc.root());
  } catch (const Fail& f) {
    if (error) *error = f.what;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

std::optional<CountryAsset> LoadCountryAsset(const std::string& path, std::string* error) {
  std::optional<std::string> text = engine::ReadAssetFile(path);
  if (!text) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  return ParseCountryAsset(*text, error);
}

} // namespace Zavik
