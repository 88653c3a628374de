#pragma once
// Driver: plays a scene the way a player does, for tests and benchmarks —
// frames, waits for a condition, and touches at screen points, at widgets and
// at world points seen through a camera. Every touch goes through the engine's
// pointer input, as the platform's events do, and is handled in the frame the
// driver runs after it.
//
//   TestSupport::Driver drive{[&](int n) { loop.RunFixedFrames(n); }};
//   drive.TapWidget(startButton->gameObject());
//   int frames = drive.RunUntil([&] { return done; }, 600);

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Zavik::TestSupport {

/// The centre of `widget`'s rectangle on the screen, in pixels.
inline engine::Vec2 ScreenCenter(engine::GameObject& widget) {
  return engine::GetRectTransform(widget).ScreenRect().center();
}

/// The screen point (pixels) at which `camera` shows the world point `p`.
inline engine::Vec2 ScreenPoint(const engine::Camera& camera, engine::Vec3 p) {
  const engine::Vec3 s = camera.WorldToScreenPoint(p);
  return {s.x, s.y};
}

class Driver {
public:
  /// `runFrames(n)` advances the scene by n frames.
  explicit Driver(std::function<void(int)> runFrames) : runFrames_(std::move(runFrames)) {}

  void Frames(int n) const { runFrames_(n); }
  /// Runs frames until `done` holds, asking before the first and after each, at most `limit`
  /// frames. Returns the frames it took, or -1 when `done` never held.
  template <class Done> int RunUntil(Done&& done, int limit) const {
    for (int i = 0;; ++i) {
      if (done()) return i;
      if (i == limit) return -1;
      Frames(1);
    }
  }
  /// One pointer event at `p` (pixels), then the frame that handles it.
  void Touch(engine::PointerPhase phase, engine::Vec2 p) const {
    engine::PointerInput::Inject(phase, p);
    Frames(1);
  }
  /// A press and a release at `p` (pixels), then the frame that handles them.
  void Tap(engine::Vec2 p) const {
    engine::PointerInput::Inject(engine::PointerPhase::Down, p);
    engine::PointerInput::Inject(engine::PointerPhase::Up, p);
    Frames(1);
  }
  /// A tap at the centre of `widget` on the screen.
  void TapWidget(engine::GameObject& widget) const { Tap(ScreenCenter(widget)); }

private:
  std::function<void(int)> runFrames_;
};

} // namespace Zavik::TestSupport
