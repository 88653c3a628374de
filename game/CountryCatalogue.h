#pragma once
// CountryCatalogue: the countries' catalogue entries, read from the
// country assets, and the object templates of their region pieces and of the
// pieces' name label.
//
// A piece template follows the asset's conventions: outline in local x-y,
// origin at the outline's centroid, slab from z = -thickness/2 to
// +thickness/2 with the +z face towards the camera. The label sits at the
// asset's text z, just in front of that face.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/CountryAsset.h"
#include "game/CountryModel.h"

namespace engine {
class Scene;
}

namespace Zavik {

class CountryCatalogue {
public:
  /// Name of the label template.
  static constexpr const char* MAP_PIECE_TEXT_PREFAB = "MapPieceText";

  /// How finely a piece's collider follows its outline. The default keeps the asset's convex
  /// parts as they are; coarser settings trade fit for step cost on slow devices and let the
  /// cost of each be measured. Process-wide; applies to templates registered afterwards.
  struct ColliderDetail {
    /// One convex hull of the whole outline instead of the convex parts.
    bool singleHull = false;
    /// 0: every part; otherwise parts are merged into their joint hull, the pair whose merge
    /// adds the least area first, until at most this many remain.
    int maxParts = 0;
    /// 0: every corner; otherwise each convex polygon (a part or the single hull) drops the
    /// corners that cut off the least area until at most this many remain (at least 3).
    int maxPointsPerPart = 0;
  };
  static void SetColliderDetail(const ColliderDetail& detail);
  static const ColliderDetail& GetColliderDetail();

  /// One country: its catalogue entry and the geometry its templates are built from.
  struct Entry {
    CountryModel model;
    CountryAsset asset;
    /// The country's file is still on its way (a page brings most countries after its first
    /// frame): `model` comes from the index, `asset` has no regions and no template is made.
    bool shapesArriving = false;
  };

  /// The file of `country`'s shapes under `assetsRoot`: countries/<Country>.json.
  static std::string AssetPath(const std::string& assetsRoot, Constants::Country country);
  /// The file of every country's entry without its shapes: countries/index.json.
  static std::string IndexPath(const std::string& assetsRoot);

  /// Reads countries/<Country>.json under `assetsRoot` for every country, in value order. A
  /// file still arriving (engine::AssetArriving) is taken from the index instead, marked
  /// `shapesArriving`. Nothing (and the reason in `error`) when an asset or the index entry
  /// that stands for it is missing or broken.
  static std::optional<std::vector<Entry>> Load(const std::string& assetsRoot,
                                                std::string* error = nullptr);
  /// Every country's catalogue entry from the index's text, by country value; nothing (and
  /// the reason) when it is malformed or an entry has no regions.
  static std::optional<std::vector<CountryModel>> ParseIndex(std::string_view text,
                                                             std::string* error = nullptr);
  /// The arrived shapes of the country `model` stands for, read from its file: nothing (and
  /// the reason) while the file is not there, or when it is broken or does not hold the
  /// regions the entry lists (same keys in the same StateID order).
  static std::optional<CountryAsset> LoadShapes(const std::string& assetsRoot,
                                                const CountryModel& model,
                                                std::string* error = nullptr);
  /// The catalogue entry of one asset: Prefab = the region key, Sprite = its picture.
  static CountryModel ToModel(const CountryAsset& asset);
  /// Registers every region's piece template (named by its key) and the label template.
  static void RegisterTemplates(engine::Scene& scene, const std::vector<Entry>& entries);
  /// Registers the piece templates of one country.
  static void RegisterRegionTemplates(engine::Scene& scene, const CountryAsset& asset);
  static void RegisterLabelTemplate(engine::Scene& scene);
};

} // namespace Zavik
