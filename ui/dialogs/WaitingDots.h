#pragma once
// WaitingDots: a label that counts one to three dots over and over while
// something the player asked for is still on its way (a country whose shapes
// have not come in yet). Shown and hidden with its object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Zavik::UI {

class WaitingDots : public engine::Component {
public:
  /// Seconds per step of the count.
  static constexpr double STEP_SECONDS = 0.3;

  /// The label the dots are written into (set when built).
  engine::Ref<engine::Text> label;

  /// The dots for `seconds` on the UI clock: ".", "..", "...", then "." again.
  static const char* DotsAt(double seconds);

protected:
  void OnEnable() override;
  void Update() override;
};

} // namespace Zavik::UI
