#pragma once
// The scenes of the rendered-frame benchmark, made the same way wherever they are measured
// (bench_game_render natively, the measuring page in a browser): the title over its demo stack,
// a game in Input holding its piece over a 25-piece stack of real regions (as it stands, and
// drawn anew every frame as while a finger drags the piece), and the result screen after that
// game's end. Each is entered from the one before, as a player does,
// then run for a while so that animations and the render scale have settled.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace ZavikBench {

enum class RenderScene { Title, Play, PlayDrawn, Result };

/// The scenes in the order they are entered, with their names.
struct RenderSceneName {
  RenderScene scene;
  const char* name;
};
inline constexpr RenderSceneName kRenderScenes[] = {
    {RenderScene::Title, "title"},
    {RenderScene::Play, "play"},
    {RenderScene::PlayDrawn, "play_drawn"},
    {RenderScene::Result, "result"}};

/// Pieces in the play scene's stack: the height a game reaches.
inline constexpr int kRenderStackPieces = 25;
/// Frames timed in each scene.
inline constexpr int kRenderFramesTimed = 120;

/// Whether the scene's render scale follows the frame time (as a player's window and page
/// do) or stays at the full resolution: ZAVIK_BENCH_RENDER_SCALE=full fixes it, for comparing
/// two renderers at the same pixel count.
inline bool DynamicRenderScaleWanted() {
  const char* v = std::getenv("ZAVIK_BENCH_RENDER_SCALE");
  return !(v && std::string(v) == "full");
}

/// Takes `g` into `scene` from the scene before it (the title from a fresh game); the play
/// scene builds its stack into `stack`. Aborts if the game never reaches play.
inline void EnterRenderScene(Game& g, RenderScene scene, std::unique_ptr<Stack>& stack) {
  switch (scene) {
  case RenderScene::Title:
    g.Frames(60);
    break;
  case RenderScene::Play: {
    // The start button pressed as a finger does, so that the screens change as in play.
    const engine::Vec2 at =
        g.scene->screens.startButton->GetComponent<engine::RectTransform>()->ScreenRect().center();
    engine::PointerInput::Inject(engine::PointerPhase::Down, at);
    engine::PointerInput::Inject(engine::PointerPhase::Up, at);
    if (!g.RunUntil([&] { return g.State() == int(States::Input); }, 240)) std::abort();
    stack = std::make_unique<Stack>(g);
    stack->GrowTo(kRenderStackPieces);
    g.RunUntil([&] { return g.State() == int(States::Input); }, 600);
    stack->HoldAboveTop();
    g.Frames(60);
    break;
  }
  case RenderScene::PlayDrawn:
    // The play scene as it stands; the measure draws the scene anew every frame, as while a
    // finger drags the piece.
    break;
  case RenderScene::Result:
    g.w().gameManager->ChangeState(States::GameOver);
    g.Frames(240);
    break;
  }
}

/// What a stack came out as, to tell two builds of it apart: pieces, the top, and the sum of
/// the pieces' heights (which moves with any piece that came to rest elsewhere).
struct StackShape {
  int pieces = 0;
  double top = 0, heightSum = 0;
};
inline StackShape ShapeOf(const Stack* stack) {
  StackShape out;
  if (!stack) return out;
  out.pieces = stack->size();
  out.top = stack->Top();
  for (const auto& p : stack->pieces())
    if (p) out.heightSum += p->transform().position().y;
  return out;
}

/// Quantiles of a set of frame times (ms).
struct FrameQuantiles {
  double p50 = 0, p95 = 0, max = 0;
};

/// The nearest-rank quantiles of `ms` (sorted in place).
inline FrameQuantiles QuantilesOf(std::vector<double>& ms) {
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, size_t(q * double(ms.size() - 1) + 0.5))];
  };
  return {at(0.5), at(0.95), at(1.0)};
}

} // namespace ZavikBench
