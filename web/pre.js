// Prepended to zavik.js, the page's game: its data folder lives in IndexedDB,
// and its command line comes from the page's address.

// The folder is loaded from IndexedDB into memory before main runs; the engine
// copies it back after every commit (engine/prefs/IndexedDbSync). Without
// IndexedDB (some private modes) the game starts with a fresh store that lives
// as long as the page. A saved folder that cannot be read follows the rule for
// a damaged store file: it is set aside as it is (its database keeps its name,
// recorded under zavik.damagedStores in localStorage), and a fresh one takes
// its place (zavik.dataDir); the game goes on.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var storage = null;
  try {
    storage = window.localStorage;
  } catch (e) {
    // no local storage: the default folder
  }
  var dir = (storage && storage.getItem('zavik.dataDir')) || '/data';
  function load(path, done) {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, done);
  }
  function start(path) {
    Module['arguments'][1] = path;
    removeRunDependency('zavik-store');
  }
  addRunDependency('zavik-store');
  load(dir, function(err) {
    if (!err || typeof indexedDB === 'undefined') {
      if (err) console.warn('zavik: no IndexedDB (' + err + '); this session is not saved');
      return start(dir);
    }
    var fresh = '/data-' + Date.now();
    console.warn('zavik: the saved game in ' + dir + ' cannot be read (' + err + '); set it aside, starting afresh in ' + fresh);
    Module['storeSetAside'] = dir;
    try {
      FS.unmount(dir);
    } catch (e) {
      // partly loaded: it goes with the page
    }
    if (storage) {
      var aside = JSON.parse(storage.getItem('zavik.damagedStores') || '[]');
      aside.push(dir);
      storage.setItem('zavik.damagedStores', JSON.stringify(aside));
      storage.setItem('zavik.dataDir', fresh);
    }
    load(fresh, function(err2) {
      if (err2) console.warn('zavik: ' + fresh + ' cannot be used either (' + err2 + ')');
      start(fresh);
    });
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
