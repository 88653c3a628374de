/*
 * Checks that zero or negative sizes and scales become 1, and that ResetAll takes a changed screen
 * back to its virtual size at scale 1.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

TEST(Screen, KeepsAUsableSizeAndResetsToTheVirtualScreen) {
  Screen::Set(0, -5, 0);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  EXPECT_EQ(Screen::dpiScale(), 1.0f) << "a size or scale of zero would divide by zero later";
  Screen::Set(1170, 2532, 3);
  ProcessState::ResetAll();
  EXPECT_EQ(Screen::width(), Screen::kVirtualWidth);
  EXPECT_EQ(Screen::height(), Screen::kVirtualHeight);
  EXPECT_EQ(Screen::dpiScale(), 1.0f);
}

} // namespace
