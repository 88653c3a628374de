// Popups made by name: fresh instances, visibility across the animation,
// closed signals, destruction after hide, reuse when asked to stay.

#include "UiFixture.h"

#include "engine/task/Task.h"
#include "engine/ui/Popup.h"

namespace uitest {
namespace {

class Marker final : public Component {
public:
  int awakes = 0;
  void Awake() override { ++awakes; }
};

class PopupLifecycle : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    PopupManager::RegisterTemplate("ShopPopup", [](Scene& s, Transform* parent) {
      GameObject* root = s.CreateGameObject("ShopPopup", parent);
      GetRectTransform(*root).Place({0.5f, 0.5f}, {0, 0}, {900, 1200});
      root->AddComponent<Image>();
      root->AddComponent<Popup>();
      root->AddComponent<Marker>();
      return root;
    });
  }
};

TEST_F(PopupLifecycle, UnknownNameOrTemplateWithoutPopupYieldsNothing) {
  EXPECT_EQ(PopupManager::Create("NoSuchPopup"), nullptr);
  PopupManager::RegisterTemplate(
      "Broken", [](Scene& s, Transform* p) { return s.CreateGameObject("Broken", p); });
  EXPECT_EQ(PopupManager::Create("Broken"), nullptr);
  Frames(1);
  // The half-built holder was removed again.
  EXPECT_EQ(PopupManager::Root().transform().childCount(), 0);
}

TEST_F(PopupLifecycle, CreateShowHideDestroy) {
  Popup* a = PopupManager::Create("ShopPopup");
  ASSERT_NE(a, nullptr);
  Popup* b = PopupManager::Create("ShopPopup");
  EXPECT_NE(a, b);
  Destroy(&b->holder());
  // Nothing wakes before Show: the caller can fill the popup first.
  EXPECT_EQ(a->GetComponent<Marker>()->awakes, 0);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_EQ(a->templateName(), "ShopPopup");

  int closed = 0;
  auto sub = a->OnClosedAsObservable().Subscribe([&](Unit) { ++closed; });
  bool awaited = false;
  auto waiter = [](Popup* p, bool* done) -> Task<> {
    co_await p->WaitClosedAsync();
    *done = true;
  };
  a->Show();
  EXPECT_TRUE(a->IsVisible());
  EXPECT_EQ(a->GetComponent<Marker>()->awakes, 1);
  Task<> t = waiter(a, &awaited);
  Frames(2);
  EXPECT_EQ(a->state(), ViewState::Showing);
  Frames(30);
  EXPECT_EQ(a->state(), ViewState::Shown);
  EXPECT_EQ(PopupManager::VisiblePopups().size(), 1u);

  Ref<Popup> handle = a;
  a->Hide();
  EXPECT_FALSE(a->IsVisible());
  EXPECT_EQ(closed, 0);
  Frames(30);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(awaited);
  EXPECT_FALSE(handle); // destroyed after the hide
  EXPECT_TRUE(PopupManager::VisiblePopups().empty());
}

TEST_F(PopupLifecycle, StayingPopupShowsAgainAndAutoHides) {
  Popup* toast = PopupManager::Create("ShopPopup");
  toast->destroyOnHide = false;
  toast->autoHideSeconds = 1.0f;
  int closed = 0;
  auto sub = toast->OnClosedAsObservable().Subscribe([&](Unit) { ++closed; });
  toast->Show();
  Frames(60); // 0.28 s show + most of a second shown
  EXPECT_TRUE(toast->IsVisible());
  Frames(40);
  EXPECT_FALSE(toast->IsVisible());
  Frames(20);
  EXPECT_EQ(closed, 1);
  Ref<Popup> handle = toast;
  EXPECT_TRUE(handle);

  // A second message while one is up: hide at once, then show again.
  toast->Show();
  Frames(30);
  toast->HideImmediately();
  EXPECT_EQ(closed, 2);
  toast->Show();
  EXPECT_TRUE(toast->IsVisible());
}

TEST_F(PopupLifecycle, BackGoesToTheTopmostModalPopupOnly) {
  EXPECT_FALSE(PopupManager::HandleBack()) << "no popup: Back does nothing";
  Popup* lower = PopupManager::Create("ShopPopup");
  Popup* upper = PopupManager::Create("ShopPopup");
  Popup* toast = PopupManager::Create("ShopPopup");
  toast->modal = false;
  int answered = 0;
  upper->onBack = [&] { ++answered; };
  lower->Show();
  upper->Show();
  toast->Show();
  Frames(30);
  // The toast floats over both and lets Back through; the upper dialog answers it its own way.
  EXPECT_TRUE(PopupManager::HandleBack());
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(upper->IsVisible());
  EXPECT_TRUE(toast->IsVisible());
  upper->onBack = nullptr;
  // Without a handler Back hides, as a close button would; then the next one down takes it.
  EXPECT_TRUE(PopupManager::HandleBack());
  EXPECT_FALSE(upper->IsVisible());
  EXPECT_TRUE(lower->IsVisible());
  EXPECT_TRUE(PopupManager::HandleBack());
  EXPECT_FALSE(lower->IsVisible());
  EXPECT_FALSE(PopupManager::HandleBack()) << "only the toast is left";
}

TEST_F(PopupLifecycle, KeptPopupIsUsableAgainAfterEveryWayOfHiding) {
  Popup* p = PopupManager::Create("ShopPopup");
  p->destroyOnHide = false;
  p->closeOnBackdrop = true;
  int clicks = 0;
  Button* button = MakeButton("Inside", &p->transform(), {0.5f, 0.5f}, {0, 0}, {300, 200}, &clicks);
  int closed = 0;
  auto sub = p->OnClosedAsObservable().Subscribe([&](Unit) { ++closed; });
  auto showAndPress = [&] {
    p->Show();
    Frames(30);
    ASSERT_EQ(p->state(), ViewState::Shown);
    const int before = clicks;
    Tap(Centre(button->gameObject()));
    EXPECT_EQ(clicks, before + 1) << "its widgets take presses again";
  };
  showAndPress();
  Tap({20, 20}); // the backdrop
  Frames(30);
  EXPECT_EQ(closed, 1);
  showAndPress();
  EXPECT_TRUE(PopupManager::HandleBack());
  Frames(30);
  EXPECT_EQ(closed, 2);
  showAndPress();
  p->Hide();
  Frames(30);
  EXPECT_EQ(closed, 3);
  EXPECT_FALSE(p->IsVisible());
  // Hidden, it takes nothing: a press where it was reaches no widget of it.
  Tap(Centre(button->gameObject()));
  EXPECT_EQ(clicks, 3);
}

} // namespace
} // namespace uitest
