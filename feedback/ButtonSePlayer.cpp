#include "feedback/ButtonSePlayer.h"

#include "engine/core/GameObject.h"
#include "engine/reactive/Lifetime.h"
#include "engine/ui/Button.h"

namespace Zavik {

void ButtonSePlayer::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  // The player alone may be removed before its object: a press then plays nothing.
  engine::Ref<ButtonSePlayer> self = this;
  auto played = button->OnClickAsObservable().Subscribe([self](engine::Unit) {
    const ButtonSePlayer* player = self.get();
    if (!player) return;
    if (SoundManager* sound = SoundManager::I()) sound->PlaySE(player->_seId);
  });
  engine::AddTo(std::move(played), gameObject());
}

} // namespace Zavik
