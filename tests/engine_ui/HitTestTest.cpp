// Which element a press lands on: canvas groups that let the pointer through,
// modal popups that swallow it, and sorting between canvases.

#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// A button inside a stretched group, over a background that fills the canvas. A press the group
// lets through therefore lands on the background rather than on nothing, which tells passing
// through apart from being swallowed.
class HitTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    background = Panel("Background", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    group = scene.CreateGameObject("Group", &canvas->transform());
    GetRectTransform(*group).Stretch();
    cg = group->AddComponent<CanvasGroup>();
    button = MakeButton("Button", &group->transform(), {0.5f, 0.5f}, {0, 0}, {300, 150}, &clicks);
  }
  GameObject* background = nullptr;
  GameObject* group = nullptr;
  CanvasGroup* cg = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(HitTest, CanvasGroupsDecideWhetherChildrenTakeThePointer) {
  struct Case {
    const char* name;
    float alpha;
    bool blocks;
    bool interactable;
    bool hitsButton;
    int clicks;
  };
  // Being hit and being clicked are separate: a group that is not interactable still stops the
  // pointer at its button, so nothing reaches the background, yet no click results.
  const Case cases[] = {
      {"plain group", 1, true, true, true, 1},
      {"half transparent still takes input", 0.5f, true, true, true, 1},
      {"alpha 0 lets the pointer through", 0, true, true, false, 0},
      {"blocksRaycasts off lets the pointer through", 1, false, true, false, 0},
      {"not interactable: hit but no click", 1, true, false, true, 0},
  };
  Vec2 centre = Centre(button->gameObject());
  EXPECT_EQ(centre, (Vec2{540, 960}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cg->SetAlpha(c.alpha);
    cg->blocksRaycasts = c.blocks;
    cg->interactable = c.interactable;
    // All rows share one button and one counter.
    clicks = 0;
    GameObject* hit = UiSystem::Raycast(centre);
    EXPECT_EQ(hit, c.hitsButton ? &button->gameObject() : background);
    Tap(centre);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(HitTest, ModalPopupBlocksEverythingBeneathNonModalOnlyItsPanel) {
  // Only the panel near the top has an image, well clear of the button at y 885 to 1035. A press
  // blocked at the centre must therefore be blocked by the modal popup, not covered by its panel.
  PopupManager::RegisterTemplate("Dialog", [](Scene& s, Transform* parent) {
    GameObject* root = s.CreateGameObject("Dialog", parent);
    GetRectTransform(*root).Stretch();
    root->AddComponent<Popup>();
    GameObject* panel = s.CreateGameObject("Panel", &root->transform());
    GetRectTransform(*panel).Place({0.5f, 1}, {0, -100}, {800, 400}); // near the top
    panel->AddComponent<Image>();
    return root;
  });
  Vec2 centre = Centre(button->gameObject());

  Popup* modal = PopupManager::Create("Dialog");
  ASSERT_NE(modal, nullptr);
  // Created but not shown: nothing of it takes input yet.
  EXPECT_EQ(UiSystem::Raycast(centre), &button->gameObject());
  modal->Show();
  Frames(30);
  EXPECT_TRUE(PopupManager::IsModalOpen());
  EXPECT_NE(UiSystem::Raycast(centre), &button->gameObject());
  Tap(centre);
  EXPECT_EQ(clicks, 0);

  modal->Hide();
  Frames(30);
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  Popup* plain = PopupManager::Create("Dialog");
  // Set before Show, so this popup never opens as a modal one; the template is the same.
  plain->modal = false;
  plain->Show();
  Frames(30);
  EXPECT_FALSE(PopupManager::IsModalOpen());
  Tap(centre);
  EXPECT_EQ(clicks, 2);
  // Its panel still covers what is under it.
  GameObject* top = UiSystem::Raycast({540, 300});
  ASSERT_NE(top, nullptr);
  // Checked by name, since the panel was made inside the template and the test holds no pointer to
  // it.
  EXPECT_EQ(top->name(), "Panel");
}

TEST_F(HitTest, HigherSortingCanvasWinsAndLabelsDoNotShield) {
  GameObject* overlay = scene.CreateGameObject("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* cover = Panel("Cover", &overlay->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
  EXPECT_EQ(UiSystem::Raycast({540, 960}), cover);
  // The cover ends at y 1010 and the button at 1035, so 1030 is on the button alone.
  EXPECT_EQ(UiSystem::Raycast({540, 1030}), &button->gameObject());
  // A label (raycastTarget off by default) does not shield the button.
  cover->SetActive(false);
  // Larger than the button and on the higher canvas, so it would take the press if it were a
  // raycast target.
  GameObject* label = scene.CreateGameObject("Label", &overlay->transform());
  GetRectTransform(*label).Place({0.5f, 0.5f}, {0, 0}, {400, 400});
  label->AddComponent<Text>("hello");
  EXPECT_EQ(UiSystem::Raycast({540, 960}), &button->gameObject());
}

} // namespace
} // namespace uitest
