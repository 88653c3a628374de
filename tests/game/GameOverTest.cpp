// Piece rules, the collection record, the game over with its best count and
// play count, and the reward that survives a quit or a killed process.

#include <algorithm>
#include <string>

#include "common/List.h"
#include "data/CoinRepository.h"
#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "data/User.h"
#include "engine/core/Log.h"
#include "engine/core/TextForm.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailEffect.h"
#include "game/GameOverArea.h"
#include "game/PendingReward.h"
#include "tests/common/LogCapture.h"
#include "tests/game/GameFixture.h"

namespace Zavik::Test {

namespace {
int Coins() {
  return engine::PlayerPrefs::GetInt(SaveDataKeys::KEY_COIN, 0);
}
void Land(MapPiece* piece) {
  MyEvents::MapPieceFallStopEvent::Instance(piece).PublishGlobal();
}
/// The label shows the region's name or, where that would be too small, its short form (on
/// one line or wrapped at a space).
bool ShowsRegion(const MapPiece& piece) {
  std::string shown = piece.TextName()->text;
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  const auto& s = piece.StateSetting();
  return shown == MapPiece::GetName(s.Country, s.StateNameKey()) ||
         shown == MapPiece::GetShortName(s.Country, s.StateNameKey());
}
} // namespace

TEST_F(GameFixture, RestTestNeedsAContactAndSquaredSpeedStrictlyBelowTheThreshold) {
  Launch();
  StartToInput();
  MapPiece* piece = Current();
  auto* trail = piece->GetComponent<engine::TrailEffect>();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->enabled()) << "off while held";
  Tap();
  ASSERT_EQ(State(), int(States::Fall));
  EXPECT_TRUE(trail->enabled()) << "on while falling";
  EXPECT_FALSE(piece->IsFallFinished()) << "no contact yet";
  ASSERT_TRUE(RunUntil([&] { return piece->IsCollided(); }, 300));
  struct Case {
    engine::Vec3 v, w;
    bool atRest;
  } cases[] = {
      {{0.0317f, 0, 0}, {}, false},      // 0.001005: sliding slowly
      {{0, 0.0316f, 0}, {}, true},       // 0.000999
      {{0.02f, 0.02f, 0.01f}, {}, true}, // 0.0009
      {{0, 0, 0}, {0, 0, 5}, true},      // spinning in place
  };
  for (const Case& c : cases) {
    piece->rigidBody->SetVelocity(c.v);
    piece->rigidBody->SetAngularVelocity(c.w);
    EXPECT_EQ(piece->IsFallFinished(), c.atRest) << c.v.x << "," << c.v.y << " spin " << c.w.z;
  }
  EXPECT_TRUE(ShowsRegion(*piece)) << piece->TextName()->text;
  EXPECT_FALSE(trail->enabled()) << "off once at rest";
}

TEST_F(GameFixture, LabelShowsQuestionMarkUntilCollectedAndIsSizedByTheLossyRule) {
  LogCapture logs;
  Launch();
  PressStart();
  MapPiece* piece = Current();
  ASSERT_NE(piece->TextName(), nullptr);
  EXPECT_EQ(piece->TextName()->text, "?");
  const engine::Transform& label = piece->TextName()->transform();
  Frames(31); // the grow-in has ended: the piece is back at its template scale
  EXPECT_NEAR(label.lossyScale().x, 0.03f, 1e-5f);
  EXPECT_NEAR(label.lossyScale().y, 0.03f, 1e-5f);
  EXPECT_FLOAT_EQ(label.localPosition().z, w.mapPieceManager->CountryModels()[0].TextPosZ);
  EXPECT_NEAR(label.localEulerAngles().y, 180.0f, 1e-3f);
  // Unturned and back at its template scale, the renderer's bounds are those Init measured.
  const engine::Vec3 size = piece->meshRenderer->bounds().size();
  const float mass = (size.x + size.y + size.z) * 0.1f;
  EXPECT_NEAR(piece->rigidBody->mass(), mass, 1e-5f);
  EXPECT_EQ(logs.Count(engine::LogLevel::Info,
                       std::to_string(piece->ID()) +
                           " mass:" + engine::TextForm::Float(piece->rigidBody->mass())),
            1);
  EXPECT_EQ(piece->ToString(), "[ピース]" + std::to_string(piece->ID()) + ",");

  w.collectionManager->DebugCompleteList();
  UI::UiResult::OnClickRestartMessage::Instance().PublishGlobal();
  Frames(40);
  ASSERT_NE(Current(), nullptr);
  EXPECT_TRUE(ShowsRegion(*Current())) << Current()->TextName()->text;
  EXPECT_NE(Current()->TextName()->text, "?");
}

