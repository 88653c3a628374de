/*
 * Plays short generated WAV files through AudioSystem and checks what each AudioSource reports
 * about itself, mostly on SDL's dummy output, which needs no sound card. The fixture writes one
 * 0.05 s clip for each test and puts sources on objects of its own scene, while each test opens
 * the output itself with AudioSystem::Init. The output takes sound in real time, so a test that
 * needs a clip to end, or to prove that it loops, sleeps for several clip lengths. Output, mute
 * and master volume belong to the process and not to a source, so TearDown resets process state
 * between tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/platform/AssetFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit sine of `seconds`, enough for the mixer to decode and play.
std::string WriteWav(const fs::path& dir, const std::string& name, float seconds) {
  const uint32_t rate = 22050;
  // The cast cuts off a part frame: 0.05 s at 22050 Hz is 1102.5, so 1102 frames and 2204 bytes of
  // samples.
  const auto frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t bytes = frames * 2;
  fs::path path = dir / name;
  std::ofstream f(path, std::ios::binary);
  // Both helpers write the value's bytes as they lie in memory, which on a little-endian machine
  // is the order a RIFF file uses.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size counts all that follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of
  // the data header make 36, so the short clip stores 36 + 2204 = 2240.
  f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8);
  // A 16-byte format chunk: PCM, one channel, then the rate, bytes per second, bytes per frame and
  // bits per sample. These must agree with the two bytes per frame counted above.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  f.write("data", 4), u32(bytes);
  // A step of 0.12 radians at 22050 Hz gives a tone of about 421 Hz, at roughly a quarter of full
  // scale. The sample goes through int16_t first because converting a negative double straight to
  // an unsigned type is undefined.
  for (uint32_t i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.12))));
  // The stream closes as the function returns, so the caller can load the path at once.
  return path.string();
}

void Wait(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class AudioTest : public ::testing::Test {
protected:
  // Runs before the first Init of the suite. The last argument 0 keeps a driver already chosen in
  // the environment.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("zavik_audio_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    shortWav_ = WriteWav(dir_, "short.wav", 0.05f);
  }
  // The scene is a member, so its sources are destroyed only after this reset; they have to
  // outlive the state it clears.
  void TearDown() override {
    ProcessState::ResetAll();
    fs::remove_all(dir_);
  }
  // The scene owns the object, so the returned pointer is good for the rest of the test and must
  // not be deleted.
  AudioSource* NewSource(AudioClipPtr clip) {
    auto* src = scene_.CreateGameObject("source")->AddComponent<AudioSource>();
    src->SetClip(std::move(clip));
    return src;
  }

  fs::path dir_;
  std::string shortWav_;
  Scene scene_;
};

TEST_F(AudioTest, ClipLoadsOnceAndMissingFileGivesNull) {
  ASSERT_TRUE(AudioSystem::Init());
  EXPECT_EQ(AudioSystem::outputName(), "dummy");
  AudioClipPtr a = AudioClip::Load(shortWav_);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->isLoaded());
  // 1102 frames last 0.04998 s; the tolerance leaves room for the cut-off part frame.
  EXPECT_NEAR(a->length(), 0.05f, 0.005f);
  EXPECT_EQ(AudioClip::Load(shortWav_), a) << "one decoded copy per path";
  EXPECT_FALSE(AudioClip::Load((dir_ / "absent.wav").string()));

  // The temporary stream closes at the end of this statement, so the file is complete before the
  // load below.
  std::ofstream((dir_ / "garbage.wav").string()) << "not a sound";
  EXPECT_FALSE(AudioClip::Load((dir_ / "garbage.wav").string()));
}

TEST_F(AudioTest, PlayStopAndLoop) {
  ASSERT_TRUE(AudioSystem::Init());
  AudioClipPtr clip = AudioClip::Load(shortWav_);
  AudioSource* once = NewSource(clip);
  AudioSource* looped = NewSource(clip);
  looped->loop = true;

  once->Play();
  looped->Play();
  EXPECT_TRUE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  Wait(300); // six times the clip: the dummy output consumes in real time
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());
}

// Both sources may have used the same channel, one after the other. A source therefore has to
// check that the sound there is still its own before it answers isPlaying or acts on Stop.
TEST_F(AudioTest, FinishedSourceDoesNotClaimItsReusedChannel) {
  ASSERT_TRUE(AudioSystem::Init());
  AudioClipPtr clip = AudioClip::Load(shortWav_);
  AudioSource* first = NewSource(clip);
  AudioSource* second = NewSource(clip);
  first->Play();
  Wait(300);
  second->Play(); // the first channel is free again and gets reused
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FALSE(first->isPlaying());
  first->Stop(); // must not halt the other source's sound
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioTest, OneShotsLayerOverTheClipAndStopEndsThem) {
  ASSERT_TRUE(AudioSystem::Init({.channels = 1})); // forces the channel pool to grow
  AudioClipPtr clip = AudioClip::Load(shortWav_);
  AudioSource* src = NewSource(clip);
  src->loop = true;
  src->Play();
  // With one channel to start with, the looping clip holds it, the one-shot needs a second and the
  // other source a third.
  src->PlayOneShot(clip, 0.5f);
  EXPECT_TRUE(src->isPlaying()) << "a one-shot must not cut off the clip";
  AudioSource* other = NewSource(clip);
  other->loop = true;
  other->Play();
  EXPECT_TRUE(other->isPlaying()) << "busy channels are added to, not stolen";
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(other->isPlaying());
}

TEST_F(AudioTest, StreamedMusicLoopsAndTheLastStarterOwnsIt) {
  ASSERT_TRUE(AudioSystem::Init());
  AudioClipPtr music = AudioClip::Load(shortWav_, AudioClip::LoadType::Streaming);
  ASSERT_TRUE(music);
  EXPECT_NE(music, AudioClip::Load(shortWav_)) << "streamed and decoded copies are distinct";
  AudioSource* title = NewSource(music);
  title->loop = true;
  title->SetVolume(0.4f);
  title->Play();
  Wait(300);
  EXPECT_TRUE(title->isPlaying());

  // This source does not loop, so it is checked straight after Play: a sleep here would let its
  // 0.05 s run out.
  AudioSource* other = NewSource(music);
  other->Play();
  EXPECT_TRUE(other->isPlaying());
  EXPECT_FALSE(title->isPlaying());
  title->Stop(); // no longer the owner: leaves the stream alone
  EXPECT_TRUE(other->isPlaying());
}

// A web page brings its music after the first frame: a clip of a file still on its way loads
// and waits; a source told to play it starts once the file is in.
TEST_F(AudioTest, MusicStillArrivingStartsOnceItsFileIsIn) {
  ASSERT_TRUE(AudioSystem::Init());
  const fs::path later = dir_ / "later";
  fs::create_directories(later);
  // Only paths under this folder count as on their way, which is why the absent file in the parent
  // folder still gives null at the end.
  SetAssetsArriving(later.string(), true);
  const std::string path = (later / "title.wav").string();
  FrameLoop frames(scene_);
  AudioClipPtr music = AudioClip::Load(path, AudioClip::LoadType::Streaming);
  ASSERT_TRUE(music) << "a file on its way is not missing";
  EXPECT_TRUE(music->arriving());
  AudioSource* title = NewSource(music);
  title->loop = true;
  title->Play();
  frames.RunFixedFrames(1);
  EXPECT_FALSE(title->isPlaying());

  fs::copy_file(shortWav_, path);
  // No frame has run since the copy: the clip's answer changes with the file itself, while the
  // source needs a frame to notice.
  EXPECT_FALSE(music->arriving());
  frames.RunFixedFrames(1); // the source sees the file and starts
  EXPECT_TRUE(title->isPlaying());
  Wait(200);
  EXPECT_TRUE(title->isPlaying()) << "it loops";

  // A source stopped while waiting does not start later; a missing file elsewhere is still missing.
  AudioSource* stopped = NewSource(AudioClip::Load((later / "other.wav").string()));
  stopped->Play();
  stopped->Stop();
  fs::copy_file(shortWav_, later / "other.wav");
  frames.RunFixedFrames(1);
  EXPECT_FALSE(stopped->isPlaying());
  EXPECT_EQ(AudioClip::Load((dir_ / "nowhere.wav").string()), nullptr);
  SetAssetsArriving(later.string(), false);
}

TEST_F(AudioTest, WithoutAnOutputEverythingIsMutedAndSafe) {
  EXPECT_FALSE(AudioSystem::Init({.driver = "no-such-driver"}));
  // A failed Init still counts as initialized; isOpen is what tells whether there is an output.
  EXPECT_TRUE(AudioSystem::initialized());
  EXPECT_FALSE(AudioSystem::isOpen());
  EXPECT_EQ(AudioSystem::outputName(), "none");

  AudioClipPtr clip = AudioClip::Load(shortWav_);
  ASSERT_TRUE(clip) << "a clip is still handed out so the game can keep its references";
  EXPECT_FALSE(clip->isLoaded());
  // Even with nothing to decode for, a path without a file gives null, so a missing asset shows on
  // a silent machine too.
  EXPECT_FALSE(AudioClip::Load((dir_ / "absent.wav").string()));
  AudioSource* src = NewSource(clip);
  src->loop = true;
  src->Play();
  src->PlayOneShot(clip);
  src->SetVolume(0.3f);
  AudioSystem::SetMasterVolume(0.5f);
  AudioSystem::SetMute(true);
  AudioSystem::SetMute(false);
  EXPECT_FALSE(src->isPlaying());
  src->Stop();

  // Once an output opens, the same clip decodes on its first play.
  AudioSystem::Shutdown();
  ASSERT_TRUE(AudioSystem::Init());
  src->Play();
  EXPECT_TRUE(clip->isLoaded());
  EXPECT_TRUE(src->isPlaying());
  // Master volume is shared by the process, so the 0.5 set above is put back.
  AudioSystem::SetMasterVolume(1.0f);
}

TEST_F(AudioTest, MuteKeepsSourcesPlaying) {
  ASSERT_TRUE(AudioSystem::Init());
  AudioSource* src = NewSource(AudioClip::Load(shortWav_));
  src->loop = true;
  src->Play();
  AudioSystem::SetMute(true);
  EXPECT_TRUE(AudioSystem::isMuted());
  EXPECT_TRUE(src->isPlaying());
  AudioSystem::SetMute(false);
}

TEST_F(AudioTest, DisablingTheObjectStopsItsSoundAndEnablingPlaysOnAwake) {
  ASSERT_TRUE(AudioSystem::Init());
  // Created inactive so that clip, loop and playOnAwake are all set before SetActive(true) wakes
  // the source.
  GameObject* go = scene_.CreateGameObject("bgm", nullptr, false);
  auto* src = go->AddComponent<AudioSource>();
  src->SetClip(AudioClip::Load(shortWav_));
  src->loop = true;
  src->playOnAwake = true;
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheClipWhereItIsAndUnPauseGoesOn) {
  ASSERT_TRUE(AudioSystem::Init());
  AudioSource* src = NewSource(AudioClip::Load(shortWav_));
  src->Play();
  src->Pause();
  EXPECT_TRUE(src->isPaused());
  EXPECT_FALSE(src->isPlaying()) << "a paused source is free for whoever looks for one";
  Wait(200); // four times the clip: had it gone on, it would have ended
  src->UnPause();
  EXPECT_FALSE(src->isPaused());
  EXPECT_TRUE(src->isPlaying());
  Wait(300);
  EXPECT_FALSE(src->isPlaying()) << "and it ends as usual";

  // Playing again starts afresh, not paused.
  src->Play();
  src->Pause();
  // Play without UnPause in between: it must clear the paused state by itself.
  src->Play();
  EXPECT_FALSE(src->isPaused());
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, APausedSourceKeepsItsChannelsWhileOthersPlay) {
  ASSERT_TRUE(AudioSystem::Init({.channels = 1}));
  AudioClipPtr clip = AudioClip::Load(shortWav_);
  AudioSource* held = NewSource(clip);
  held->loop = true;
  // The loop and the one-shot are both held by the pause, so the other source finds no free
  // channel and the pool has to grow.
  held->Play();
  held->PlayOneShot(clip);
  held->Pause();
  AudioSource* other = NewSource(clip);
  other->loop = true;
  other->Play();
  EXPECT_TRUE(other->isPlaying());
  EXPECT_TRUE(held->isPaused()) << "another source's play must not take the paused channel";
  Wait(200);
  held->UnPause();
  EXPECT_TRUE(held->isPlaying());
  EXPECT_TRUE(other->isPlaying());
  held->Stop();
  EXPECT_FALSE(held->isPaused());
}

TEST_F(AudioTest, StreamedMusicPausesAndGoesOn) {
  ASSERT_TRUE(AudioSystem::Init());
  AudioSource* music = NewSource(AudioClip::Load(shortWav_, AudioClip::LoadType::Streaming));
  music->loop = true;
  music->Play();
  music->Pause();
  EXPECT_TRUE(music->isPaused());
  EXPECT_FALSE(music->isPlaying());
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());

  // Only the owner of the stream pauses it.
  AudioSource* other = NewSource(music->clip());
  other->Play();
  // The other source has taken over the stream, so this call must neither halt it nor mark the
  // caller as paused.
  music->Pause();
  EXPECT_TRUE(other->isPlaying());
  EXPECT_FALSE(music->isPaused());
}

TEST_F(AudioTest, PausingNothingOrWithoutAnOutputDoesNothing) {
  AudioSource* idle = NewSource(AudioClip::Load(shortWav_));
  idle->Pause();
  idle->UnPause();
  EXPECT_FALSE(idle->isPaused());
  EXPECT_FALSE(AudioSystem::Init({.driver = "no-such-driver"}));
  // With no output this starts nothing, so the Pause after it has nothing to hold and must leave
  // no paused mark behind.
  idle->Play();
  idle->Pause();
  EXPECT_FALSE(idle->isPaused());
  idle->UnPause();
  EXPECT_FALSE(idle->isPlaying());
}

} // namespace
