// Start-up time to the first title frame: Runtime::Create, AssembleScene and the first
// RunFrame, headless and offscreen (a real GL context through SDL's offscreen driver).
//
//   BM_Startup/headless    BM_Startup/offscreen
// Counters split the time into create_ms, assemble_ms and first_frame_ms (means).
// Targets: headless ≤ 500 ms, offscreen (context and font atlas included) ≤ 1500 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchScene.h"
#include "Target.h"

namespace {

using namespace ZavikBench;

void BM_Startup(benchmark::State& state, engine::GraphicsMode mode) {
  double create = 0, assemble = 0, first = 0;
  for (auto _ : state) {
    const Zavik::TestSupport::TempFolder dir = FreshDataDir("startup");
    const auto t0 = Clock::now();
    auto runtime = engine::Runtime::Create(BenchOptions(mode, dir.string()));
    if (!runtime) {
      state.SkipWithError("no graphics device for this mode");
      return;
    }
    const auto t1 = Clock::now();
    std::string error;
    auto scene = Zavik::App::AssembleScene(*runtime, &error);
    if (!scene) {
      state.SkipWithError(error.c_str());
      return;
    }
    const auto t2 = Clock::now();
    runtime->RunFrame();
    const auto t3 = Clock::now();
    state.SetIterationTime(Seconds(t0, t3));
    create += Seconds(t0, t1);
    assemble += Seconds(t1, t2);
    first += Seconds(t2, t3);
    if (scene->world.gameManager->CurrentStateId() != int(States::Title))
      state.SkipWithError("the first frame is not the title");
    runtime->Shutdown();
    scene.reset();
    runtime.reset();
  }
  const double n = double(state.iterations());
  state.counters["create_ms"] = create / n * 1e3;
  state.counters["assemble_ms"] = assemble / n * 1e3;
  state.counters["first_frame_ms"] = first / n * 1e3;
  ReportTarget(state, "ms to the first title frame", (create + assemble + first) / n * 1e3,
               mode == engine::GraphicsMode::Headless ? 500 : 1500);
}

} // namespace

int main(int argc, char** argv) {
  // The offscreen run needs SDL's offscreen video driver (no display on a build machine).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  benchmark::RegisterBenchmark("BM_Startup/headless", BM_Startup, engine::GraphicsMode::Headless)
      ->UseManualTime()
      ->Iterations(10)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Startup/offscreen", BM_Startup, engine::GraphicsMode::Offscreen)
      ->UseManualTime()
      ->Iterations(10)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
