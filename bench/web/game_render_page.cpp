// The rendered-frame benchmark in a browser page (build-web/bench/, loaded by
// scripts/web/frameratio.js): the same game, scenes and stack as bench_game_render (title, play
// over the 25-piece stack, result), built by the same code and stepped by the same fixed clock,
// drawn on the page's canvas. Each timed frame is one display frame of the browser's, timed from
// its start until the GPU has finished it (a read of one pixel: WebGL's finish only flushes in
// Chromium), as the native benchmark times its frames; the time between the starts of two frames is
// kept as well (it includes what the browser does in between: compositing the canvas). When every
// scene is timed the page prints one line, "frame bench: " and a JSON object, and stops its frames.
//
// --dynamic-scale (the page's ?scale=dynamic) lets the render scale follow the frame time, as a
// player's page does; without it the scene is drawn at the full resolution.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "GameRenderScenes.h"
#include "engine/app/BrowserLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"

namespace {

using namespace ZavikBench;

/// The page's run: one scene after the other, entered, then timed frame by frame.
class RenderPage {
public:
  explicit RenderPage(bool dynamicScale) {
    game_ = std::make_unique<Game>(engine::GraphicsMode::Windowed);
    game_->runtime->renderer().renderScale().dynamic = dynamicScale;
  }

  /// One display frame: enters the next scene, or times one of its frames. False when done.
  bool Frame() {
    if (scene_ >= std::size(kRenderScenes)) return false;
    if (!entered_) {
      // Entering runs its frames back to back, in this one display frame.
      EnterRenderScene(*game_, kRenderScenes[scene_].scene, stack_);
      entered_ = true;
      ms_.clear();
      intervals_.clear();
      return true;
    }
    const auto t0 = Clock::now();
    if (!ms_.empty()) intervals_.push_back(1e3 * Seconds(lastStart_, t0));
    lastStart_ = t0;
    if (kRenderScenes[scene_].scene == RenderScene::PlayDrawn)
      game_->runtime->renderer().RedrawNextFrame();
    game_->runtime->RunFrame();
    game_->runtime->renderer().WaitForGpu();
    ms_.push_back(1e3 * Seconds(t0, Clock::now()));
    if (static_cast<int>(ms_.size()) < kRenderFramesTimed) return true;
    Record(kRenderScenes[scene_].name);
    ++scene_;
    entered_ = false;
    if (scene_ < std::size(kRenderScenes)) return true;
    std::printf("frame bench: {\"width\":%d,\"height\":%d,\"scenes\":[%s]}\n",
                engine::Screen::width(), engine::Screen::height(), results_.c_str());
    std::fflush(stdout);
    return false;
  }

private:
  void Record(const char* name) {
    const FrameQuantiles q = QuantilesOf(ms_);
    const FrameQuantiles between = QuantilesOf(intervals_);
    const StackShape shape = ShapeOf(stack_.get());
    engine::Renderer& r = game_->runtime->renderer();
    char line[512];
    std::snprintf(line, sizeof line,
                  "%s{\"name\":\"%s\",\"frames\":%zu,\"p50_ms\":%.3f,\"p95_ms\":%.3f,"
                  "\"max_ms\":%.3f,\"interval_p50_ms\":%.3f,\"interval_p95_ms\":%.3f,"
                  "\"render_scale\":%.3f,\"dynamic_scale\":%d,\"draw_calls\":%d,\"pieces\":%d,"
                  "\"stack_top\":%.4f,\"stack_height_sum\":%.4f}",
                  results_.empty() ? "" : ",", name, ms_.size(), q.p50, q.p95, q.max, between.p50,
                  between.p95, r.stats().renderScale, r.renderScale().dynamic ? 1 : 0,
                  r.stats().drawCalls, shape.pieces, shape.top, shape.heightSum);
    results_ += line;
  }

  std::unique_ptr<Game> game_;
  std::unique_ptr<Stack> stack_;
  size_t scene_ = 0;
  bool entered_ = false;
  std::vector<double> ms_, intervals_;
  Clock::time_point lastStart_;
  std::string results_;
};

} // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  const bool dynamicScale = argc > 1 && std::string(argv[1]) == "--dynamic-scale";
  // The page lives as long as its frames: main returns at once in a browser.
  auto page = std::make_shared<RenderPage>(dynamicScale);
  engine::BrowserLoop::Drive([page] { return page->Frame(); });
  return 0;
}
