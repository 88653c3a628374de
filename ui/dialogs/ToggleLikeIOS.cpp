#include "ui/dialogs/ToggleLikeIOS.h"

#include "common/TransformExtension.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Zavik {

float ToggleLikeIOS::EdgeX(bool on) const {
  engine::Toggle* t = toggle.get();
  engine::Image* background = t ? t->background.get() : nullptr;
  if (!background) return 0;
  const engine::Rect r = engine::GetRectTransform(background->gameObject()).rect();
  return on ? r.xMax() : r.xMin();
}

void ToggleLikeIOS::ColourTrack(bool on) {
  if (engine::Image* t = track.get()) t->SetColor(on ? trackOnColor : trackOffColor);
}

void ToggleLikeIOS::Init(bool isOn) {
  if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(isOn);
  ColourTrack(isOn);
  currentTween.Kill(false);
  if (engine::GameObject* knob = handle.get())
    TransformExtension::SetLocalPositionX(knob->transform(), EdgeX(isOn));
}

void ToggleLikeIOS::Start() {
  engine::Toggle* t = toggle.get();
  if (!t) return;
  // The stream hands over the current value at once: the knob already rests at its edge, and
  // the tween to where it is changes nothing.
  bool first = true;
  bool last = false;
  valueSubscription =
      t->OnValueChangedAsObservable().Subscribe([this, first, last](bool on) mutable {
        if (!first && on == last) return; // repeated equal values are not news
        first = false;
        last = on;
        ColourTrack(on);
        if (currentTween.IsPlaying()) currentTween.Kill(false);
        engine::GameObject* knob = handle.get();
        if (!knob) return;
        currentTween = engine::tween::LocalMoveX(&knob->transform(), EdgeX(on), MOVE_DURATION);
      });
}

void ToggleLikeIOS::OnDestroy() {
  if (valueSubscription) valueSubscription->Dispose();
  currentTween.Kill(false);
}

} // namespace Zavik
