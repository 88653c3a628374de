// SaveList / LoadList of 4 and 64 elements, on the in-memory store (the encoding alone) and on
// the SQLite store (what the game pays).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "Target.h"
#include "data/SaveDataExtension.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using Zavik::Common::List;

// Consecutive five-digit values: n = 4 gives 10001 to 10004. BM_SaveList overwrites element 0, so
// n must be at least 1.
List<int32_t> Make(int n) {
  List<int32_t> l;
  for (int i = 0; i < n; ++i) l.Add(10001 + i);
  return l;
}

// The process id keeps simultaneous runs apart, and the path is the same on every call within a
// run, so opening and removing agree on it.
std::filesystem::path BenchFile() {
  return std::filesystem::temp_directory_path() /
         ("zavik-bench-savelist-" + std::to_string(getpid())) / "prefs.db";
}

// Puts a new store behind PlayerPrefs. For SQLite the whole folder is removed first, so no
// database from an earlier benchmark is reopened.
void Install(bool sqlite) {
  if (!sqlite) {
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
    return;
  }
  std::filesystem::remove_all(BenchFile().parent_path());
  engine::PlayerPrefs::SetStore(
      std::shared_ptr<engine::IPreferenceStore>(engine::PreferenceStore::Open(BenchFile())));
}

void BM_SaveList(benchmark::State& state) {
  Install(state.range(1) != 0);
  List<int32_t> list = Make(int(state.range(0)));
  int32_t v = 0;
  const ZavikBench::LoopTimer timer;
  for (auto _ : state) {
    list.Set(0, ++v); // a different text each time, as in the game
    SaveDataExtension::SaveList("Zukan", list);
  }
  // The limit depends on the store alone: 4 and 64 elements are held to the same figure.
  ZavikBench::ReportTarget(state, "us per save", timer.MeanMs(state) * 1e3,
                           state.range(1) ? 200 : 10);
  engine::PlayerPrefs::SetStore(nullptr);
}

void BM_LoadList(benchmark::State& state) {
  Install(state.range(1) != 0);
  // Saved once before the loop, so every timed load reads the same list.
  SaveDataExtension::SaveList("Zukan", Make(int(state.range(0))));
  const ZavikBench::LoopTimer timer;
  for (auto _ : state) benchmark::DoNotOptimize(SaveDataExtension::LoadList("Zukan"));
  ZavikBench::ReportTarget(state, "us per load", timer.MeanMs(state) * 1e3,
                           state.range(1) ? 50 : 5);
  // The store is detached before its folder is deleted. For the memory store there may be no
  // folder, which remove_all accepts.
  engine::PlayerPrefs::SetStore(nullptr);
  std::filesystem::remove_all(BenchFile().parent_path());
}

} // namespace

// Args: element count, store (0 = memory, 1 = SQLite).
BENCHMARK(BM_SaveList)
    ->ArgNames({"n", "sqlite"})
    ->Args({4, 0})
    ->Args({64, 0})
    ->Args({4, 1})
    ->Args({64, 1});
BENCHMARK(BM_LoadList)
    ->ArgNames({"n", "sqlite"})
    ->Args({4, 0})
    ->Args({64, 0})
    ->Args({4, 1})
    ->Args({64, 1});
BENCHMARK_MAIN();
