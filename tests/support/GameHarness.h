#pragma once
// GameHarness: what every whole-game test harness shares — a temporary data
// folder, a touch driver over whatever runs the harness's frames (a runtime's
// or a loop of its own), and the frame and state helpers on the game world.
// GameRun (tests/e2e), GameFixture (tests/game) and FeedbackRun
// (tests/feedback) build on it.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameWorld.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "tests/support/Driver.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/TempFolder.h"

namespace Zavik::Test {
using States = GameManager::States;
} // namespace Zavik::Test

namespace Zavik::TestSupport {

class GameHarness : public ::testing::Test {
protected:
  /// `folderTag` names the temporary data folder (it is removed after the test).
  explicit GameHarness(const char* folderTag) : folder(folderTag) {}

  /// Advances the game by `n` frames.
  virtual void RunFrames(int n) = 0;
  /// The game world under test (valid while the game is running).
  virtual const App::GameWorld& World() const = 0;

  TempFolder folder;
  std::filesystem::path dir = folder.path();
  Driver drive{[this](int n) { RunFrames(n); }};

  void Frames(int n) { drive.Frames(n); }
  int State() const { return World().gameManager->CurrentStateId(); }
  int Count() const { return World().progress->CountScore().Value(); }
  /// Runs frames until the game is in state `s`, at most `limit`; the frames run, or -1.
  int RunUntilState(GameManager::States s, int limit = 900) {
    return drive.RunUntil([&] { return State() == int(s); }, limit);
  }
};

} // namespace Zavik::TestSupport
