// The player's three switches — music, sound, vibration —, how they are stored and obeyed, and
// the music going quiet while the application is in the background.

#include <string_view>

#include "data/SaveDataKeys.h"
#include "tests/feedback/FeedbackRun.h"

namespace Zavik::Test {
namespace {

using SeId = SoundManager::SeId;

// Checks that the music, sound and vibration switches are stored, survive a restart and take
// effect at once. Each test calls Launch itself, on a data folder of its own, so it begins as a
// first start; Relaunch then starts the game again on the same folder. Switches are reached
// through the running game's managers, so a reference taken before a Relaunch must not be used
// after it.
class SwitchesTest : public FeedbackRun {
protected:
  engine::ReactiveProperty<bool>& MusicOn() { return Sound().IsOnMusic; }
  engine::ReactiveProperty<bool>& SoundOn() { return Sound().IsOnSound; }
  engine::ReactiveProperty<bool>& VibrationOn() { return Vibration().IsOnVibration; }
  // Looks the switch up afresh on each call, which lets a loop go on using its key across a
  // Relaunch. A key that is neither music nor sound yields the vibration switch.
  engine::ReactiveProperty<bool>& Of(std::string_view key) {
    if (key == SaveDataKeys::KEY_MUSIC) return MusicOn();
    if (key == SaveDataKeys::KEY_SOUND) return SoundOn();
    return VibrationOn();
  }
};

constexpr std::string_view kKeys[] = {SaveDataKeys::KEY_MUSIC, SaveDataKeys::KEY_SOUND,
                                      SaveDataKeys::KEY_VIBRATION};

TEST_F(SwitchesTest, AFirstStartTurnsEverySwitchOnAndStoresItAtOnce) {
  Launch();
  for (std::string_view key : kKeys) {
    SCOPED_TRACE(std::string(key));
    EXPECT_TRUE(Of(key).Value());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(key));
    // Stored gives -1 for a missing key, so a 1 here, or a 0 in the tests below, was really
    // written.
    EXPECT_EQ(Stored(key), 1);
  }
}

TEST_F(SwitchesTest, EveryChangeIsStoredAndTheNextStartKeepsIt) {
  Launch();
  for (std::string_view key : kKeys) {
    SCOPED_TRACE(std::string(key));
    Of(key).SetValue(false);
    EXPECT_EQ(Stored(key), 0);
    Relaunch();
    EXPECT_FALSE(Of(key).Value());
    EXPECT_EQ(Stored(key), 0);
    // Switched back on so that the next key's round again begins with all three on.
    Of(key).SetValue(true);
    EXPECT_EQ(Stored(key), 1);
  }
}

TEST_F(SwitchesTest, MusicOffSilencesTheMusicAndOnBringsItBack) {
  Launch();
  ASSERT_TRUE(Music().isPlaying());
  MusicOn().SetValue(false);
  EXPECT_FALSE(Music().isPlaying());
  MusicOn().SetValue(true);
  EXPECT_TRUE(Music().isPlaying());

  MusicOn().SetValue(false);
  // Close destroys the managers and Launch builds new ones, so the silence checked next can only
  // come from the stored value.
  Relaunch();
  EXPECT_FALSE(Music().isPlaying()) << "a start with the music off is quiet";
  MusicOn().SetValue(true);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().clip(), Sound()._bgmTitle);
}

TEST_F(SwitchesTest, SoundOffSilencesEveryEffectButNotTheMusic) {
  Launch();
  SoundOn().SetValue(false);
  for (SeId id : {SeId::Button, SeId::Spawn, SeId::Collide, SeId::GameOver}) {
    Sound().PlaySE(id);
    // Both forms of PlaySE, with and without a volume, have to obey the switch.
    Sound().PlaySE(id, 1.0f);
  }
  drive.TapWidget(game->screens.startButton->gameObject());
  // A missing clip proves more than a silent source, which might have played a short effect to its
  // end.
  for (auto& s : Sound()._seSources) EXPECT_FALSE(s->clip()) << "no source was even given a clip";
  EXPECT_TRUE(Music().isPlaying());

  SoundOn().SetValue(true);
  Sound().PlaySE(SeId::GameOver);
  EXPECT_EQ(SourcesPlaying(), 1);
}

TEST_F(SwitchesTest, VibrationOffStopsBothVibrationsFromTheNextEvent) {
  Launch();
  const auto plays = [] { return engine::Haptics::playCount(); };
  uint64_t before = plays();
  StartGame(); // the first spawn
  EXPECT_GT(plays(), before) << "a spawn vibrates";

  // Counted again here, so the spawn's vibrations cannot pass for the touch-down's.
  before = plays();
  Release();
  ASSERT_GE(drive.RunUntil([&] { return Piece()->IsCollided(); }, 600), 0);
  EXPECT_GT(plays(), before) << "a touch-down vibrates";
  // The switch flips between the knock and its rebound: the rebound is dropped too.
  VibrationOn().SetValue(false);
  EXPECT_EQ(Stored(SaveDataKeys::KEY_VIBRATION), 0);

  // Taken after the switch went off; from here a rebound, a spawn and a touch-down must all leave
  // the count as it is.
  before = plays();
  ASSERT_GE(RunUntilState(States::Input), 0); // the next spawn
  Release();
  ASSERT_GE(drive.RunUntil([&] { return Piece()->IsCollided(); }, 600), 0);
  // Gives a delayed rebound time to arrive before the count is compared.
  Frames(30);
  EXPECT_EQ(plays(), before);

  VibrationOn().SetValue(true);
  ASSERT_GE(RunUntilState(States::Input), 0);
  // The count still equalled before a moment ago, so any rise comes from after the switch went
  // back on.
  EXPECT_GT(plays(), before) << "switched back on, the next spawn vibrates";
}

TEST_F(SwitchesTest, TheMusicPausesWithTheApplicationAndGoesOnAfter) {
  Launch();
  ASSERT_TRUE(Music().isPlaying());
  rt->SetApplicationPaused(true);
  EXPECT_TRUE(rt->applicationPaused());
  // A paused source also reports that it is not playing, so isPaused is what tells a pause from a
  // stop.
  EXPECT_TRUE(Music().isPaused());
  EXPECT_FALSE(Music().isPlaying());
  rt->SetApplicationPaused(false);
  EXPECT_FALSE(Music().isPaused());
  EXPECT_TRUE(Music().isPlaying());

  // Switched off while away, the music stays quiet on the way back.
  rt->SetApplicationPaused(true);
  MusicOn().SetValue(false);
  rt->SetApplicationPaused(false);
  EXPECT_FALSE(Music().isPlaying());
  // And switched on while away, it waits for the way back.
  rt->SetApplicationPaused(true);
  MusicOn().SetValue(true);
  // The switch is on, but the application's pause still holds the music back.
  EXPECT_FALSE(Music().isPlaying());
  rt->SetApplicationPaused(false);
  EXPECT_TRUE(Music().isPlaying());
}

} // namespace
} // namespace Zavik::Test
