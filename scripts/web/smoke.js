#!/usr/bin/env node
// The web build's browser smoke test: Debian's Chromium, headless, at a
// phone's size, driven over the DevTools protocol with touch events.
//   1. the page loads and shows its first frame (load size and time measured)
//   2. a game is started and played by dragging and dropping pieces until it
//      is over; the count shown and the coins credited are checked
//   3. a hidden page pauses the game, stops its sound and saves; after a
//      reload the coins and the collection are still there
//   4. with the server stopped, the service worker serves the page and the
//      game starts offline
//   5. a damaged store file in IndexedDB is moved aside and a fresh store
//      starts; a saved folder that cannot be read is set aside as it is and
//      the game starts afresh
// Usage: smoke.js SITE_DIR [--screenshots DIR]   (prints "N passed, N failed")
'use strict';
const path = require('path');
const {Browser, serve, sleep} = require('./browser');

const site = path.resolve(process.argv[2] || 'build-web/site');
const shotsAt = process.argv.indexOf('--screenshots');
const shots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : null;

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) ++passed;
  else ++failed;
  console.log((ok ? 'ok     ' : 'FAILED ') + what + (detail ? ' (' + detail + ')' : ''));
  return ok;
}

const STATE = {Title: 0, Input: 3, GameOver: 6};

async function probe(page) {
  return JSON.parse(await page.evaluate('Module.UTF8ToString(Module._ZavikProbe())'));
}

/// Drawable pixels → CSS pixels for touches.
async function toCss(page, p, point) {
  const w = await page.evaluate('innerWidth');
  const k = w / p.screen[0];
  return [point[0] * k, point[1] * k];
}

async function waitProbe(page, test, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    let p = null;
    try {
      p = await probe(page);
    } catch (e) {
      // the page is (re)loading
    }
    if (p && test(p)) return p;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what + ': ' + JSON.stringify(p));
    await sleep(100);
  }
}

/// Waits until no copy of the store to IndexedDB runs (at least one has ended).
// IndexedDB as emscripten's IDBFS keeps it: one database per folder, one record per path.
const IDB_HELPERS = `window.zavikIdb = {
  open(name) {
    return new Promise((ok, no) => { const r = indexedDB.open(name); r.onsuccess = () => ok(r.result); r.onerror = () => no(r.error); });
  },
  async put(name, key, value) {
    const db = await this.open(name);
    await new Promise((ok, no) => {
      const t = db.transaction('FILE_DATA', 'readwrite');
      t.objectStore('FILE_DATA').put(value, key);
      t.oncomplete = ok;
      t.onerror = () => no(t.error);
    });
    db.close();
  },
  async keys(name) {
    const db = await this.open(name);
    const keys = await new Promise((ok, no) => {
      const r = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    db.close();
    return keys;
  },
}; true`;

/// Runs `expression` in a page of the site that is not the game (so nothing writes the store
/// meanwhile), then loads the game again and waits for its title.
async function alterStoreAndLoad(page, url, expression) {
  await page.navigate(url + 'manifest.webmanifest');
  await page.waitFor('document.readyState === "complete" && typeof indexedDB === "object"', 30000, 'a page of the site');
  await page.evaluate(IDB_HELPERS);
  await page.evaluate(expression);
  await page.navigate(url);
  await page.waitFor('window.zavikFirstFrameMs && typeof Module._ZavikProbe === "function"', 90000, 'the game');
  return waitProbe(page, (q) => q.state === STATE.Title, 30000, 'the title');
}

// The browser has no switch for a hidden page in a headless tab: the page is told it is hidden
// the way the browser would tell it.
const SET_HIDDEN = (hidden) => `(() => {
  Object.defineProperty(document, 'hidden', {configurable: true, get: () => ${hidden}});
  Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}'});
  document.dispatchEvent(new Event('visibilitychange'));
  return true;
})()`;

async function waitLine(lines, pattern, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (!lines.some((l) => pattern.test(l))) {
    if (Date.now() > end) throw new Error('no console line like ' + pattern);
    await sleep(100);
  }
  lines.length = 0;
}

/// Reloads and waits for the new page's first frame.
async function reloadAndWait(page, what) {
  await page.evaluate('window.zavikFirstFrameMs = undefined');
  await page.reload();
  await page.waitFor('window.zavikFirstFrameMs && typeof Module._ZavikProbe === "function"', 90000, what);
}