TEST_F(GameFixture, StoredCollectionListsArePaddedAndExtraEntriesKept) {
  const std::string usa = SaveDataKeys::GetCollectionKey(Constants::Country::USA);
  const std::string japan = SaveDataKeys::GetCollectionKey(Constants::Country::Japan);
  // Both lists must be in the store before Launch, which loads them. USA is too short, with ids 0
  // and 2 collected; Japan is too long, and its only mark, index 55, lies past the regions.
  SaveDataExtension::SaveList(usa, Common::List<int32_t>{1, 0, 1});
  auto longList = Common::List<int32_t>::WithCount(60);
  longList.Set(55, 1);
  SaveDataExtension::SaveList(japan, longList);
  Launch();
  const auto& dict = w.collectionManager->CollectionDict();
  EXPECT_EQ(dict.at(Constants::Country::USA).CountList.Count(), 50);
  EXPECT_EQ(dict.at(Constants::Country::USA).CollectionCount(), 2);
  EXPECT_EQ(dict.at(Constants::Country::Japan).CountList.Count(), 60);
  EXPECT_EQ(dict.at(Constants::Country::Japan).CollectionCount(), 0) << "extras are not regions";
  EXPECT_TRUE(w.collectionManager->IsCollected(Constants::Country::USA, 2));
  EXPECT_FALSE(w.collectionManager->IsCollected(Constants::Country::USA, 1));
  // Negative and oversized ids have to come back as not collected instead of indexing the list.
  for (int id : {-1, 50, 60, 1000})
    EXPECT_FALSE(w.collectionManager->IsCollected(Constants::Country::China, id)) << id;

  // A first landing writes every country; the long list comes back unchanged.
  int notices = 0, lastCount = 0, lastTotal = 0;
  auto sub = MapPieceCollectionManager::OnIncrementCount::ReceiveGlobal(
      [&](MapPieceCollectionManager::OnIncrementCount& m) {
        ++notices;
        lastCount = m.CollectionCount();
        lastTotal = m.TotalCollectionCount();
      });
  PressStart();
  MapPiece* piece = Current();
  // The spawned region depends on the random draw and may be one of the two already stored, so the
  // expected number of notices is worked out from the state before landing.
  const bool wasCollected = w.collectionManager->IsCollected(Constants::Country::USA, piece->ID());
  Land(piece);
  Land(piece); // the same region again counts once
  sub->Dispose();
  EXPECT_EQ(notices, wasCollected ? 0 : 1);
  if (!wasCollected) {
    // Two regions were stored and this landing adds one: 2 + 1 = 3 of 50.
    EXPECT_EQ(lastCount, 3);
    EXPECT_EQ(lastTotal, 50);
  }
  EXPECT_EQ(SaveDataExtension::LoadList(japan), longList);
  EXPECT_EQ(SaveDataExtension::LoadList(usa).Count(), 50);
}

TEST_F(GameFixture, NothingIsStoredUntilTheFirstRegionThenEveryCountryIsWritten) {
  Launch();
  const Constants::Country all[] = {Constants::Country::USA, Constants::Country::Japan,
                                    Constants::Country::China};
  for (auto c : all) {
    // Even with nothing stored, each list in memory has one entry per region, while its key stays
    // absent.
    EXPECT_EQ(w.collectionManager->CollectionDict().at(c).CountList.Count(),
              w.collectionManager->CollectionDict().at(c).StateTotalCount());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::GetCollectionKey(c)));
  }
  PressStart();
  // One USA landing is enough to create the keys of all three countries.
  Land(Current());
  for (auto c : all) EXPECT_TRUE(engine::PlayerPrefs::HasKey(SaveDataKeys::GetCollectionKey(c)));
  EXPECT_TRUE(w.collectionManager->IsCollected(Constants::Country::USA, Current()->ID()));
}

TEST_F(GameFixture, GameOverKeepsTheBestPerCountryAndCountsThePlay) {
  // Japan's best is stored first to show that a USA game leaves it alone.
  User::SetBestScore(Constants::Country::Japan, 9);
  Launch();
  StartToInput();
  for (int i = 0; i < 3; ++i) Land(Current());
  int entered = 0;
  auto sub = GameStateGameOver::OnEnterGameOver::ReceiveGlobal(
      [&](GameStateGameOver::OnEnterGameOver&) { ++entered; });
  MyEvents::GameOverEvent::Instance().PublishGlobal();
  MyEvents::GameOverEvent::Instance().PublishGlobal(); // the same game: ignored
  sub->Dispose();
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(User::GetBestScore(Constants::Country::USA), 3);
  EXPECT_EQ(User::GetBestScore(Constants::Country::Japan), 9);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveDataKeys::TOTAL_PLAY_COUNT, 0), 1);
  Frames(5);
  EXPECT_EQ(Coins(), 3); // no screens here: the sequence runs straight to the credit
  EXPECT_EQ(PendingReward::Pending(), 0);

  // Next game: an equal count writes no new best; a count of 0 still counts the play.
  UI::UiResult::OnClickRestartMessage::Instance().PublishGlobal();
  // Past the 30-frame restart delay, so the next game is running with its count back at 0 when it
  // ends.
  Frames(35);
  MyEvents::GameOverEvent::Instance().PublishGlobal();
  EXPECT_EQ(User::GetBestScore(Constants::Country::USA), 3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveDataKeys::TOTAL_PLAY_COUNT, 0), 2);
  EXPECT_EQ(Coins(), 3);
}

