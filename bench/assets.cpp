// Loading the country assets at start-up and building every region's slab mesh: both happen
// before the first title frame, so they must take milliseconds.
//
//   BM_LoadCountryAssets    all three countries        target ≤ 50 ms
//   BM_BuildAllSlabMeshes   every region's slab mesh   target ≤ 20 ms

#include <benchmark/benchmark.h>

#include <string>

#include "Target.h"
#include "engine/assets/SlabMesh.h"
#include "game/CountryAsset.h"

namespace {
using ZavikBench::LoopTimer;
using ZavikBench::ReportTarget;
const char* kCountries[] = {"USA",    "Japan",     "China",      "Germany",   "Canada", "Brazil",
                            "Mexico", "Australia", "SouthKorea", "Argentina", "Poland", "Austria"};

std::string AssetPath(const char* country) {
  return std::string(ZAVIK_SOURCE_DIR) + "/assets/countries/" + country + ".json";
}

void BM_LoadCountryAssets(benchmark::State& state) {
  const LoopTimer timer;
  for (auto _ : state)
    for (const char* c : kCountries) {
      auto a = Zavik::LoadCountryAsset(AssetPath(c));
      if (!a) state.SkipWithError("asset missing");
      benchmark::DoNotOptimize(a);
    }
  ReportTarget(state, "ms per load of all countries", timer.MeanMs(state), 50);
}
BENCHMARK(BM_LoadCountryAssets)->Unit(benchmark::kMillisecond);

void BM_BuildAllSlabMeshes(benchmark::State& state) {
  std::vector<Zavik::CountryAsset> assets;
  for (const char* c : kCountries)
    if (auto a = Zavik::LoadCountryAsset(AssetPath(c))) assets.push_back(std::move(*a));
  const LoopTimer timer;
  for (auto _ : state)
    for (const auto& a : assets)
      for (const auto& r : a.regions)
        benchmark::DoNotOptimize(engine::BuildSlabMesh(r.outline(), a.thickness));
  ReportTarget(state, "ms for all slab meshes", timer.MeanMs(state), 20);
}
BENCHMARK(BM_BuildAllSlabMeshes)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
