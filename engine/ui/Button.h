#pragma once
// Button: a click stream, an interactable switch and a pressed look (the
// button and its children shrink a little and darken while held, then spring
// back). The look is applied when drawing, so it never fights tweens of the
// button's own transform.

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/Unit.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
  /// One Unit per click while interactable.
  Observable<Unit> OnClickAsObservable() const { return clicks_.AsObservable(); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  /// Own flag and every canvas group above allow presses, and the object is live.
  bool IsInteractable() const;
  /// Fires the click as if pressed (when interactable); returns whether it fired.
  bool Click();
  bool IsPressed() const { return pressed_; }

  float pressedScale = 0.93f;
  float pressedDarken = 0.82f;
  /// Colour multiplier while not interactable.
  float disabledDim = 0.55f;

  /// 0..1, how far into the pressed look the button is (the drawer reads it).
  float pressAmount() const { return pressAmount_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

private:
  Subject<Unit> clicks_;
  bool interactable_ = true;
  bool pressed_ = false;
  float pressAmount_ = 0;
};

} // namespace engine
