#pragma once
// AdsHarness: a scene and a frame loop of its own, an in-memory preference
// store, a local ad network on the fixed clock and an AdController whose clock
// the test sets — everything the ads layer needs and nothing of video or audio.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/AdController.h"
#include "ads/AdSdkController.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ReviewService.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "tests/support/ProcessReset.h"

namespace Zavik::Test {

/// Every log line with the thread it was written on.
struct ThreadedLog {
  struct Line {
    engine::LogLevel level;
    std::string text;
    std::thread::id thread;
  };
  std::mutex mutex;
  std::vector<Line> lines;
  ThreadedLog() {
    engine::Log::SetListener([this](engine::LogLevel l, std::string_view s) {
      std::lock_guard lock(mutex);
      lines.push_back({l, std::string(s), std::this_thread::get_id()});
    });
  }
  ~ThreadedLog() { engine::Log::SetListener({}); }
  int Count(const std::string& text) {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const Line& l : lines) n += l.text.find(text) != std::string::npos;
    return n;
  }
};

class AdsHarness : public ::testing::Test {
protected:
  TestSupport::ProcessStateScope reset;
  ThreadedLog log;
  double now = 1000; // the controller's clock, seconds
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::FrameLoop> loop;
  AdController* ads = nullptr;

  void SetUp() override {
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
  }
  void TearDown() override {
    loop.reset();
    scene.reset();
    engine::AdNetwork::Install(nullptr);
    engine::PlayerPrefs::SetStore(nullptr);
  }

  /// Installs a network with `options` and builds the controller on it. The network counts on
  /// the main loop's fixed clock unless `wallClock`, as in a windowed run, where its thread
  /// delivers on its own time while frames run.
  void Start(engine::AdNetworkOptions options = {}, bool wallClock = false) {
    options.fixedClock = !wallClock;
    engine::AdNetwork::Install(engine::AdNetwork::Create(options));
    AdController::SetDefaultClock([this] { return now; });
    scene = std::make_unique<engine::Scene>();
    loop = std::make_unique<engine::FrameLoop>(*scene);
    engine::AdNetwork::InstallPump(*loop);
    engine::ReviewService::InstallPump(*loop);
    engine::MainThreadQueue::Install(*loop);
    engine::MainLoopTimers::Install(*loop);
    engine::TaskScheduler::Install(*loop);
    engine::GameObject* o = scene->CreateGameObject("GameController");
    ads = o->AddComponent<AdController>();
  }
  engine::AdNetwork& network() { return *engine::AdNetwork::Current(); }
  AdSdkController* adapter() { return ads->gameObject().GetComponent<AdSdkController>(); }
  void Frames(int n) { loop->RunFixedFrames(n); }

  /// Starts `task` and runs frames until it has ended (at most `limit`); true when it ended.
  bool RunToEnd(engine::Task<void> task, int limit = 600) {
    auto ended = std::make_shared<bool>(false);
    engine::StartTask("test", [t = std::move(task), ended]() mutable -> engine::Task<void> {
      co_await std::move(t);
      *ended = true;
    });
    for (int i = 0; i < limit && !*ended; ++i) Frames(1);
    return *ended;
  }
};

} // namespace Zavik::Test
