// Every portrait shape the game runs on, from a 3:4 tablet through 9:16 to a
// 9:20 phone: the camera frames both ends of the ground, every button of the
// title, the footer, the in-play display and the collection book is on
// screen, and the turn button stays clear of the ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "collection/MapPieceCollectionPopup.h"
#include "collection/UiCollectionProgress.h"
#include "data/EquipGroundUseCase.h"
#include "data/UserRepository.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "game/CameraFraming.h"
#include "game/GroundManager.h"
#include "tests/game/GameFixture.h"

namespace Zavik::Test {
namespace {

struct Shape {
  int width, height;
};

class ScreenShape : public GameFixture, public ::testing::WithParamInterface<Shape> {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Screen::Set(GetParam().width, GetParam().height);
    withScreens = true;
    Launch();
  }
  float W() const { return static_cast<float>(GetParam().width); }
  float H() const { return static_cast<float>(GetParam().height); }

  /// The widget's screen rectangle lies on the screen.
  void ExpectOnScreen(engine::GameObject& widget, const std::string& what) {
    const engine::Rect r = engine::GetRectTransform(widget).ScreenRect();
    EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= W() && r.yMax() <= H())
        << what << ": " << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".." << r.yMax();
  }

  /// Screen pixels (top-left origin) of every corner of the ground's meshes.
  std::vector<engine::Vec2> GroundCorners() {
    std::vector<engine::Vec2> out;
    Ground* ground = w.groundManager->CurrentGround();
    if (!ground) return out;
    for (auto* r : ground->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      const engine::Bounds b = r->bounds();
      for (int i = 0; i < 8; ++i) {
        const engine::Vec3 p{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                             i & 4 ? b.max().z : b.min().z};
        const engine::Vec3 s = w.camera->WorldToScreenPoint(p);
        out.push_back({s.x, s.y});
      }
    }
    return out;
  }
};

TEST_P(ScreenShape, TitleAndFooterButtonsAreOnScreen) {
  Frames(30);
  const std::vector<std::pair<std::string, engine::Ref<engine::Button>>> buttons = {
      {"start", screens->startButton},
      {"collection", screens->collectionButton},
      {"shop", screens->shopButton},
      {"country", screens->countryButton}};
  for (const auto& [name, b] : buttons) {
    ASSERT_TRUE(b) << name;
    ExpectOnScreen(b->gameObject(), name);
  }
}

TEST_P(ScreenShape, BothEndsOfTheGroundAreInViewAndClearOfTheTurnButton) {
  StartToInput();
  Frames(30);
  const std::vector<engine::Vec2> corners = GroundCorners();
  ASSERT_FALSE(corners.empty());
  float left = W(), right = 0;
  for (engine::Vec2 c : corners) {
    // Every corner of the ground, the two ends included, is on the screen.
    EXPECT_TRUE(c.x >= 0 && c.x <= W() && c.y >= 0 && c.y <= H()) << c.x << ", " << c.y;
    left = std::min(left, c.x), right = std::max(right, c.x);
  }
  EXPECT_GT(right - left, 0.5f * W()); // framed, not lost in the distance

  for (const auto& [name, b] :
       {std::pair{"turn", screens->rotateButton}, std::pair{"settings", screens->settingButton}}) {
    ASSERT_TRUE(b) << name;
    ExpectOnScreen(b->gameObject(), name);
  }
  // The turn button sits below the ground: its top edge is lower on the screen than the
  // ground's lowest corner (screen y grows downwards).
  const engine::Rect turn =
      engine::GetRectTransform(screens->rotateButton->gameObject()).ScreenRect();
  float groundLowest = 0;
  for (engine::Vec2 c : corners) groundLowest = std::max(groundLowest, c.y);
  EXPECT_GT(turn.yMin(), groundLowest) << "the turn button covers the ground";
}

