/*
 * Gives UI tests a common base: each test gets its own scene and loop, starts from a reset process
 * state, and builds its widgets under one canvas. Presses are injected as pointer events and reach
 * the widgets when the loop next runs a frame, so a test alternates between injecting, running
 * frames and checking. Click subscriptions are kept in the fixture, and the process state is reset
 * again when the test ends.
 */
#pragma once
// A headless scene with a 1080x1920 screen, a frame loop with input and UI
// installed, and helpers to build widgets and tap at their centres.

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/LoopWith.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    ProcessState::ResetAll();
    UiSystem::Install(loop);
    PointerInput::Install(loop);
    canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // Runs before the members are destroyed, so the scene, the loop and the subscriptions still
  // exist during this reset.
  void TearDown() override { ProcessState::ResetAll(); }

  GameObject* Panel(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = scene.CreateGameObject(name, parent);
    GetRectTransform(*go).Place(anchor, pos, size);
    go->AddComponent<Image>();
    return go;
  }
  Button* MakeButton(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     int* counter) {
    GameObject* go = Panel(name, parent, anchor, pos, size);
    auto* b = go->AddComponent<Button>();
    // The handler writes through the pointer, so the counter must outlive the last click. Keeping
    // the subscription in subs holds it until the fixture goes.
    subs.push_back(b->OnClickAsObservable().Subscribe([counter](Unit) { ++*counter; }));
    return b;
  }
  static Vec2 Centre(GameObject& go) { return GetRectTransform(go).ScreenRect().center(); }
  // Both events are queued before a single frame, so that one frame handles the press and the
  // release as a complete click.
  void Tap(Vec2 p) {
    PointerInput::Inject(PointerPhase::Down, p);
    PointerInput::Inject(PointerPhase::Up, p);
    loop.RunFixedFrames(1);
  }
  void Frames(int n) { loop.RunFixedFrames(n); }

  // The order of these members matters: the loop is built on the scene, so the scene comes first.
  // Destruction runs backwards, releasing the subscriptions first and the scene with its widgets
  // last.
  Scene scene;
  Zavik::TestSupport::LoopWith<&MainThreadQueue::Install, &MainLoopTimers::Install,
                               &TaskScheduler::Install, &TweenEngine::Install>
      loop{scene};
  GameObject* canvas = nullptr;
  std::vector<DisposablePtr> subs;
};

} // namespace uitest
