#pragma once
// RectMask: clips the drawing and the pointer hits of everything below it to
// its own rectangle (scroll views use it for their viewport).

#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {};

} // namespace engine
