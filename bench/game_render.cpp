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
// costs. Counters: triangles (drawn in the last frame, the shadow pass's included), render_scale
// (the scene's resolution, of the screen's), ui_redraws (frames whose UI changed and was drawn
// anew), process_cpu_ms (CPU time of all threads per frame: the work, whatever else the machine
// runs).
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
#include "Target.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace ZavikBench;

enum class Scene { Title, Play, PlayDrawn, Result };

struct Shared {
  std::unique_ptr<Game> game;
  std::unique_ptr<Stack> stack;
};
Shared g_shared;

Game& Prepare(Scene scene) {
  if (!g_shared.game) {
    g_shared.game = std::make_unique<Game>(engine::GraphicsMode::Offscreen);
    // A player's window chooses its render scale from the frame time; measure that renderer.
    g_shared.game->runtime->renderer().renderScale().dynamic = true;
  }
  Game& g = *g_shared.game;
  switch (scene) {
  case Scene::Title:
    g.Frames(60);
    break;
  case Scene::Play: {
    // The start button pressed as a finger does, so that the screens change as in play.
    const engine::Vec2 at =
        g.scene->screens.startButton->GetComponent<engine::RectTransform>()->ScreenRect().center();
    engine::PointerInput::Inject(engine::PointerPhase::Down, at);
    engine::PointerInput::Inject(engine::PointerPhase::Up, at);
    if (!g.RunUntil([&] { return g.State() == int(States::Input); }, 240)) std::abort();
    g_shared.stack = std::make_unique<Stack>(g);
    g_shared.stack->GrowTo(25);
    g.RunUntil([&] { return g.State() == int(States::Input); }, 600);
    g_shared.stack->HoldAboveTop();
    g.Frames(60);
    break;
  }
  case Scene::PlayDrawn:
    break;
  case Scene::Result:
    g.w().gameManager->ChangeState(States::GameOver);
    g.Frames(240);
    break;
  }
  return g;
}

void BM_GameRender(benchmark::State& state, Scene scene, const char* name) {
  Game& g = Prepare(scene);
  std::vector<double> ms;
  const std::clock_t cpu0 = std::clock();
  double cpu = 0, finish = 0, present = 0;
  int redraws = 0, shadowRedraws = 0;
  const bool trace = std::getenv("ZAVIK_BENCH_FRAMES") != nullptr;
  for (auto _ : state) {
    if (scene == Scene::PlayDrawn) g.runtime->renderer().RedrawNextFrame();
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
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, size_t(q * (ms.size() - 1) + 0.5))];
  };
  state.counters["p50_ms"] = at(0.5);
  state.counters["p95_ms"] = at(0.95);
  state.counters["max_ms"] = at(1.0);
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
  state.counters["pieces"] = g_shared.stack ? g_shared.stack->size() : 0;
  ReportTarget(state, "p95 ms per rendered frame", at(0.95), kFrameBudgetMs);
  if (const char* shot = std::getenv("ZAVIK_BENCH_SCREENSHOT"))
    g.runtime->renderer().SaveScreenshot(std::string(shot) + "_" + name + ".png");
}

} // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  const std::pair<Scene, const char*> scenes[] = {{Scene::Title, "title"},
                                                  {Scene::Play, "play"},
                                                  {Scene::PlayDrawn, "play_drawn"},
                                                  {Scene::Result, "result"}};
  for (auto [scene, name] : scenes)
    benchmark::RegisterBenchmark((std::string("BM_GameRender/") + name).c_str(), BM_GameRender,
                                 scene, name)
        ->UseManualTime()
        ->Iterations(120)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_shared.stack.reset();
  g_shared.game.reset();
  return 0;
}
