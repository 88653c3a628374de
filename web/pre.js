// Prepended to zavik.js, the page's game: its data folder lives in IndexedDB,
// and its command line comes from the page's address.

// The folder is loaded from IndexedDB into memory before main runs; the engine
// copies it back after every commit (engine/prefs/IndexedDbSync). Without
// IndexedDB (some private modes) or when it cannot be read, the game starts
// with a fresh store all the same.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var dir = '/data';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('zavik-store');
  FS.syncfs(true, function(err) {
    if (err) {
      console.warn('zavik: the saved game could not be read from IndexedDB (' + err + '); starting afresh');
      Module['storeLoadError'] = String(err);
    }
    removeRunDependency('zavik-store');
  });
});

// ?lang=ja and ?debug-panel pass through as the options of the same names.
Module['arguments'] = (function() {
  var args = ['--data-dir', '/data'];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var lang = query.get('lang');
  if (lang) args.push('--lang', lang);
  if (query.has('debug-panel')) args.push('--debug-panel');
  return args;
})();
