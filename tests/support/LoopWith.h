#pragma once
// LoopWith: a frame loop with the given systems hooked in when it is made, for
// a fixture that declares its loop as a member. Nothing installs itself into a
// loop, so a test names what its loop runs, as the runtime's set-up does:
//   TestSupport::LoopWith<&engine::MainLoopTimers::Install, &engine::TweenEngine::Install>
//       loop{scene};

#include "engine/core/FrameLoop.h"

namespace Zavik::TestSupport {

template <auto... Installs> class LoopWith : public engine::FrameLoop {
public:
  explicit LoopWith(engine::Scene& scene) : FrameLoop(scene) { (Installs(*this), ...); }
};

} // namespace Zavik::TestSupport
