#include "engine/prefs/IndexedDbSync.h"

#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/StoreSyncQueue.h"
#include "engine/prefs/SyncedPreferenceStore.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The JavaScript below is left as written.
// clang-format off

// The folder is a mount of emscripten's IndexedDB file system.
EM_JS(int, zavik_is_indexeddb_folder, (const char* dir), {
  try {
    var node = FS.lookupPath(UTF8ToString(dir)).node;
    return node.mount && FS.filesystems.IDBFS && node.mount.type === FS.filesystems.IDBFS ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// Copies every mounted IndexedDB folder out of memory; reports the end through
// ZavikStoreSynced. IDBFS reads all changed files in one go before it writes,
// so a copy never holds half a commit.
// The counts let the page (and its tests) tell when no copy is running.
EM_JS(void, zavik_start_indexeddb_copy, (), {
  Module['storeCopiesStarted'] = (Module['storeCopiesStarted'] || 0) + 1;
  FS.syncfs(
      false, function(err) {
        if (err) console.warn('zavik: saving to IndexedDB failed: ' + err);
        Module['storeCopiesEnded'] = (Module['storeCopiesEnded'] || 0) + 1;
        Module['_ZavikStoreSynced'](err ? 0 : 1);
      });
});

// The browser may evict a site's storage when space runs short unless the site asked to keep
// it. The answer changes nothing here: the game goes on either way; the page records it.
EM_JS(void, zavik_request_persistent_storage, (), {
  Module['storagePersistAsked'] = (Module['storagePersistAsked'] || 0) + 1;
  var storage = typeof navigator !== 'undefined' && navigator.storage;
  if (!storage || !storage.persist) {
    Module['storagePersisted'] = 'unsupported';
    return;
  }
  storage.persisted()
      .then(function(already) { return already || storage.persist(); })
      .then(function(kept) {
        Module['storagePersisted'] = kept ? 'granted' : 'denied';
        console.info('zavik: persistent storage ' + (kept ? 'granted' : 'not granted'));
      }, function(e) {
        Module['storagePersisted'] = 'failed';
        console.info('zavik: persistent storage could not be asked for: ' + e);
      });
});
// clang-format on
#endif

namespace engine {
namespace {

struct SyncState {
  std::function<void(bool)> done;
  bool attached = false;
  bool failureLogged = false;
  bool persistenceAsked = false;
  StoreSyncQueue queue{[](std::function<void(bool)> done) {
#if defined(__EMSCRIPTEN__)
    State().done = std::move(done);
    zavik_start_indexeddb_copy();
#else
    done(true);
#endif
  }};
  static SyncState& State();
};

SyncState& SyncState::State() {
  static SyncState state;
  return state;
}

} // namespace
} // namespace engine

#if defined(__EMSCRIPTEN__)
extern "C" EMSCRIPTEN_KEEPALIVE void ZavikStoreSynced(int ok) {
  auto& s = engine::SyncState::State();
  if (!ok && !s.failureLogged) {
    s.failureLogged = true;
    engine::Log::Warning("Preference store: copying it to IndexedDB failed; the game goes on");
  }
  if (auto done = std::exchange(s.done, nullptr)) done(ok != 0);
}
#endif

namespace engine {

std::shared_ptr<IPreferenceStore> IndexedDbSync::Attach(std::shared_ptr<IPreferenceStore> store,
                                                        const std::string& dataDir) {
#if defined(__EMSCRIPTEN__)
  if (zavik_is_indexeddb_folder(dataDir.c_str())) {
    SyncState::State().attached = true;
    Log::Info("Preference store: kept in IndexedDB");
    return std::make_shared<SyncedPreferenceStore>(std::move(store), [] { SyncNow(); });
  }
#else
  (void)dataDir;
#endif
  return store;
}

void IndexedDbSync::SyncNow() {
  if (SyncState::State().attached) SyncState::State().queue.Request();
}

void IndexedDbSync::RequestPersistence() {
  SyncState& s = SyncState::State();
  if (!s.attached || s.persistenceAsked) return;
  s.persistenceAsked = true;
#if defined(__EMSCRIPTEN__)
  zavik_request_persistent_storage();
#endif
}

bool IndexedDbSync::attached() {
  return SyncState::State().attached;
}

} // namespace engine
