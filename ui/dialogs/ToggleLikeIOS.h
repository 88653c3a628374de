#pragma once
// ToggleLikeIOS: a sliding on/off switch. Its knob is a child of the toggle's
// background image and slides between that image's left edge (off) and right
// edge (on). A flip while the knob is still moving kills that tween and slides
// on from wherever the knob is.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Zavik {

class ToggleLikeIOS : public engine::Component {
public:
  /// Seconds the knob takes from one edge to the other.
  static constexpr float MOVE_DURATION = 0.25f;

  engine::Ref<engine::Toggle> toggle;
  /// The sliding knob.
  engine::Ref<engine::GameObject> handle;
  /// The knob tween running, if any.
  engine::Tween currentTween;
  /// The visible track behind the knob (optional), coloured by the value at once.
  engine::Ref<engine::Image> track;
  engine::Color trackOnColor{0.30f, 0.80f, 0.45f, 1};
  engine::Color trackOffColor{0.78f, 0.80f, 0.84f, 1};

  engine::Toggle* Toggle() const { return toggle.get(); }
  /// Sets the switch and places the knob, without animation and without notifying.
  void Init(bool isOn);
  /// The knob's local x at the `on` (right) or off (left) edge.
  float EdgeX(bool on) const;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void ColourTrack(bool on);
  engine::DisposablePtr valueSubscription;
};

} // namespace Zavik
