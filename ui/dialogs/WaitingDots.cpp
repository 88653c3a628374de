/*
 * Picks the dots from the clock alone, so no counter needs resetting.
 */
#include "ui/dialogs/WaitingDots.h"

#include "engine/core/Time.h"

namespace Zavik::UI {

const char* WaitingDots::DotsAt(double seconds) {
  static const char* const kSteps[] = {".", "..", "..."};
  const auto step = static_cast<long long>(seconds / STEP_SECONDS);
  // The second modulo keeps negative times in range: step -1 gives index 2.
  return kSteps[(step % 3 + 3) % 3];
}

void WaitingDots::OnEnable() {
  Update();
}

void WaitingDots::Update() {
  if (engine::Text* text = label.get()) text->SetText(DotsAt(engine::Time::time()));
}

} // namespace Zavik::UI
