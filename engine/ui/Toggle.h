#pragma once
// Toggle: an on/off switch flipped by clicks. `graphic` (the check mark or
// knob object) is active exactly when on, unless left unset.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/reactive/Subject.h"

namespace engine {

class GameObject;
class Image;

class Toggle : public Component, public IPointerClickHandler {
public:
  bool isOn() const { return *isOn_; }
  /// Sets the value; the value stream hears of a change.
  void SetIsOn(bool on);
  /// Sets the value silently (the stream does not hear of it, now or later).
  void SetIsOnWithoutNotify(bool on);
  /// The current value at once on subscribing, then every change.
  Observable<bool> OnValueChangedAsObservable() const;
  bool interactable = true;
  bool IsInteractable() const;

  /// Shown when on (optional).
  Ref<GameObject> graphic;
  /// The switch's background (optional): tinted onColor / offColor when set.
  Ref<Image> background;
  Color onColor{0.30f, 0.80f, 0.45f, 1};
  Color offColor{0.78f, 0.80f, 0.84f, 1};

  void OnPointerClick(const PointerEventData& e) override;
  void Awake() override;

private:
  void Refresh();
  std::shared_ptr<bool> isOn_ = std::make_shared<bool>(false);
  Subject<bool> changes_;
};

} // namespace engine
