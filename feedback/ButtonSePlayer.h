#pragma once
// ButtonSePlayer: sits on a button's object and plays an effect on every
// press of that button, for as long as the object lives. The UI's button
// maker puts one on every button.

#include "engine/core/Component.h"
#include "feedback/SoundManager.h"

namespace Zavik {

class ButtonSePlayer : public engine::Component {
public:
  /// The effect to play.
  SoundManager::SeId _seId = SoundManager::SeId::Button;

protected:
  /// Binds to the button on the same object; without one it does nothing.
  void Start() override;
};

} // namespace Zavik
