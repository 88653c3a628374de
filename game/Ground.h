#pragma once
// Ground: marks a ground template, the platform the pieces are stacked on.

#include "engine/core/Component.h"

namespace Zavik {

class Ground : public engine::Component {};

} // namespace Zavik
