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

} // namespace
} // namespace uitest
