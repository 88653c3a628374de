#pragma once
// CanvasGroup: an alpha that multiplies everything below it, and switches for
// the subtree's input. A group at alpha 0 or with blocksRaycasts off takes no
// pointer hits itself and neither do its children: the pointer falls through
// to whatever is beneath.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  /// Off: buttons and toggles below ignore presses (they still block the pointer).
  bool interactable = true;
  /// Off: the subtree is transparent to the pointer.
  bool blocksRaycasts = true;

  /// Product of every group's alpha from `go` up to its canvas.
  static float EffectiveAlpha(const GameObject& go);
  /// False when some group above (or on) `go` has interactable off.
  static bool GroupsAllowInteraction(const GameObject& go);
  /// False when some group above (or on) `go` is at alpha 0 or does not block raycasts.
  static bool GroupsAllowRaycast(const GameObject& go);

private:
  float alpha_ = 1;
};

} // namespace engine
