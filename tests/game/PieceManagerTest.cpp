// The piece manager's draw and spawn, the country selection, the guide line,
// the first-contact notice and the ground chosen at every game start.

#include <map>
#include <optional>
#include <set>

#include "common/List.h"
#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "game/Ground.h"
#include "game/GroundManager.h"
#include "game/MapPieceFallLine.h"
#include "tests/game/GameFixture.h"
#include "ui/dialogs/CountrySelectPopup.h"

namespace Zavik::Test {

TEST_F(GameFixture, DrawsEveryRegionIndependentlyWithTheEngineRandom) {
  Launch();
  const CountryModel* usa = w.mapPieceManager->CurrentCountrySetting().Value();
  ASSERT_NE(usa, nullptr);
  const int n = static_cast<int>(usa->StateSettingList.size());
  engine::Random::InitState(42);
  std::vector<int> expected;
  for (int i = 0; i < 200; ++i) expected.push_back(engine::Random::Range(0, n));
  engine::Random::InitState(42);
  std::vector<int> drawn;
  bool twiceInARow = false;
  for (int i = 0; i < 200; ++i) {
    MapPiece* p = w.mapPieceManager->SpawnPiece({3, 2, -4});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w.mapPieceManager->CurrentPiece(), p);
    if (!drawn.empty() && drawn.back() == p->ID()) twiceInARow = true;
    drawn.push_back(p->ID());
  }
  EXPECT_EQ(drawn, expected);
  EXPECT_TRUE(twiceInARow);
  EXPECT_EQ(w.mapPieceManager->PieceList().size(), 200u);
  // Only the height of the spawn point is used.
  const engine::Vec3 at = w.mapPieceManager->CurrentPiece()->transform().position();
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_EQ(at.y, 2.0f);
  EXPECT_EQ(at.z, 0.0f);
  // Pieces are created anew for every draw, under the piece root.
  std::set<MapPiece*> distinct;
  for (auto& p : w.mapPieceManager->PieceList()) {
    distinct.insert(p.get());
    EXPECT_EQ(p->transform().parent(), w.mapPieceRoot);
  }
  EXPECT_EQ(distinct.size(), 200u);

  UI::UiResult::OnClickRestartMessage::Instance().PublishGlobal();
  EXPECT_TRUE(w.mapPieceManager->PieceList().empty());
  EXPECT_EQ(Current(), nullptr);
  w.mapPieceManager->SpawnPiece({});
  EXPECT_EQ(w.mapPieceManager->PieceList().size(), 1u);
}

TEST_F(GameFixture, CountryDialogSelectsStoresAndRefreshesTheProgressButton) {
  withScreens = true;
  Launch();
  ASSERT_EQ(w.mapPieceManager->CurrentCountrySetting().Value()->Country, Constants::Country::USA);
  std::vector<Constants::Country> heard;
  auto sub = w.mapPieceManager->CurrentCountrySetting().Subscribe(
      [&](const CountryModel* m) { heard.push_back(m->Country); });
  heard.clear(); // the value handed over on subscription
  // The real dialog: opened, a cell clicked (or none), closed with its close button.
  auto closeDialog = [&](std::optional<Constants::Country> pick) {
    CountrySelectPopup* dialog = CountrySelectPopup::Open();
    ASSERT_NE(dialog, nullptr);
    Frames(20);
    for (auto& cell : dialog->countrySelectCells)
      if (pick && cell->gameObject().activeSelf() && cell->Country() == *pick)
        cell->mainButton->Click();
    dialog->buttonClose->Click();
    Frames(20);
  };

  closeDialog(std::nullopt);
  EXPECT_TRUE(heard.empty()) << "the country already selected notifies nobody";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::KEY_COUNTRY));

  SaveDataExtension::SaveList(SaveDataKeys::GetCollectionKey(Constants::Country::Japan),
                              Common::List<int32_t>{1, 1, 0, 1});
  w.collectionManager->LoadProgress(w.mapPieceManager->countrySettings);
  closeDialog(Constants::Country::Japan);
  sub->Dispose();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], Constants::Country::Japan);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveDataKeys::KEY_COUNTRY, 0), 1);
  const int japanTotal =
      w.collectionManager->CollectionDict().at(Constants::Country::Japan).StateTotalCount();
  EXPECT_EQ(screens->collectionProgress->TextCount(), "3/" + std::to_string(japanTotal));

  // The next spawn draws from the new country.
  PressStart();
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->StateSetting().Country, Constants::Country::Japan);
}

