#include "engine/tween/TweenEngine.h"

namespace engine {
void TweenEngine::Tick(float) {}
} // namespace engine