TEST_P(ScreenShape, TheCollectionBookAndItsCloseButtonAreOnScreen) {
  Frames(30);
  // Opened as its button does (the press itself is the collection tests' concern).
  ASSERT_TRUE(UiCollectionProgress::OpenBook());
  Frames(30);
  std::vector<engine::Popup*> open = engine::PopupManager::VisiblePopups();
  ASSERT_EQ(open.size(), 1u);
  auto* book = open[0]->GetComponent<MapPieceCollectionPopup>();
  ASSERT_TRUE(book);
  ExpectOnScreen(book->buttonClose->gameObject(), "book close");
  ExpectOnScreen(book->scroll->gameObject(), "book grid");
  ExpectOnScreen(book->progressText->gameObject(), "book count");
}

INSTANTIATE_TEST_SUITE_P(Portrait, ScreenShape,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048},
                                           Shape{1080, 2520}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

struct ShapeAndGround {
  int width, height;
  int groundId;
};

class GroundFraming : public GameFixture, public ::testing::WithParamInterface<ShapeAndGround> {};

TEST_P(GroundFraming, TheEquippedGroundIsWhollyOnScreen) {
  const ShapeAndGround& c = GetParam();
  engine::Screen::Set(c.width, c.height);
  Launch();
  // Equipped as the shop does, at the title: the next game stands on it.
  EquipGroundUseCase(std::make_shared<UserRepository>()).Execute(c.groundId);
  StartToInput();
  Frames(2);
  Ground* ground = w.groundManager->CurrentGround();
  ASSERT_TRUE(ground);
  ASSERT_EQ(ground->gameObject().name(), "Ground" + std::to_string(c.groundId));
  const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
  float left = W, right = 0;
  for (auto* r : ground->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = r->bounds();
    for (int i = 0; i < 8; ++i) {
      const engine::Vec3 p{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                           i & 4 ? b.max().z : b.min().z};
      const engine::Vec3 s = w.camera->WorldToScreenPoint(p);
      EXPECT_TRUE(s.x >= 0 && s.x <= W && s.y >= 0 && s.y <= H)
          << "corner " << i << " at " << s.x << ", " << s.y;
      left = std::min(left, s.x), right = std::max(right, s.x);
    }
  }
  // Framed, not lost in the distance: the ground spans most of the screen's width.
  EXPECT_GT(right - left, 0.5f * W);
}

std::vector<ShapeAndGround> EveryShapeAndGround() {
  std::vector<ShapeAndGround> out;
  for (auto [w, h] :
       {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1536, 2048}, std::pair{720, 1280}})
    for (int id = 1; id <= 10; ++id) out.push_back({w, h, id});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryGround, GroundFraming, ::testing::ValuesIn(EveryShapeAndGround()),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height) + "_ground" +
                                  std::to_string(info.param.groundId);
                         });

TEST(CameraFraming, OpensTheViewOnlyWhereTheWidthNeedsIt) {
  struct Case {
    float aspect, expected;
  };
  // 9.6 wide at 14: 60 degrees show 9.6 down to an aspect of 0.594.
  const std::vector<Case> cases = {
      {0.75f, 60}, {0.6f, 60}, {0.5625f, 62.7f}, {0.45f, 74.6f}, {9.0f / 21, 77.3f}};
  for (const Case& c : cases)
    EXPECT_NEAR(CameraFraming::FieldOfViewFor(c.aspect, 9.6f, 14, 60), c.expected, 0.1f)
        << c.aspect;
  // A ground 9 wide and 1.6 deep: its front corners, 0.86 nearer than z = 0 with the mesh's
  // overhang, need 9.12 + 0.6 across at 13.14, more than 9.6 at 14.
  const float ice = CameraFraming::FieldOfViewForGround(0.5625f, {9.0f, 1.6f}, 14, 60, 0.3f, 9.6f);
  EXPECT_NEAR(ice, 2 * std::atan(9.72f / 2 / 0.5625f / 13.14f) * 180 / 3.14159265f, 0.05f);
  EXPECT_GT(ice, 62.7f);
  // A narrow ground keeps the least width in view.
  EXPECT_NEAR(CameraFraming::FieldOfViewForGround(0.5625f, {6.5f, 1.6f}, 14, 60, 0.3f, 9.6f), 62.7f,
              0.1f);
}

} // namespace
} // namespace Zavik::Test
