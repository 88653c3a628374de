// What the player hears: the effect sources and their cut-off, effects without a clip, the
// buttons' clicks and the touch-down's loudness.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "feedback/ButtonSePlayer.h"
#include "game/GameStateGameOver.h"
#include "tests/feedback/FeedbackRun.h"

namespace Zavik::Test {
namespace {

using SeId = SoundManager::SeId;

class SoundManagerTest : public FeedbackRun {
protected:
  void SetUp() override { Launch(); }
  /// An effect source was last played with `clip`. (Whether it still sounds depends on how much
  /// real time the unthrottled frames took, so only sounds checked at once ask isPlaying.)
  bool Played(const engine::AudioClipPtr& clip) {
    for (auto& s : Sound()._seSources)
      if (s->clip() == clip) return true;
    return false;
  }
};

TEST_F(SoundManagerTest, TheTitleMusicPlaysFromTheFirstFrameInALoop) {
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().clip(), Sound()._bgmTitle);
  EXPECT_TRUE(Music().loop);
  EXPECT_EQ(SourcesPlaying(), 0) << "the music takes no effect source";
}

TEST_F(SoundManagerTest, WithEverySourceBusyANewEffectCutsTheFirstAndTheMusicPlaysOn) {
  const int n = int(Sound()._seSources.size());
  ASSERT_GE(n, 1);
  // The game-over tune lasts 1.6 s: all of these are still sounding when the next one comes.
  for (int i = 0; i < n; ++i) Sound().PlaySE(SeId::GameOver);
  ASSERT_EQ(SourcesPlaying(), n);

  Sound().PlaySE(SeId::Spawn);
  EXPECT_EQ(Source(0).clip(), Sound()._acSpawn);
  EXPECT_TRUE(Source(0).isPlaying());
  for (int i = 1; i < n; ++i) {
    EXPECT_EQ(Source(i).clip(), Sound()._acGameOver) << "source " << i;
    EXPECT_TRUE(Source(i).isPlaying()) << "source " << i;
  }
  EXPECT_TRUE(Music().isPlaying());

  if (n < 3) return;
  // A source that has gone quiet is taken before the first one is cut off.
  Source(2).Stop();
  EXPECT_EQ(Sound().AqcuireSeAudioSource(), &Source(2));
  Sound().PlaySE(SeId::Collide);
  EXPECT_EQ(Source(2).clip(), Sound()._acCollide);
  EXPECT_EQ(Source(0).clip(), Sound()._acSpawn);
}

// A button whose effect id is `id`, on an object of its own, started.
engine::Button* ButtonPlaying(engine::Scene& scene, SeId id) {
  engine::GameObject* go = scene.CreateGameObject("TestButton");
  auto* button = go->AddComponent<engine::Button>();
  go->AddComponent<ButtonSePlayer>()->_seId = id;
  return button;
}

TEST_F(SoundManagerTest, ButtonsPlayTheirEffectAndAnIdWithoutAClipPlaysAndReportsNothing) {
  struct Case {
    const char* name;
    SeId id;
    bool heard;
  };
  const Case cases[] = {
      {"the click", SeId::Button, true},
      {"an id no clip is registered under", static_cast<SeId>(99), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Button* button = ButtonPlaying(rt->scene(), c.id);
    Frames(1); // the player binds to its button before its first frame
    std::vector<std::string> reports;
    engine::Log::SetListener([&](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Info) reports.emplace_back(line);
    });
    ASSERT_TRUE(button->Click());
    engine::Log::SetListener({});
    EXPECT_EQ(SourcesPlaying(), c.heard ? 1 : 0);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(Music().isPlaying());
    for (auto& s : Sound()._seSources) s->Stop();
  }
}

TEST_F(SoundManagerTest, EveryButtonOfTheScreensClicksWhenTouched) {
  int buttons = 0;
  for (const auto& o : rt->scene().objects()) {
    if (!o->GetComponent<engine::Button>()) continue;
    ++buttons;
    EXPECT_TRUE(o->GetComponent<ButtonSePlayer>()) << o->name() << " has no click";
  }
  EXPECT_GT(buttons, 3);

  WaitForFooter();
  drive.TapWidget(game->screens.startButton->gameObject());
  EXPECT_TRUE(Played(Sound()._acButtonClick));
}

TEST_F(SoundManagerTest, PlayTellsItsSpawnsTouchDownsAndGameOver) {
  StartGame();
  EXPECT_TRUE(Played(Sound()._acSpawn));

  bool heardTouchDown = false;
  auto sub = MapPiece::FirstCollisionEvent::ReceiveGlobal(
      [&](MapPiece::FirstCollisionEvent&) { heardTouchDown = Played(Sound()._acCollide); });
  Release();
  ASSERT_GE(drive.RunUntil([&] { return Piece()->IsCollided(); }, 600), 0);
  sub->Dispose();
  EXPECT_TRUE(heardTouchDown);

  GameStateGameOver::OnEnterGameOver::Instance().PublishGlobal();
  EXPECT_TRUE(Played(Sound()._acGameOver));
}

// The touch-down is as loud as the piece hit: a piece let down slowly, one dropped, one thrown.
TEST_F(SoundManagerTest, TheTouchDownIsLouderTheHarderThePieceHits) {
  enum class Drop { Gentle, Dropped, Thrown };
  struct Heard {
    float speed = -1;
    float volume = -1;
  };
  std::vector<Heard> heard;
  for (Drop drop : {Drop::Gentle, Drop::Dropped, Drop::Thrown}) {
    if (!heard.empty()) Relaunch();
    StartGame();
    Heard h;
    auto sub = MapPiece::FirstCollisionEvent::ReceiveGlobal([&](MapPiece::FirstCollisionEvent&) {
      h.speed = Piece()->FirstImpactSpeed();
      for (auto& s : Sound()._seSources)
        if (s->isPlaying() && s->clip() == Sound()._acCollide) h.volume = s->volume();
    });
    Release();
    engine::Rigidbody& body = *Piece()->rigidBody.get();
    if (drop == Drop::Thrown) body.SetVelocity({0, -25, 0});
    for (int i = 0; i < 900 && !Piece()->IsCollided(); ++i) {
      if (drop == Drop::Gentle) body.SetVelocity({0, -1, 0});
      Frames(1);
    }
    sub->Dispose();
    ASSERT_GT(h.volume, 0) << "no touch-down heard for drop " << int(drop);
    heard.push_back(h);
  }
  for (size_t i = 1; i < heard.size(); ++i) {
    EXPECT_GT(heard[i].speed, heard[i - 1].speed) << i;
    EXPECT_GT(heard[i].volume, heard[i - 1].volume) << i;
  }
  EXPECT_LT(heard[0].speed, 2.0f);
  EXPECT_LE(heard.back().volume, SoundManager::SE_VOLUME);
}

} // namespace
} // namespace Zavik::Test
