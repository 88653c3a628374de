// ProcessState::ResetAll brings the UI toolkit, input, localization and the
// screen back to a fresh process's state, whatever an earlier runtime left.
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/input/PointerInput.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"

using namespace engine;

namespace {

TEST(ProcessState, ResetAllForgetsWhatTheUiAndInputWereToldBefore) {
  PopupManager::RegisterTemplate("Left", [](Scene& s, Transform* parent) {
    GameObject* root = s.CreateGameObject("Left", parent);
    root->AddComponent<Popup>();
    return root;
  });
  PopupManager::SetSortingOrder(5);
  DebugPanel::AddButton("Game/Left over", [] {});
  DebugPanel::SetVisible(true);
  // The drag threshold in pixels is the points times the scale, and both factors are changed here.
  // If the scale of 3 survived the reset, the check below would see 30 pixels, and if the 40
  // points survived it would see 40.
  PointerInput::SetDragThreshold(40);
  PointerInput::SetDpiScale(3);
  PointerInput::SetOverlayCapture([](Vec2, bool) { return true; });
  Localization::LoadFromString("ja", R"({"Buy": "購入"})");
  Localization::SetLanguage("ja");
  Screen::Set(540, 960, 2);

  ProcessState::ResetAll();

  EXPECT_FALSE(PopupManager::HasTemplate("Left"));
  EXPECT_EQ(DebugPanel::EntryCount(), 0);
  EXPECT_FALSE(DebugPanel::IsVisible());
  EXPECT_FLOAT_EQ(PointerInput::DragThresholdPixels(), 10.0f) << "10 points at the screen's 1";
  EXPECT_FALSE(PointerInput::IsPointerDown());
  EXPECT_EQ(Localization::Language(), "en");
  // With the loaded table gone, the lookup finds no entry and hands back the key itself.
  EXPECT_EQ(Localization::Translate("Buy"), "Buy");
  // The width was set to 540 above, so it has to return to the virtual width, not merely stay as
  // it was.
  EXPECT_EQ(Screen::width(), Screen::kVirtualWidth);
}

} // namespace
