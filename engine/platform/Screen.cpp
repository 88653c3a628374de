/*
 * Keeps one process-wide size and scale record that Set overwrites and the getters read; a
 * callback registered with ProcessState puts back the virtual-screen defaults.
 */
#include "engine/platform/Screen.h"

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct State {
  int width = Screen::kVirtualWidth;
  int height = Screen::kVirtualHeight;
  float dpiScale = 1.0f;
};
State gScreen;

const bool kRegistered = ProcessState::Register("platform.Screen", [] { gScreen = State{}; });

} // namespace

int Screen::width() {
  return gScreen.width;
}
int Screen::height() {
  return gScreen.height;
}
float Screen::dpiScale() {
  return gScreen.dpiScale;
}

void Screen::Set(int width, int height, float dpiScale) {
  // Zero and negative values are replaced, so Set(0, 720) stores 1 by 720.
  gScreen.width = width > 0 ? width : 1;
  gScreen.height = height > 0 ? height : 1;
  gScreen.dpiScale = dpiScale > 0 ? dpiScale : 1.0f;
}

} // namespace engine
