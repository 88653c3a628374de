#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/ProcessState.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

std::shared_ptr<IPreferenceStore>& Current() {
  static std::shared_ptr<IPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
  return store;
}
// A fresh process stores in memory until the runtime opens the file.
const bool kRegistered =
    ProcessState::Register("prefs.PlayerPrefs", [] { PlayerPrefs::SetStore(nullptr); });

} // namespace

void PlayerPrefs::SetStore(std::shared_ptr<IPreferenceStore> store) {
  Current() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

IPreferenceStore& PlayerPrefs::Store() {
  return *Current();
}

} // namespace engine
