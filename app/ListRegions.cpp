/*
 * Loads one country's JSON catalogue from the assets folder and writes its regions to stdout; a
 * failed load writes only to stderr and returns 1, so redirected output never holds an error
 * message.
 */
#include "app/ListRegions.h"

#include <cstdio>

#include "engine/render/AssetPaths.h"
#include "game/CountryAsset.h"

namespace Zavik::App {

int ListRegions(const std::string& country) {
  std::string error;
  auto asset =
      LoadCountryAsset(engine::AssetPaths::Resolve("countries/" + country + ".json"), &error);
  if (!asset) {
    std::fprintf(stderr, "zavik: cannot read the %s catalogue: %s\n", country.c_str(),
                 error.c_str());
    return 1;
  }
  for (const auto& r : asset->regions)
    std::printf("%d\t%s\t%s\t%s\t%s\n", r.stateId, r.key.c_str(), r.nameEn.c_str(),
                r.nameJa.c_str(), r.nameZh.c_str());
  return 0;
}

} // namespace Zavik::App
