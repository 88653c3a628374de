// What the player reads and aims with: the name label fitted into the
// piece's outline, and the guide line that ends on whatever the held piece
// would land on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AssetPaths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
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

class PieceLabelInGame : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PieceLabelInGame, EveryRegionNameIsReadableAndKeptWhole) {
  // The real font's measures (the atlas is built on the CPU).
  engine::AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
  auto dev = engine::GraphicsDevice::Create(engine::GraphicsMode::Headless);
  engine::ImGuiLayer ui(*dev);
  Launch();
  engine::Localization::SetLanguage(GetParam());
  w.collectionManager->DebugCompleteList(); // every label shows its name
  for (const CountryModel& country : w.mapPieceManager->CountryModels()) {
    for (const StateSetting& s : country.StateSettingList) {
      engine::GameObject* o = scene->Instantiate(s.Prefab, w.mapPieceRoot);
      engine::GameObject* label =
          scene->Instantiate(w.mapPieceManager->mapPieceTextPrefab, &o->transform());
      auto* piece = o->GetComponent<MapPiece>();
      auto* text = label->GetComponentInChildren<engine::TextMesh3D>(true);
      piece->Init(s, text, country.TextPosZ);
      piece->Spawn({0, 5, 0});
      const std::string name = MapPiece::GetName(s.Country, s.StateNameKey());
      std::string shown = text->text;
      EXPECT_GE(text->fontSize, MapPiece::LABEL_MIN_FONT_SIZE) << name;
      EXPECT_LE(text->fontSize, MapPiece::LABEL_MAX_FONT_SIZE) << name;
      // Shown whole, on one line or two; or, on a piece too small for it, its first three
      // characters or more and an ellipsis.
      if (size_t cut = shown.find("\u2026"); cut != std::string::npos) {
        EXPECT_EQ(name.compare(0, cut, shown, 0, cut), 0) << shown;
        EXPECT_GE(cut, 3u) << shown;
      } else if (size_t nl = shown.find('\n'); nl != std::string::npos) {
        const std::string joined = shown.substr(0, nl) + shown.substr(nl + 1);
        const std::string spaced = shown.substr(0, nl) + " " + shown.substr(nl + 1);
        EXPECT_TRUE(joined == name || spaced == name) << shown;
      } else {
        EXPECT_EQ(shown, name);
      }
      engine::Destroy(o);
    }
  }
  Frames(1);
}

INSTANTIATE_TEST_SUITE_P(Languages, PieceLabelInGame, ::testing::Values("en", "ja", "zh"));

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
