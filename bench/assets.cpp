// Loading the country assets at start-up and building every region's slab mesh: both happen
// before the first title frame, so they must take milliseconds.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/SlabMesh.h"
#include "game/CountryAsset.h"

namespace {
const char* kCountries[] = {"USA", "Japan", "China"};

std::string AssetPath(const char* country) {
  return std::string(ZAVIK_SOURCE_DIR) + "/assets/countries/" + country + ".json";
}

void BM_LoadCountryAssets(benchmark::State& state) {
  for (auto _ : state)
    for (const char* c : kCountries) {
      auto a = Zavik::LoadCountryAsset(AssetPath(c));
      if (!a) state.SkipWithError("asset missing");
      benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_LoadCountryAssets)->Unit(benchmark::kMillisecond);

void BM_BuildAllSlabMeshes(benchmark::State& state) {
  std::vector<Zavik::CountryAsset> assets;
  for (const char* c : kCountries)
    if (auto a = Zavik::LoadCountryAsset(AssetPath(c))) assets.push_back(std::move(*a));
  for (auto _ : state)
    for (const auto& a : assets)
      for (const auto& r : a.regions)
        benchmark::DoNotOptimize(engine::BuildSlabMesh(r.outline(), a.thickness));
}
BENCHMARK(BM_BuildAllSlabMeshes)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
