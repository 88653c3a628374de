#pragma once
// GameOverArea: the trigger volume below the ground; whatever enters it ends
// the game, and a piece that enters is frozen where it is.

#include "engine/core/Component.h"

namespace Zavik {

class GameOverArea : public engine::Component {
public:
  void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Zavik