async function waitStoreSaved(page) {
  await page.waitFor('Module.storeCopiesEnded > 0 && Module.storeCopiesEnded === Module.storeCopiesStarted', 20000,
                     'the store reaching IndexedDB');
}

async function loadAndMeasure(page, url) {
  const bytes = new Map();
  page.on('Network.loadingFinished', (e) => bytes.set(e.requestId, e.encodedDataLength));
  await page.navigate(url);
  const firstFrame = await page.waitFor('window.zavikFirstFrameMs', 90000, 'the first frame');
  let transferred = 0;
  for (const v of bytes.values()) transferred += v;
  return {firstFrame, transferred};
}

async function playOneGame(page) {
  let p = await waitProbe(page, (q) => q.state === STATE.Title && q.start, 30000, 'the title');
  const coinsBefore = p.coins;
  // The title's buttons slide in (slowly on a slow machine): tap until the game starts.
  for (let tries = 0; p.state === STATE.Title; ++tries) {
    if (tries === 10) throw new Error('the start button does not start a game');
    await sleep(1500);
    await page.tap(...(await toCss(page, p, p.start)));
    await sleep(500);
    p = await probe(page);
  }
  let drops = 0;
  const started = Date.now();
  while (Date.now() - started < 240000) {
    p = await waitProbe(page, (q) => (q.state === STATE.Input && q.piece) || q.state === STATE.GameOver, 60000,
                        'a piece to hold');
    if (p.state === STATE.GameOver) break;
    await sleep(300);
    p = await probe(page);
    if (p.state !== STATE.Input || !p.piece) continue;
    const [x, y] = await toCss(page, p, p.piece);
    const w = await page.evaluate('innerWidth');
    // Two careful drops on the middle, then drops ever further out until the stack is lost.
    const target = drops < 2 ? w / 2 : (drops % 2 ? w * 0.95 : w * 0.05);
    await page.drag(x, y + 40, target, y + 40);
    ++drops;
    // The piece falls, lands, the camera follows, the next one comes. A drag the game missed
    // leaves the piece held: the loop drags again.
    try {
      await waitProbe(page, (q) => q.state !== STATE.Input, 15000, 'the piece to fall');
    } catch (e) {
      console.log('note: the piece was still held after a drag; dragging again');
    }
    if (drops > 40) break;
  }
  p = await waitProbe(page, (q) => q.state === STATE.GameOver && q.footerShown, 60000, 'the result screen');
  return {coinsBefore, drops, result: p};
}

