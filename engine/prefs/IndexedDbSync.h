#pragma once
// IndexedDbSync: the page build keeps its data folder in the browser's
// IndexedDB (emscripten's IDBFS, loaded into memory before the game starts).
// The preference store is written in memory as on any file system; this copies
// the folder back to IndexedDB after every commit — asynchronously, one copy
// at a time, commits during a copy folded into one more (StoreSyncQueue) — and
// when the page is hidden or closed. Everything committed before the last copy
// ended survives a reload or a closed tab.

#include <memory>
#include <string>

#include "engine/prefs/IPreferenceStore.h"

namespace engine {

class IndexedDbSync {
public:
  IndexedDbSync() = delete;

  /// `store` wrapped so that each commit is copied to IndexedDB when `dataDir` is the page's
  /// IndexedDB-backed folder; `store` itself everywhere else (native, node).
  static std::shared_ptr<IPreferenceStore> Attach(std::shared_ptr<IPreferenceStore> store,
                                                  const std::string& dataDir);
  /// Asks for a copy now (the page is being hidden or closed). Nothing when not attached.
  static void SyncNow();
  /// Asks the browser once per run to keep the site's storage from eviction (the player has
  /// progress to lose); whatever it answers, nothing changes. Nothing when not attached.
  static void RequestPersistence();
  /// True once Attach found an IndexedDB-backed folder.
  static bool attached();
};

} // namespace engine
