#pragma once
// The game's real scene for the whole-game benchmarks: a headless game in a throw-away data
// folder and the stress stacks piled onto its ground (tests/support), with the clock helpers.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneAssembly.h"
#include "app/StackPlanner.h"
#include "common/StateMachine.h"
#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh3D.h"
#include "game/CountryCatalogue.h"
#include "game/GameManager.h"
#include "game/GameOverArea.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "tests/support/Driver.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/StressStack.h"
#include "tests/support/TempFolder.h"
#include "ui/UITitle.h"

namespace ZavikBench {

using Clock = std::chrono::steady_clock;
using States = Zavik::GameManager::States;
using Game = Zavik::TestSupport::HeadlessGame;
using Stack = Zavik::TestSupport::StressStack;

inline double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

/// A fresh data folder per run, so no earlier profile or record changes what is measured.
inline Zavik::TestSupport::TempFolder FreshDataDir(const char* tag) {
  return Zavik::TestSupport::TempFolder("bench-" + std::string(tag));
}

inline engine::RuntimeOptions BenchOptions(engine::GraphicsMode mode, const std::string& dataDir) {
  return Game::Options(mode, dataDir);
}

} // namespace ZavikBench
