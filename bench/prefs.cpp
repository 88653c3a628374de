// Preference set latency on the real SQLite store: each SetInt timed on its own, reported as
// median and 99th percentile in microseconds, for both sync levels.
//
//   BM_SetInt/full:0   the store's default (NORMAL)   target: p99 ≤ 1000 µs (6% of a frame)
//   BM_SetInt/full:1   FULL, for comparison            target: p99 ≤ 20000 µs
//   BM_GetInt                                         target: ≤ 10 µs

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "Target.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

void BM_SetInt(benchmark::State& state) {
  const auto sync = state.range(0) ? engine::PrefsSync::Full : engine::PrefsSync::Normal;
  const auto dir =
      std::filesystem::temp_directory_path() / ("zavik-bench-prefs-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  auto store = engine::PreferenceStore::Open(dir / "prefs.db", sync);
  std::vector<double> us;
  int32_t v = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    store->SetInt("coin", ++v);
    us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["p99_us"] = p99;
  ZavikBench::ReportTarget(state, "p99 us per set", p99, state.range(0) ? 20000 : 1000);
  store.reset();
  std::filesystem::remove_all(dir);
}

void BM_GetInt(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zavik-bench-prefs-get-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  auto store = engine::PreferenceStore::Open(dir / "prefs.db");
  store->SetInt("coin", 5);
  const ZavikBench::LoopTimer timer;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("coin"));
  ZavikBench::ReportTarget(state, "us per get", timer.MeanMs(state) * 1e3, 10);
  store.reset();
  std::filesystem::remove_all(dir);
}

} // namespace

// Arg: 0 = synchronous NORMAL (the store's default), 1 = FULL.
BENCHMARK(BM_SetInt)->ArgName("full")->Arg(0)->Arg(1)->Iterations(3000)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