async function main() {
  const server = await serve(site);
  const browser = await Browser.launch({lang: 'en-US'});
  try {
    const page = await browser.newPage();
    const consoleLines = [];
    page.on('Runtime.consoleAPICalled', (e) => consoleLines.push(e.args.map((a) => a.value).join(' ')));
    page.on('Runtime.exceptionThrown', (e) => console.log('page exception: ' + JSON.stringify(e.exceptionDetails).slice(0, 400)));

    const load = await loadAndMeasure(page, server.url);
    check(load.firstFrame > 0, 'page loads and draws its first frame',
          'first frame ' + (load.firstFrame / 1000).toFixed(2) + ' s, ' + (load.transferred / 1048576).toFixed(2) +
              ' MB transferred');
    console.log('measure: first_frame_ms=' + Math.round(load.firstFrame) + ' transferred_bytes=' + load.transferred);
    const canvas = await page.evaluate('[Module.canvas.width, Module.canvas.height, innerWidth, innerHeight, devicePixelRatio]');
    check(canvas[0] === Math.round(canvas[2] * canvas[4]) || Math.abs(canvas[0] - canvas[2] * canvas[4]) <= 1,
          'the canvas fills the page at the device pixel ratio', canvas.join(' '));
    if (shots) await page.screenshot(path.join(shots, 'smoke-title.png'));

    await page.evaluate('Module.UTF8ToString(Module._ZavikFrameStats(1))');
    const game = await playOneGame(page);
    const frames = JSON.parse(await page.evaluate('Module.UTF8ToString(Module._ZavikFrameStats(1))'));
    console.log('measure: game_frames=' + frames.frames + ' work_ms_per_frame=' + (frames.workMs / frames.frames).toFixed(2) +
                ' interval_ms_per_frame=' + (frames.intervalMs / Math.max(1, frames.frames - 1)).toFixed(2));
    const r = game.result;
    check(r.state === STATE.GameOver, 'a game played with touches ends', game.drops + ' drops, count ' + r.count);
    check(r.shownCount === String(r.count), 'the result screen shows the count', 'shown "' + r.shownCount + '"');
    check(r.coins === game.coinsBefore + r.count, 'the count is credited as coins',
          game.coinsBefore + ' + ' + r.count + ' = ' + r.coins);
    if (shots) await page.screenshot(path.join(shots, 'smoke-result.png'));

    await waitStoreSaved(page);
    const soundState = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
    const soundBefore = await page.evaluate(soundState);
    const copiesBefore = await page.evaluate('Module.storeCopiesStarted');
    await page.evaluate(SET_HIDDEN(true));
    await waitLine(consoleLines, /Paused/, 20000);
    const hidden = await page.evaluate(`[Module.storeCopiesStarted, ${soundState}]`);
    await page.evaluate(SET_HIDDEN(false));
    await waitLine(consoleLines, /Resumed/, 20000);
    check(soundBefore === 'running', 'the first touch turned the sound on', soundBefore);
    check(hidden[0] > copiesBefore && hidden[1] === 'suspended', 'a hidden page pauses the game, stops the sound and saves',
          'copies ' + copiesBefore + ' -> ' + hidden[0] + ', sound ' + soundBefore + ' -> ' + hidden[1]);
    await waitStoreSaved(page);
    await reloadAndWait(page, 'the first frame after the reload');
    const after = await waitProbe(page, (q) => q.state === STATE.Title, 30000, 'the title after the reload');
    check(after.coins === r.coins, 'the coins survive a reload', after.coins + ' after, ' + r.coins + ' before');
    check(after.collection === r.collection && (r.count === 0 || after.collection.length > 0),
          'the collection survives a reload', '"' + after.collection.slice(0, 40) + '"');

    const controlled = await page.waitFor('navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)',
                                          30000, 'the service worker to control the page');
    check(controlled, 'a service worker controls the page');
    server.stop();
    await sleep(300);
    const offline = await page.evaluate('fetch("index.html").then(() => "served", () => "failed")');
    await reloadAndWait(page, 'the first frame offline');
    const off = await waitProbe(page, (q) => q.state === STATE.Title, 30000, 'the title offline');
    check(offline === 'served' && off.coins === r.coins, 'offline, the page is served by the service worker and the game starts',
          'coins ' + off.coins);

    const dir = await page.evaluate('localStorage.getItem("zavik.dataDir") || "/data"');
    const damagedFile = await alterStoreAndLoad(page, server.url,
        `zavikIdb.put(${JSON.stringify(dir)}, ${JSON.stringify(dir + '/prefs.db')},
                      {timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode('not a database')})`);
    await waitStoreSaved(page);
    const keys = await page.evaluate(IDB_HELPERS + `; zavikIdb.keys(${JSON.stringify(dir)})`);
    check(damagedFile.coins === 0 && keys.some((k) => k.startsWith(dir + '/prefs.db.damaged-')),
          'a damaged store file is moved aside and a fresh store starts', 'coins ' + damagedFile.coins + ', ' + keys.join(' '));

    const unreadable = await alterStoreAndLoad(page, server.url,
        `zavikIdb.put(${JSON.stringify(dir)}, ${JSON.stringify(dir + '/broken')}, {timestamp: new Date(), mode: 0})`);
    const setAside = await page.evaluate('[Module.storeSetAside, localStorage.getItem("zavik.dataDir")]');
    const oldKeys = await page.evaluate(IDB_HELPERS + `; zavikIdb.keys(${JSON.stringify(dir)})`);
    check(setAside[0] === dir && setAside[1] !== dir && oldKeys.length > 1 && unreadable.coins === 0,
          'a saved folder that cannot be read is set aside and the game starts afresh',
          'set aside ' + setAside[0] + ' (' + oldKeys.length + ' records kept), now ' + setAside[1]);
  } catch (e) {
    check(false, 'smoke test ran to its end', e.message);
  } finally {
    await browser.close();
    server.stop();
  }
  console.log('smoke: ' + passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
}

main();
