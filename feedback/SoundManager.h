#pragma once
// STAND-IN, dialogs branch only: the music and sound settings the settings
// dialog binds to (stored at every change, default on). The feedback module's
// real SoundManager replaces this file at the merge.

#include <memory>

#include "feedback/StandInSetting.h"

namespace Zavik {

class SoundManager {
public:
  /// The process-wide instance, read from the store on first use (again after a process reset).
  static SoundManager& I() {
    if (!Slot()) Slot() = std::make_unique<SoundManager>();
    return *Slot();
  }
  /// Whether the music plays.
  engine::ReactiveProperty<bool> IsOnMusic{true};
  /// Whether the sound effects play.
  engine::ReactiveProperty<bool> IsOnSound{true};

private:
  StandIn::StoredSwitch music{"MUSIC", IsOnMusic};
  StandIn::StoredSwitch sound{"SE", IsOnSound};
  static std::unique_ptr<SoundManager>& Slot() {
    static std::unique_ptr<SoundManager> slot;
    return slot;
  }
  static inline const bool kRegistered =
      engine::ProcessState::Register("standin.SoundManager", [] { Slot().reset(); });
};

} // namespace Zavik
