// What the player reads and aims with: the name label fitted into the
// piece's outline, and the guide line that ends on whatever the held piece
// would land on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdio>

#include "data/EquipGroundUseCase.h"
#include "data/UserRepository.h"
#include "engine/platform/Screen.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "game/GroundManager.h"
#include "game/MapPiece.h"
#include "game/MapPieceFallLine.h"
#include "tests/game/GameFixture.h"

namespace Zavik::Test {
namespace {

TEST(PieceLabel, FitsOnlyWhereTheOutlineHasRoom) {
  const MapPiece::Outline square = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  // A square with a notch cut from the top edge down to y = 0.2 around x = 0.
  const MapPiece::Outline notched = {
      {{-1, -1}, {1, -1}, {1, 1}, {0.1f, 1}, {0.1f, 0.2f}, {-0.1f, 0.2f}, {-0.1f, 1}, {-1, 1}}};
  // Two islands; the label box sits between them, over the sea.
  const MapPiece::Outline islands = {{{-2, -1}, {-0.5f, -1}, {-0.5f, 1}, {-2, 1}},
                                     {{0.5f, -1}, {2, -1}, {2, 1}, {0.5f, 1}}};
  struct Case {
    const char* what;
    const MapPiece::Outline& outline;
    engine::Vec2 size;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"small in a square", square, {1.0f, 0.4f}, true},
      {"as wide as the square", square, {2.0f, 0.4f}, false},
      {"too tall", square, {0.5f, 1.9f}, false},
      {"below the notch", notched, {1.2f, 0.3f}, true},
      {"into the notch", notched, {1.2f, 0.6f}, false},
      {"over the sea", islands, {0.4f, 0.4f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MapPiece::LabelFits(c.outline, c.size), c.fits) << c.what;
}

struct LabelCase {
  const char* lang;
  int width, height;
  int groundId;
};

class PieceLabelInGame : public GameFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(PieceLabelInGame, EveryRegionLabelIsReadableOnScreenAndKeptWhole) {
  const LabelCase& c = GetParam();
  // The real font's measures (the atlas is built on the CPU).
  engine::AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
  auto dev = engine::GraphicsDevice::Create(engine::GraphicsMode::Headless);
  engine::ImGuiLayer ui(*dev);
  engine::Screen::Set(c.width, c.height);
  Launch();
  // Equipped as the shop does; the camera frames it from the next frame on.
  EquipGroundUseCase(std::make_shared<UserRepository>()).Execute(c.groundId);
  Frames(1);
  ASSERT_EQ(*w.groundManager->EquippedTemplate(), "Ground" + std::to_string(c.groundId));
  engine::Localization::SetLanguage(c.lang);
  w.collectionManager->DebugCompleteList(); // every label shows its name
  // The smallest letters allowed: a share of the screen's width (27 pixels at 1080).
  const float minPixels = MapPiece::LABEL_MIN_CAP_SCREEN_SHARE * static_cast<float>(c.width);
  int shortForms = 0, overCoast = 0, regions = 0;
  for (const CountryModel& country : w.mapPieceManager->CountryModels()) {
    for (const StateSetting& s : country.StateSettingList) {
      engine::GameObject* o = scene->Instantiate(s.Prefab, w.mapPieceRoot);
      engine::GameObject* label =
          scene->Instantiate(w.mapPieceManager->mapPieceTextPrefab, &o->transform());
      auto* piece = o->GetComponent<MapPiece>();
      auto* text = label->GetComponentInChildren<engine::TextMesh3D>(true);
      piece->Init(s, text, country.TextPosZ);
      piece->Spawn({0, 5, 0});
      o->transform().SetLocalScale(piece->InitialScale()); // grown in
      const std::string name = MapPiece::GetName(s.Country, s.StateNameKey());
      const std::string shortName = MapPiece::GetShortName(s.Country, s.StateNameKey());
      const std::string shown = text->text;

      // On screen, through the game's camera as it frames this screen and ground: the height
      // of a capital letter of the label in pixels.
      const float capWorld = engine::TextMesh3D::CapHeight(text->fontSize, text->bold) *
                             text->transform().lossyScale().y;
      const engine::Vec3 at = text->transform().position();
      const float pixels = w.camera->WorldToScreenPoint(at).y -
                           w.camera->WorldToScreenPoint(at + engine::Vec3{0, capWorld, 0}).y;
      EXPECT_GE(pixels, minPixels - 0.01f) << name << " shown as " << shown;

      // The name or its short form, whole: on one line, or on two at a space or a hyphen
      // (a CJK name never breaks).
      std::string joined = shown, spaced = shown;
      if (size_t nl = shown.find('\n'); nl != std::string::npos) {
        joined = shown.substr(0, nl) + shown.substr(nl + 1);
        spaced = shown.substr(0, nl) + " " + shown.substr(nl + 1);
        const unsigned char before = shown[nl - 1];
        EXPECT_TRUE(shown[nl - 1] == '-' || spaced == name || spaced == shortName)
            << shown << " breaks inside a word (" << int(before) << ")";
      }
      const bool isName = joined == name || spaced == name;
      const bool isShort = joined == shortName || spaced == shortName;
      EXPECT_TRUE(isName || isShort) << shown << " is neither " << name << " nor " << shortName;
      ++regions;
      if (!isName) ++shortForms;
      // Reaching over the coast is allowed only for the short form of a piece too small for it.
      const engine::Vec2 size = engine::TextMesh3D::Measure(shown, text->fontSize, text->bold);
      const float k = text->transform().localScale().x;
      if (!MapPiece::LabelFits(*piece->outline, {size.x * k, size.y * k * 0.78f})) {
        ++overCoast;
        EXPECT_TRUE(isShort) << name << ": the whole name reaches over the coast";
      }
      engine::Destroy(o);
    }
  }
  std::printf("[%s %dx%d ground %d] %d regions, %d short forms, %d over the coast\n", c.lang,
              c.width, c.height, c.groundId, regions, shortForms, overCoast);
  Frames(1);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesScreensGrounds, PieceLabelInGame,
    ::testing::Values(LabelCase{"en", 1080, 1920, 1}, LabelCase{"ja", 1080, 1920, 1},
                      LabelCase{"zh", 1080, 1920, 1}, LabelCase{"en", 1080, 2400, 1},
                      LabelCase{"ja", 1080, 2400, 1}, LabelCase{"zh", 1080, 2400, 1},
                      LabelCase{"en", 1080, 2400, 4}, LabelCase{"ja", 1080, 2400, 4},
                      LabelCase{"zh", 1080, 2400, 4}),
    [](const auto& info) {
      return std::string(info.param.lang) + "_" + std::to_string(info.param.width) + "x" +
             std::to_string(info.param.height) + "_ground" + std::to_string(info.param.groundId);
    });

TEST(PieceLabel, ACjkNameNeverBreaksAndAShortFormStandsInWhereTheNameIsTooSmall) {
  const MapPiece::Outline square = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  // Without a font atlas, the measures' estimates: a CJK glyph 0.69 of a line.
  const MapPiece::LabelChoice roomy = MapPiece::ChooseLabel(square, "山形県", "山形", 0.5f, 1);
  EXPECT_EQ(roomy.text, "山形県");
  EXPECT_GE(roomy.fontSize, 0.5f);
  EXPECT_TRUE(roomy.inside);
  // From size 1 up, too wide for 山形県 (3 x 0.69 wide), not for 山形.
  const MapPiece::LabelChoice narrow = MapPiece::ChooseLabel(square, "山形県", "山形", 1, 1);
  EXPECT_EQ(narrow.text, "山形");
  EXPECT_TRUE(narrow.shortForm);
  EXPECT_FLOAT_EQ(narrow.fontSize, 1);
  // Neither fits: the short form at the smallest size, never smaller.
  const MapPiece::LabelChoice tiny = MapPiece::ChooseLabel(square, "山形県", "山形", 3, 1);
  EXPECT_EQ(tiny.text, "山形");
  EXPECT_FLOAT_EQ(tiny.fontSize, 3);
  EXPECT_FALSE(tiny.inside);
}

class GuideLine : public GameFixture {
protected:
  /// World length of the guide line now: its active segments end to end.
  float Length() const {
    float length = 0;
    const engine::Transform& line = w.fallLine->transform();
    for (auto* r : w.fallLine->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
      length += r->transform().localScale().z;
    return length * line.localScale().z;
  }
};

TEST_F(GuideLine, EndsOnTheGroundThenOnTheStack) {
  Launch();
  w.collectionManager->DebugCompleteList();
  StartToInput();
  Frames(30); // the line has grown in
  const float pieceY = Current()->transform().position().y;
  // Nothing under the first piece but the ground, whose top is y = 0.
  EXPECT_NEAR(Length(), pieceY, 0.05f);

  DropAndLand();
  ASSERT_TRUE(RunUntil([&] { return State() == int(States::Input); }));
  Frames(30);
  // The first piece lies under the second: the line ends on its top.
  const float top = w.mapPieceManager->PieceList().front()->meshRenderer->bounds().max().y;
  const float y = Current()->transform().position().y;
  EXPECT_LT(Length(), y - 0.05f);
  EXPECT_GT(Length(), y - top - 0.05f);
}

} // namespace
} // namespace Zavik::Test
