// Views, toggles and fades: the behaviours screens lean on.

#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/View.h"
#include "engine/ui/internal/UiDrawContext.h"

namespace uitest {
namespace {

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, ViewShowsAnimatedAndHidesIntoInactive) {
  GameObject* go = scene.CreateGameObject("Footer", &canvas->transform(), false);
  auto* view = go->AddComponent<View>("Footer");
  view->showTransition = ViewTransition::SlideUp;
  // The view can be found by name before it has ever been shown, which is what lets Show below
  // reach it.
  EXPECT_EQ(ViewManager::Find("Footer"), view);
  int shown = 0, hidden = 0;
  subs.push_back(view->OnShownAsObservable().Subscribe([&](Unit) { ++shown; }));
  subs.push_back(view->OnHiddenAsObservable().Subscribe([&](Unit) { ++hidden; }));

  EXPECT_TRUE(ViewManager::Show("Footer"));
  EXPECT_TRUE(go->activeSelf());
  // Show applies the start of the transition at once, so the view is already partly transparent
  // before a frame has run.
  EXPECT_LT(view->canvasGroup().alpha(), 1);
  Frames(6);                            // 0.1 s into 0.25 s
  EXPECT_LT(view->visualOffset().y, 0); // still rising from below
  EXPECT_EQ(shown, 0);
  // 18 frames have now run, 0.3 s at 60 a second, which is past the 0.25 s transition. The shown
  // event must have fired exactly once.
  Frames(12);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(view->canvasGroup().alpha(), 1); // what code waiting for "fully visible" sees
  EXPECT_EQ(view->visualOffset(), (Vec2{0, 0}));
  view->Show(); // already shown: nothing replays
  Frames(1);
  EXPECT_EQ(shown, 1);

  view->Hide();
  EXPECT_TRUE(go->activeSelf()); // still animating out
  // 15 frames are 0.25 s. The object stays active while it animates and is deactivated at the end,
  // so that the way out can be seen.
  Frames(15);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(hidden, 1);

  // Someone deactivates a shown view directly: Show still brings it back.
  view->ShowImmediately();
  // Show on a view that is already shown did nothing above. Here the view was last told to be
  // shown but its object is off, so Show must take the object's active flag into account and not
  // just the last request.
  go->SetActive(false);
  view->Show();
  EXPECT_TRUE(go->activeSelf());
}

TEST_F(WidgetTest, ToggleStreamStartsWithCurrentValueAndSilentSetStaysSilent) {
  GameObject* go = Panel("Vibration", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
  GameObject* check = scene.CreateGameObject("Check", &go->transform());
  auto* toggle = go->AddComponent<Toggle>();
  toggle->graphic = check;
  // Set before subscribing, so the first value the stream delivers can be told apart from a
  // default of false.
  toggle->SetIsOnWithoutNotify(true);
  std::vector<bool> seen;
  subs.push_back(
      toggle->OnValueChangedAsObservable().Subscribe([&](bool v) { seen.push_back(v); }));
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  // Nothing is sent to the subscriber, but the check mark must still follow the value.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->activeSelf());
  Tap(Centre(*go));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->activeSelf());
  toggle->SetIsOn(true); // unchanged: no value
  // The first true came on subscribing and the second from the tap that turned the toggle on. The
  // silent set and the unchanged set added nothing.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(WidgetTest, FadeTweensStopWithTheirWidget) {
  GameObject* go = Panel("Coin", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* group = go->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  Tween t = tween::Fade(Ref<CanvasGroup>(group), 1.0f, 0.25f);
  // 16 frames are about 0.27 s, just past the 0.25 s fade, so the alpha must have landed on its
  // target.
  Frames(16);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  auto* img = go->GetComponent<Image>();
  Tween f = tween::Fade(Ref<Graphic>(img), 0.0f, 0.5f);
  Frames(5);
  Destroy(go);
  // Only 7 of the 30 frames this 0.5 s fade needs have run by the check, so it can't be inactive
  // because it finished: it ended because its image was destroyed.
  Frames(2);
  EXPECT_FALSE(f.IsActive());
}

// Draws a small screen into a CPU-only ImGui frame: every widget path runs without a GPU.
TEST_F(WidgetTest, DrawsEveryWidgetIntoImGuiHeadless) {
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr; // leave no imgui.ini in the working folder
  io.DisplaySize = ImVec2(1080, 1920);
  unsigned char* pixels;
  int w, h;
  // Asking for the pixels makes ImGui build its font atlas, which NewFrame needs and a rendering
  // backend would normally see to. The pixels belong to the atlas and are not freed here.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  GameObject* panel = Panel("Panel", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {900, 600});
  auto* img = panel->GetComponent<Image>();
  img->Rounded(40).gradientBottom = Color::Hex(0xDDE6F5);
  GameObject* label = scene.CreateGameObject("Title", &panel->transform());
  GetRectTransform(*label).Stretch(20, 20, 20, 20);
  auto* text = label->AddComponent<Text>("A long title that must shrink to fit the panel", 120);
  text->autoFit = true;
  text->wrap = true;
  text->outlineColor = Color{0, 0, 0, 1};
  int clicks = 0;
  Button* b = MakeButton("Ok", &panel->transform(), {0.5f, 0}, {0, 40}, {300, 120}, &clicks);
  b->GetComponent<Image>()->depth = 10;
  PointerInput::Inject(PointerPhase::Down, Centre(b->gameObject()));
  Frames(10); // held: pressed look fully in

  ImGui::NewFrame();
  UiSystem::Draw();
  // The widgets draw into the background list, which belongs to the context, so its vertices are
  // counted before the context is destroyed.
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  EXPECT_GT(dl->VtxBuffer.Size, 500);
  ImGui::Render();
  ImGui::DestroyContext(ctx);
  // The press amount is the button's own state, not ImGui's, so it can still be read after the
  // context is gone.
  EXPECT_GT(b->pressAmount(), 0.99f);
}

} // namespace
} // namespace uitest
