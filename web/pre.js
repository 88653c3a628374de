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

// The page's address sets a few options; a page never fails to start because of its
// address. ?lang= takes a language tag in any case, with or without a region (ja, ja-JP, EN);
// one the game has no texts for is left out with a warning, and the player's stored choice,
// then the browser's language, then English apply. ?ads=local runs the local stand-in ad
// network. ?debug-panel opens the developer panel only in a developers' build (the
// ZAVIK_WEB_DEBUG_PANEL CMake option sets Module.zavikDebugPanelAllowed); anything else is
// ignored with a warning.
Module['zavikLanguageOf'] = function(tag) {
  var lang = String(tag || '').trim().toLowerCase().split(/[-_]/)[0];
  return ['en', 'ja', 'zh'].indexOf(lang) >= 0 ? lang : '';
};
Module['arguments'] = (function() {
  var args = ['--data-dir', '/data'];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var warned = {};
  function ignore(name, why) {
    if (warned[name]) return;
    warned[name] = true;
    console.warn('zavik: ignoring ?' + name + ' in the address: ' + why);
  }
  query.forEach(function(value, name) {
    if (name === 'lang') {
      var lang = Module['zavikLanguageOf'](value);
      if (lang && args.indexOf('--lang') < 0)
        args.push('--lang', lang);
      else if (!lang)
        ignore(name, '"' + value + '" is no language of the game (en, ja, zh); the browser\'s language applies');
    } else if (name === 'ads') {
      if (value === 'local' && args.indexOf('--ads') < 0)
        args.push('--ads', 'fill=1');
      else if (value !== 'local')
        ignore(name, 'only ?ads=local is known');
    } else if (name === 'debug-panel') {
      if (Module['zavikDebugPanelAllowed'])
        args.push('--debug-panel');
      else
        ignore(name, 'the developer panel is not part of this build');
    } else {
      ignore(name, 'the game has no such option');
    }
  });
  return args;
})();