TEST_F(GameFixture, GameOverAreaEndsTheGameAndFreezesEveryPieceThatEnters) {
  Launch();
  StartToInput();
  MapPiece* first = Current();
  DropAndLand();
  ASSERT_TRUE(RunUntil([&] { return State() == int(States::Input); }));
  MapPiece* second = Current();
  const float areaTop = w.gameOverArea->GetComponent<engine::BoxCollider>()->bounds().max().y;
  // Push both pieces off, one after the other, into the area.
  for (MapPiece* p : {first, second}) {
    // The held piece is kinematic and would ignore the velocity. At x = 8 both pieces are clear of
    // the ground, whose half width is at most 5.25, and fall straight into the area.
    p->rigidBody->SetIsKinematic(false);
    p->transform().SetPosition({8, areaTop + 1.0f, 0});
    p->rigidBody->SetVelocity({0, -8, 0});
    ASSERT_TRUE(RunUntil([&] { return p->rigidBody->isKinematic(); }, 120));
    // The first piece ends the game; the second enters when it is already over and must still be
    // frozen.
    EXPECT_EQ(State(), int(States::GameOver));
  }
  // Frozen where they entered.
  const float y = second->transform().position().y;
  Frames(30);
  // Exact equality is intended: a kinematic body does not drift under gravity, even over 30
  // frames.
  EXPECT_EQ(second->transform().position().y, y);

  // Something that is not a piece still ends a game, and nothing is frozen.
  UI::UiResult::OnClickRestartMessage::Instance().PublishGlobal();
  Frames(31);
  ASSERT_EQ(State(), int(States::Spawn));
  // A plain body with a collider but no MapPiece; it starts at rest and gravity carries it into
  // the area.
  engine::GameObject* crate = scene->CreateGameObject("Crate");
  crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  crate->AddComponent<engine::Rigidbody>();
  crate->transform().SetPosition({8, areaTop + 1.0f, 0});
  ASSERT_TRUE(RunUntil([&] { return State() == int(States::GameOver); }, 120));
  EXPECT_FALSE(crate->GetComponent<engine::Rigidbody>()->isKinematic());
}

/// How a game with a reward of 4 ends: the coin animation credits it, or the process stops
/// first, by a normal quit or killed (no quit step), and starts again as often as listed.
struct RewardEnding {
  const char* name;
  bool animationCredits;
  std::vector<bool> reopens; // each a later start; true after a normal quit, false after a kill
};

class RewardCredit : public GameFixture, public ::testing::WithParamInterface<RewardEnding> {};

TEST_P(RewardCredit, IsPendingFromTheGameOverAndCreditedExactlyOnce) {
  const RewardEnding& ending = GetParam();
  withScreens = true;
  engine::PlayerPrefs::SetInt(SaveDataKeys::KEY_COIN, 10);
  Launch();
  StartToInput();
  for (int i = 0; i < 4; ++i) Land(Current());
  MyEvents::GameOverEvent::Instance().PublishGlobal();
  EXPECT_EQ(PendingReward::Pending(), 4) << "durable from the game over";
  EXPECT_EQ(Coins(), 10) << "the balance is credited after the animation";
  if (ending.animationCredits) {
    ASSERT_TRUE(RunUntil([&] { return Coins() != 10; }, 60 * 10));
    EXPECT_EQ(Coins(), 14);
    EXPECT_EQ(PendingReward::Pending(), 0);
  } else {
    Frames(60); // the result screen is still fading in
    ASSERT_EQ(Coins(), 10);
  }
  for (size_t i = 0; i < ending.reopens.size(); ++i) {
    Reopen(ending.reopens[i]);
    EXPECT_EQ(Coins(), 14) << "start " << i;
    EXPECT_EQ(PendingReward::Pending(), 0) << "start " << i;
  }
  EXPECT_EQ(CoinRepository().GetCoin().Value(), 14);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RewardCredit,
    ::testing::Values(
        // A normal quit after the credit credits nothing more.
        RewardEnding{"CreditedAfterTheCoinAnimation", true, {true}},
        // Quit while the result screen is still fading in: credited before exit.
        RewardEnding{"QuitDuringTheResultScreen", false, {true}},
        // Killed before the credit: the next start credits it, the one after nothing more.
        RewardEnding{"KilledBeforeTheCredit", false, {false, false}}),
    [](const ::testing::TestParamInfo<RewardEnding>& info) { return info.param.name; });

} // namespace Zavik::Test
