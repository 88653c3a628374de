// Loading the country assets at start-up and building every region's slab mesh: both happen
// before the first title frame, so they must take milliseconds.
//
//   BM_LoadCountryAssets    all three countries        target ≤ 50 ms
//   BM_BuildAllSlabMeshes   every region's slab mesh   target ≤ 20 ms
//   BM_ArrivedCountry       the largest country arriving late (a web page's): its file read,
//                           checked against the catalogue's entry and its piece templates
//                           registered, all in one frame at the title   target ≤ 16 ms

#include <benchmark/benchmark.h>

#include <string>

#include "Target.h"
#include "engine/assets/SlabMesh.h"
#include "engine/core/Scene.h"
#include "game/CountryAsset.h"
#include "game/CountryCatalogue.h"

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

void BM_ArrivedCountry(benchmark::State& state) {
  const std::string root = std::string(ZAVIK_SOURCE_DIR) + "/assets";
  auto china = Zavik::LoadCountryAsset(AssetPath("China"));
  if (!china) {
    state.SkipWithError("asset missing");
    return;
  }
  const Zavik::CountryModel entry = Zavik::CountryCatalogue::ToModel(*china);
  const LoopTimer timer;
  for (auto _ : state) {
    engine::Scene scene;
    auto shapes = Zavik::CountryCatalogue::LoadShapes(root, entry);
    if (!shapes)
      state.SkipWithError("shapes refused");
    else
      Zavik::CountryCatalogue::RegisterRegionTemplates(scene, *shapes);
    benchmark::DoNotOptimize(scene);
  }
  ReportTarget(state, "ms for the largest country's late arrival", timer.MeanMs(state), 16);
}
BENCHMARK(BM_ArrivedCountry)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