TEST_F(GameFixture, GuideLineGrowsInFollowsTheHeldPieceAndHidesOnReleaseOrLoss) {
  Launch();
  MapPieceFallLine* line = w.fallLine;
  EXPECT_FALSE(line->gameObject().activeSelf()) << "no target yet: hidden on its first frame";
  const engine::Vec3 full = line->transform().localScale();
  PressStart();
  EXPECT_TRUE(line->gameObject().activeSelf());
  EXPECT_EQ(line->TargetMapPiece(), Current());
  EXPECT_EQ(line->transform().localScale().x, 0.0f);
  Frames(7); // 0.117 s: still growing
  EXPECT_GT(line->transform().localScale().x, 0.0f);
  EXPECT_LT(line->transform().localScale().x, full.x);
  Frames(9); // 0.267 s: done
  EXPECT_FLOAT_EQ(line->transform().localScale().x, full.x);
  Frames(15);
  ASSERT_EQ(State(), int(States::Input));
  Current()->transform().SetPosition({1.5f, 6.0f, 0.25f});
  Frames(1);
  const engine::Vec3 at = line->transform().position();
  EXPECT_FLOAT_EQ(at.x, 1.5f);
  EXPECT_FLOAT_EQ(at.y, 6.0f);
  EXPECT_FLOAT_EQ(at.z, 0.25f);
  Tap();
  EXPECT_FALSE(line->gameObject().activeSelf()) << "hidden on release";
  EXPECT_EQ(line->TargetMapPiece(), Current()) << "the target stays set";

  // Shown again at the next spawn; destroying its piece hides it.
  ASSERT_TRUE(RunUntil([&] { return State() == int(States::Spawn); }, 900));
  EXPECT_TRUE(line->gameObject().activeSelf());
  engine::Destroy(&Current()->gameObject());
  Frames(2);
  EXPECT_FALSE(line->gameObject().activeSelf());

  // The segments are spaced 20 apart along local z, in hierarchy order.
  auto segments = line->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
  ASSERT_GE(segments.size(), 2u);
  for (size_t i = 0; i < segments.size(); ++i)
    EXPECT_FLOAT_EQ(segments[i]->transform().localPosition().z, 20.0f * float(i));
}

TEST_F(GameFixture, OnlyTheFirstContactAfterASpawnCountsAndOnlyWithGroundOrPiece) {
  Launch();
  PressStart();
  MapPiece* piece = Current();
  engine::GameObject* crate = scene->CreateGameObject("Crate");
  engine::GameObject* ground = &w.groundManager->CurrentGround()->gameObject();
  int notices = 0;
  auto sub = MapPiece::FirstCollisionEvent::ReceiveGlobal(
      [&](MapPiece::FirstCollisionEvent&) { ++notices; });
  auto touch = [&](engine::GameObject* other) {
    engine::Collision c;
    c.gameObject = other;
    piece->OnCollisionEnter(c);
  };
  // Untagged first: the flag is set, no notice, and the ground afterwards gives none either.
  touch(crate);
  EXPECT_TRUE(piece->IsCollided());
  touch(ground);
  EXPECT_EQ(notices, 0);
  // A new spawn arms it again; the ground and a piece both count, once.
  piece->Spawn({0, 5, 0});
  EXPECT_FALSE(piece->IsCollided());
  touch(ground);
  touch(ground);
  EXPECT_EQ(notices, 1);
  piece->Spawn({0, 5, 0});
  MapPiece* other = w.mapPieceManager->SpawnPiece({0, 9, 0});
  touch(&other->gameObject());
  EXPECT_EQ(notices, 2);

  // The real drop: one notice when the piece lands on the ground.
  UI::UiResult::OnClickRestartMessage::Instance().PublishGlobal();
  ASSERT_TRUE(RunUntil([&] { return State() == int(States::Input); }, 90));
  notices = 0;
  DropAndLand();
  sub->Dispose();
  EXPECT_EQ(notices, 1);
}

TEST_F(GameFixture, GroundIsRecreatedAtEveryStartAndChosenByIdSuffix) {
  // Extra templates whose names end in 11 and 21 (so also in 1).
  auto reg = [&](const std::string& name) {
    scene->RegisterTemplate(name, [name](engine::Scene& s, engine::Transform* parent) {
      engine::GameObject* o = s.CreateGameObject(name, parent);
      o->SetTag(std::string(Constants::TAG_GROUND));
      o->AddComponent<Ground>();
      return o;
    });
  };
  struct Case {
    std::vector<std::string> prefabs;
    int groundId;
    std::string shown;
  } cases[] = {
      {{"Ground11", "Ground1", "Ground2"}, 1, "Ground11"},
      {{"Ground1", "Ground11", "Ground2"}, 1, "Ground1"},
      {{"Ground21", "Ground1", "Ground11"}, 11, "Ground11"},
      {{"Ground1", "Ground2", "Ground3"}, 2, "Ground2"},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetInt(SaveDataKeys::KEY_CURRENT_GROUND, c.groundId);
    engine::PlayerPrefs::Save();
    Reopen(true);
    reg("Ground11");
    reg("Ground21");
    w.groundManager->groundPrefabs = c.prefabs;
    PressStart();
    ASSERT_NE(w.groundManager->CurrentGround(), nullptr);
    EXPECT_EQ(w.groundManager->CurrentGround()->gameObject().name(), c.shown) << c.groundId;
    EXPECT_EQ(w.groundManager->CurrentGround()->transform().parent(), w.groundParent);
  }

  // Two games with the same ground: the object is destroyed and made anew.
  engine::Ref<Ground> first = w.groundManager->CurrentGround();
  MyEvents::GameOverEvent::Instance().PublishGlobal();
  UI::UiResult::OnClickRestartMessage::Instance().PublishGlobal();
  Frames(31);
  ASSERT_EQ(State(), int(States::Spawn));
  EXPECT_FALSE(first) << "the first game's ground is gone";
  ASSERT_NE(w.groundManager->CurrentGround(), nullptr);
  EXPECT_NE(w.groundManager->CurrentGround(), first.get());
  EXPECT_EQ(w.groundManager->CurrentGround()->gameObject().name(), "Ground2");
}

} // namespace Zavik::Test
