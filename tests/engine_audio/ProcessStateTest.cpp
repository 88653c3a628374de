/*
 * Moves the audio and haptics settings away from their defaults, calls ProcessState::ResetAll once
 * and reads them back, so a setting that outlives the reset fails here.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/core/ProcessState.h"

using namespace engine;

namespace {

TEST(ProcessState, ResetAllClosesTheOutputAndRestoresTheSwitches) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioSystem::Init();
  // The values differ from the defaults, otherwise the checks below would pass without a reset.
  AudioSystem::SetMasterVolume(0.25f);
  AudioSystem::SetMute(true);
  Haptics::Init();
  Haptics::Play(0.1f, 0.5f);
  Haptics::SetEnabled(false);

  ProcessState::ResetAll();

  EXPECT_FALSE(AudioSystem::initialized());
  EXPECT_FALSE(AudioSystem::isOpen());
  EXPECT_FLOAT_EQ(AudioSystem::masterVolume(), 1.0f);
  EXPECT_FALSE(AudioSystem::isMuted());
  EXPECT_TRUE(Haptics::enabled());
  EXPECT_EQ(Haptics::playCount(), 0u);
  EXPECT_EQ(Haptics::deviceName(), "none");
}

} // namespace
