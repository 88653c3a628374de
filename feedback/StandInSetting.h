#pragma once
// STAND-IN, dialogs branch only: the stored on/off setting behind the two
// stand-in managers below, until the feedback module's real SoundManager and
// VibrationManager land. The merge takes the real ones and drops this file.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Zavik::StandIn {

/// Keeps `value` in the store under `key`: read when made (default on), written at every change.
class StoredSwitch {
public:
  StoredSwitch(std::string_view key, engine::ReactiveProperty<bool>& value) : key_(key) {
    value.SetValue(engine::PlayerPrefs::GetInt(key_, 1) != 0);
    store_ = value.AsObservable().Subscribe(
        [this](bool on) { engine::PlayerPrefs::SetInt(key_, on ? 1 : 0); });
  }
  ~StoredSwitch() {
    if (store_) store_->Dispose();
  }
  StoredSwitch(const StoredSwitch&) = delete;
  StoredSwitch& operator=(const StoredSwitch&) = delete;

private:
  std::string key_;
  engine::DisposablePtr store_;
};

} // namespace Zavik::StandIn
