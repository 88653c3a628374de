#pragma once
// STAND-IN, dialogs branch only: the vibration setting the settings dialog
// binds to ("VIB", default on, stored at every change). The feedback module's
// real VibrationManager replaces this file at the merge.

#include <memory>

#include "feedback/StandInSetting.h"

namespace Zavik {

class VibrationManager {
public:
  /// The process-wide instance, read from the store on first use (again after a process reset).
  static VibrationManager& I() {
    if (!Slot()) Slot() = std::make_unique<VibrationManager>();
    return *Slot();
  }
  /// Whether feedback vibrates; stored under "VIB".
  engine::ReactiveProperty<bool> IsOnVibration{true};

private:
  StandIn::StoredSwitch setting{"VIB", IsOnVibration};
  static std::unique_ptr<VibrationManager>& Slot() {
    static std::unique_ptr<VibrationManager> slot;
    return slot;
  }
  static inline const bool kRegistered =
      engine::ProcessState::Register("standin.VibrationManager", [] { Slot().reset(); });
};

} // namespace Zavik
