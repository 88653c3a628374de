// The frame a player sees: the real game rendered offscreen at 1080×1920 (the whole frame:
// logic, physics, the 3D scene with its shadows and the UI), timed from the start of the frame
// until its image is presented. On software GL (Mesa llvmpipe; LP_NUM_THREADS=2 with two pinned
// cores stands for the weakest phone GPUs) the time is the renderer's.
//
//   BM_GameRender/title    the title screen over its demo stack
//   BM_GameRender/play     a game in Input, the piece held over a 25-piece stack of real regions
//   BM_GameRender/play_drawn  the same, the scene drawn anew every frame as while a finger drags
//                          the piece (a still scene's picture is otherwise shown again)
//   BM_GameRender/result   the result screen after that game's end
// Target: p95 ≤ 16.7 ms (60 fps), each frame timed until the GPU has finished it. The frames
// measured follow 60 frames in the scene, so that the render scale has settled on what the frame
// costs (ZAVIK_BENCH_RENDER_SCALE=full keeps it at 1 instead). Counters: triangles (drawn in the
// last frame, the shadow pass's included), render_scale (the scene's resolution, of the
// screen's), dynamic_scale (1: it follows the frame time), ui_redraws (frames whose UI changed
// and was drawn anew), process_cpu_ms (CPU time of all threads per frame: the work, whatever
// else the machine runs).
//
// ZAVIK_BENCH_SCREENSHOT=prefix writes each scene's last frame as prefix_<scene>.png.
// ZAVIK_BENCH_FRAMES=1 prints every measured frame: its time, render scale, the share of the
// screen the scene was stretched over, and whether the scene's last picture was shown again.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "BenchScene.h"
#include "GameRenderScenes.h"
#include "Target.h"
#include "engine/render/Renderer.h"

namespace {

using namespace ZavikBench;

struct Shared {
  std::unique_ptr<Game> game;
  std::unique_ptr<Stack> stack;
};
Shared g_shared;

Game& Prepare(RenderScene scene) {
  if (!g_shared.game) {
    g_shared.game = std::make_unique<Game>(engine::GraphicsMode::Offscreen);
    // A player's window chooses its render scale from the frame time; measure that renderer.
    g_shared.game->runtime->renderer().renderScale().dynamic = DynamicRenderScaleWanted();
  }
  EnterRenderScene(*g_shared.game, scene, g_shared.stack);
  return *g_shared.game;
}

void BM_GameRender(benchmark::State& state, RenderScene scene, const char* name) {
  Game& g = Prepare(scene);
  std::vector<double> ms;
  const std::clock_t cpu0 = std::clock();
  double cpu = 0, finish = 0, present = 0;
  int redraws = 0, shadowRedraws = 0;
  const bool trace = std::getenv("ZAVIK_BENCH_FRAMES") != nullptr;
  for (auto _ : state) {
    if (scene == RenderScene::PlayDrawn) g.runtime->renderer().RedrawNextFrame();
    const auto t0 = Clock::now();
    g.runtime->RunFrame();
    g.runtime->renderer().WaitForGpu();
    const double s = Seconds(t0, Clock::now());
    cpu += g.runtime->renderer().stats().cpuMs;
    finish += g.runtime->renderer().stats().finishMs;
    present += g.runtime->renderer().stats().presentMs;
    redraws += g.runtime->renderer().stats().uiRedrawn;
    shadowRedraws += g.runtime->renderer().stats().shadowRedrawn;
    ms.push_back(s * 1e3);
    if (trace) {
      const engine::RenderStats& st = g.runtime->renderer().stats();
      std::printf("frame %s %3zu %6.2f ms render_cpu %5.2f gpu_wait %5.2f scale %.4f cover %.3f "
                  "kept %d shadow %d ui %d dc %d tri %d\n",
                  name, ms.size() - 1, s * 1e3, st.cpuMs, st.finishMs, st.renderScale,
                  st.sceneCover, int(st.sceneKept), int(st.shadowRedrawn), int(st.uiRedrawn),
                  st.drawCalls, st.triangles);
    }
    state.SetIterationTime(s);
  }
  // CPU time of every thread (the game's and the rasteriser's) per frame: the work, which
  // does not depend on what else the machine runs.
  state.counters["process_cpu_ms"] =
      1e3 * double(std::clock() - cpu0) / CLOCKS_PER_SEC / double(std::max<size_t>(1, ms.size()));
  const FrameQuantiles q = QuantilesOf(ms);
  state.counters["p50_ms"] = q.p50;
  state.counters["p95_ms"] = q.p95;
  state.counters["max_ms"] = q.max;
  state.counters["draw_calls"] = g.runtime->renderer().stats().drawCalls;
  state.counters["triangles"] = g.runtime->renderer().stats().triangles;
  const double n = double(std::max<size_t>(1, ms.size()));
  state.counters["render_cpu_ms"] = cpu / n;
  state.counters["gpu_wait_ms"] = finish / n;
  state.counters["present_ms"] = present / n;
  // Frames whose UI was drawn anew (it changed); the others reuse its picture.
  state.counters["ui_redraws"] = redraws;
  // Frames whose shadow map was drawn anew (a caster moved); the others reuse it.
  state.counters["shadow_redraws"] = shadowRedraws;
  state.counters["render_scale"] = g.runtime->renderer().stats().renderScale;
  state.counters["dynamic_scale"] = g.runtime->renderer().renderScale().dynamic ? 1 : 0;
  const StackShape shape = ShapeOf(g_shared.stack.get());
  state.counters["pieces"] = shape.pieces;
  state.counters["stack_top"] = shape.top;
  state.counters["stack_height_sum"] = shape.heightSum;
  ReportTarget(state, "p95 ms per rendered frame", q.p95, kFrameBudgetMs);
  if (const char* shot = std::getenv("ZAVIK_BENCH_SCREENSHOT"))
    g.runtime->renderer().SaveScreenshot(std::string(shot) + "_" + name + ".png");
}

} // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  for (auto [scene, name] : kRenderScenes)
    benchmark::RegisterBenchmark((std::string("BM_GameRender/") + name).c_str(), BM_GameRender,
                                 scene, name)
        ->UseManualTime()
        ->Iterations(kRenderFramesTimed)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_shared.stack.reset();
  g_shared.game.reset();
  return 0;
}
