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
// and, as a phone's user meets them: a notch (the safe area emulated), the back
// key (history.back()) on dialogs and at the title, the map book scrolled by a
// finger, a second finger turning the held piece, vibration, the persistent
// storage request, info lines as info, addresses with parameters the game does
// not know (?lang=fr, ja-JP, EN, ?debug-panel); a country whose shapes come
// late, chosen right after the first frame, and a stored one fetched first; and
// the first frame of the English, Japanese and Chinese pages on two emulated
// phone networks (figures printed, goals noted; timings are no checks, the
// bytes before the first frame are: at most 1.2 MB).
// Usage: smoke.js SITE_DIR [--screenshots DIR] [--no-network]   (prints "N passed, N failed")
'use strict';
const path = require('path');
const {Browser, serve, sleep} = require('./browser');
const firstFrame = require('./firstframe');

const site = path.resolve(process.argv[2] || 'build-web/site');
const shotsAt = process.argv.indexOf('--screenshots');
const shots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : null;
const network = !process.argv.includes('--no-network');
// A phone's notch, in CSS pixels: the top row must sit below it.
const NOTCH = 47;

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

/// Touch points for Input.dispatchTouchEvent: every finger still down.
function points(...fingers) {
  return fingers.map(([id, x, y]) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1}));
}

/// One finger holds the piece and slides it; a second finger taps Turn. Returns the piece's
/// angle and the state before the first finger lifts, and lifts it.
async function twoFingerTurn(page, p) {
  const [x, y] = await toCss(page, p, p.piece);
  const [rx, ry] = await toCss(page, p, p.rotate);
  const before = p.pieceAngle;
  const touch = (type, ...fingers) => page.send('Input.dispatchTouchEvent', {type, touchPoints: points(...fingers)});
  await touch('touchStart', [1, x, y + 40]);
  for (let i = 1; i <= 4; ++i) {
    await sleep(40);
    await touch('touchMove', [1, x - 6 * i, y + 40]);
  }
  await sleep(60);
  await touch('touchStart', [1, x - 24, y + 40], [2, rx, ry]);
  await sleep(80);
  // A touchEnd names the fingers that lift: the second one only.
  await touch('touchEnd', [2, rx, ry]);
  await sleep(900); // the turn's tween
  const held = await probe(page);
  if (shots) await page.screenshot(path.join(shots, 'smoke-play.png'));
  await touch('touchMove', [1, x - 30, y + 40]);
  await sleep(40);
  await touch('touchEnd', [1, x - 30, y + 40]);
  return {before, after: held.pieceAngle, state: held.state};
}

/// Back (history.back()) during play with no dialog open: the settings open over the paused game
/// and the page stays; a second Back closes them and the game goes on.
async function backDuringPlay(page, p) {
  const href = await page.evaluate('location.href');
  await page.evaluate('history.back()');
  const opened = await waitProbe(page, (q) => q.modals === 1, 5000, 'the settings').catch(() => null);
  const stayed = (await page.evaluate('location.href')) === href;
  await page.evaluate('history.back()');
  const closed = await waitProbe(page, (q) => q.modals === 0, 5000, 'the settings to close').catch(() => null);
  return {opened: !!opened, stayed, closed: !!closed, state: closed ? closed.state : -1,
          before: p.state};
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
  let turn = null;
  let back = null;
  const started = Date.now();
  while (Date.now() - started < 240000) {
    p = await waitProbe(page, (q) => (q.state === STATE.Input && q.piece) || q.state === STATE.GameOver, 60000,
                        'a piece to hold');
    if (p.state === STATE.GameOver) break;
    await sleep(300);
    p = await probe(page);
    if (p.state !== STATE.Input || !p.piece) continue;
    if (!back) {
      back = await backDuringPlay(page, p);
      continue;
    }
    if (!turn) {
      turn = await twoFingerTurn(page, p);
      ++drops;
      await waitProbe(page, (q) => q.state !== STATE.Input, 15000, 'the turned piece to fall').catch(() => {});
      continue;
    }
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
  return {coinsBefore, drops, result: p, turn, back};
}

/// Taps the button whose centre the probe names until `opened` holds (buttons slide in).
async function tapUntil(page, key, opened, what) {
  for (let tries = 0; tries < 8; ++tries) {
    const p = await probe(page);
    if (p[key]) await page.tap(...(await toCss(page, p, p[key])));
    try {
      return await waitProbe(page, opened, 2500, what);
    } catch (e) {
      // not yet: the button was still moving
    }
  }
  throw new Error('could not open ' + what);
}

/// The back key on dialogs: opening one (the country selection, the map book) adds a history entry, Back closes it without leaving
/// the page; the map book scrolls under a finger; at the title with nothing open Back leaves.
async function backKeyAndBook(page, url) {
  await page.evaluate('window.zavikStayed = true');
  // Closed by the game itself (Escape here, a button as well): its history entry is walked back,
  // so the Back at the end still leaves at once.
  await tapUntil(page, 'countryButton', (q) => q.modals === 1, 'the country selection');
  await sleep(300);
  const escape = {key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27, nativeVirtualKeyCode: 27};
  await page.send('Input.dispatchKeyEvent', Object.assign({type: 'rawKeyDown'}, escape));
  await page.send('Input.dispatchKeyEvent', Object.assign({type: 'keyUp'}, escape));
  const escaped = await waitProbe(page, (q) => q.modals === 0, 10000, 'Escape to close the country selection').catch(() => null);
  check(!!escaped, 'Escape closes the country selection');
  await sleep(500);
  const lengthBefore = await page.evaluate('history.length');
  await tapUntil(page, 'countryButton', (q) => q.modals === 1, 'the country selection');
  const lengthOpen = await page.waitFor(`history.state && history.state.zavik === 1 && history.length`, 5000, 'a history entry');
  await page.evaluate('history.back()');
  const closed = await waitProbe(page, (q) => q.modals === 0, 10000, 'Back to close the country selection').catch(() => null);
  const stayed = await page.evaluate('window.zavikStayed === true && location.href');
  check(closed && stayed === url, 'Back (history.back()) closes the country selection and stays in the game',
        'history ' + lengthBefore + ' -> ' + lengthOpen + ', then at ' + stayed);

  // The regions' pictures come in a package of their own once the title shows.
  const later = await page.waitFor('window.zavikAssetsComplete', 30000, 'the packages loaded after the first frame')
                    .catch(() => false);
  check(later === true, 'the regions\' pictures arrive after the first frame');
  const book = await tapUntil(page, 'collectionButton', (q) => q.bookScroll >= 0, 'the map book');
  await sleep(1200); // the book's entrance
  if (shots) await page.screenshot(path.join(shots, 'smoke-book.png'));
  const w = await page.evaluate('innerWidth');
  const h = await page.evaluate('innerHeight');
  await page.drag(w * 0.5, h * 0.75, w * 0.5, h * 0.35, 10, 40);
  await sleep(600);
  const scrolled = await probe(page);
  check(scrolled.bookScroll > book.bookScroll + 20,
        'the map book scrolls under a finger dragged on the page',
        'offset ' + book.bookScroll + ' -> ' + scrolled.bookScroll +
            (scrolled.bookScroll > book.bookScroll + 20 ? '' : '; the cells must be hit-test targets (waits for the screens branch)'));
  await page.evaluate('history.back()');
  const bookClosed = await waitProbe(page, (q) => q.modals === 0, 10000, 'Back to close the book').catch(() => null);
  check(!!bookClosed, 'Back closes the map book');
  await sleep(500);

  // Nothing open at the title: Back leaves the game, as a browser's Back does.
  await page.evaluate('history.back()');
  const left = await page.waitFor('location.href !== ' + JSON.stringify(url) + ' && location.href', 10000, 'Back to leave')
                   .catch(() => 'stayed');
  check(left !== 'stayed', 'at the title with nothing open, Back leaves the page', 'now at ' + left);
}

/// Where the page's first visit got its files: the names of those that arrived before the first
/// frame.
const BEFORE_FIRST_FRAME = `(() => {
  const first = window.zavikFirstFrameMs;
  return performance.getEntriesByType('resource').filter((e) => e.responseEnd <= first)
    .map((e) => e.name.replace(/^.*\\//, '').replace(/\\?.*$/, ''));
})()`;

/// A country whose shapes have not come in yet (its package held back by the test), chosen right
/// after the first frame: its cell shows that it is on its way, the start button waits, its book
/// is whole; once the package is let through a game of it plays and a piece of it lands. The
/// country is then the stored one, and the next visit fetches its shapes before the first frame.
async function lateCountry(url) {
  const LATE = 'Brazil';
  const browser = await Browser.launch({lang: 'en-US'});
  try {
    const page = await browser.newPage();
    const held = [];
    page.on('Fetch.requestPaused', (e) => held.push(e.requestId));
    await page.send('Fetch.enable', {patterns: [{urlPattern: '*zavik-countries-' + LATE + '.data*'}]});
    await page.navigate(url);
    await page.waitFor('window.zavikFirstFrameMs && typeof Module._ZavikProbe === "function"', 90000, 'the game');
    const firstFiles = await page.evaluate(BEFORE_FIRST_FRAME);
    await waitProbe(page, (q) => q.state === STATE.Title && q.start, 30000, 'the title');
    check(firstFiles.includes('zavik-countries-USA.data') && !firstFiles.some((f) => /countries-(?!USA)/.test(f)),
          'the first visit fetches only the default country\'s shapes before the first frame',
          firstFiles.filter((f) => /countries/.test(f)).join(' '));

    let p = await tapUntil(page, 'countryButton', (q) => q.modals === 1 && q.countryCells.length > 0, 'the country selection');
    await sleep(800); // the dialog's entrance
    p = await probe(page);
    const cell = p.countryCells.find((c) => c.country === LATE);
    const usa = p.countryCells.find((c) => c.country === 'USA');
    if (shots) await page.screenshot(path.join(shots, 'smoke-country-waiting.png'));
    check(cell && cell.waiting && usa && !usa.waiting, 'a country whose shapes are on their way shows so in the country selection',
          JSON.stringify(p.countryCells.filter((c) => c.waiting).map((c) => c.country)));
    if (!cell) return;
    await page.tap(...(await toCss(page, p, cell.at)));
    await sleep(300);
    await page.evaluate('history.back()');
    p = await waitProbe(page, (q) => q.modals === 0 && q.country === LATE, 10000, 'the dialog to close on ' + LATE);
    await sleep(600);
    if (shots) await page.screenshot(path.join(shots, 'smoke-start-waiting.png'));
    // Taps on the waiting start button start nothing.
    await page.tap(...(await toCss(page, p, p.start)));
    await sleep(800);
    const waited = await probe(page);
    check(waited.startWaiting && waited.state === STATE.Title && held.length === 1,
          'with it chosen, the start button waits for it and a tap starts nothing',
          'waiting ' + waited.startWaiting + ', state ' + waited.state + ', held ' + held.length);
    const book = await tapUntil(page, 'collectionButton', (q) => q.bookCells >= 0, 'the map book');
    await sleep(1200);
    check(book.bookCells === 27, 'its book shows every region while its shapes are on their way', book.bookCells + ' cells');
    await page.evaluate('history.back()');
    await waitProbe(page, (q) => q.modals === 0, 10000, 'the book to close');

    for (const id of held) await page.send('Fetch.continueRequest', {requestId: id});
    p = await waitProbe(page, (q) => !q.startWaiting, 20000, 'the start button once the shapes are in').catch(() => null);
    check(!!p, 'once its shapes are in, the start button can be pressed');
    let played = null;
    try {
      for (let tries = 0; (await probe(page)).state === STATE.Title; ++tries) {
        if (tries === 10) throw new Error('the start button does not start a game');
        await sleep(1000);
        const q = await probe(page);
        await page.tap(...(await toCss(page, q, q.start)));
        await sleep(500);
      }
      const first = await waitProbe(page, (q) => q.state === STATE.Input && q.piece, 30000, 'a piece to hold');
      await page.tap(...(await toCss(page, first, first.piece)));
      played = await waitProbe(page, (q) => q.count >= 1, 30000, 'the piece to land');
      played.firstCountry = first.pieceCountry;
    } catch (e) {
      console.log('note: ' + e.message);
    }
    check(played && played.firstCountry === LATE, 'a game of it plays and a piece of it lands',
          played ? played.firstCountry + ', count ' + played.count : 'no piece landed');

    // The next visit: the stored country's shapes come before the first frame.
    await waitStoreSaved(page).catch(() => {});
    await page.send('Fetch.disable');
    await page.navigate('about:blank');
    await page.navigate(url);
    await page.waitFor('window.zavikFirstFrameMs && typeof Module._ZavikProbe === "function"', 90000, 'the game again');
    const again = await page.evaluate(BEFORE_FIRST_FRAME);
    const title = await waitProbe(page, (q) => q.state === STATE.Title, 30000, 'the title');
    check(title.country === LATE && !title.startWaiting && again.includes('zavik-countries-' + LATE + '.data') &&
              !again.includes('zavik-countries-USA.data'),
          'a stored country other than the default has its shapes in the first package',
          title.country + ', before the first frame: ' + again.filter((f) => /countries/.test(f)).join(' '));
  } catch (e) {
    check(false, 'a country that comes late', e.message);
  } finally {
    await browser.close();
  }
}

/// The page's address never stops the game: each of these shows the title with the language
/// it means (the browser's language, English, for one the game has not), and warns once.
async function addressParameters(page, url, consoleEvents) {
  const cases = [
    {query: '?lang=fr', lang: 'en', warns: /\?lang/},
    {query: '?lang=ja-JP', lang: 'ja', warns: null},
    {query: '?lang=EN', lang: 'en', warns: null},
    {query: '?colour=red&lang=zh', lang: 'zh', warns: /\?colour/},
    {query: '?debug-panel', lang: 'en', warns: /\?debug-panel/},
  ];
  for (const c of cases) {
    consoleEvents.length = 0;
    let p = null;
    let firstFiles = [];
    try {
      await page.navigate(url + c.query);
      await page.waitFor('window.zavikFirstFrameMs && typeof Module._ZavikProbe === "function"', 60000, 'the game');
      p = await waitProbe(page, (q) => q.state === STATE.Title, 30000, 'the title');
      firstFiles = await page.evaluate(BEFORE_FIRST_FRAME);
      // Japanese and Chinese draw the title with its own cut; the full subset follows at once.
      if (c.lang !== 'en') p = await waitProbe(page, (q) => /\.subset\.otf$/.test(q.font), 15000, 'the full font').catch(() => p);
    } catch (e) {
      check(false, c.query + ' shows the title', e.message);
      continue;
    }
    const warnings = consoleEvents.filter((e) => e.type === 'warning' && /ignoring \?/.test(e.text));
    const warnedRight = c.warns ? warnings.length === 1 && c.warns.test(warnings[0].text) : warnings.length === 0;
    // Japanese and Chinese have their full fonts soon after the first frame; English may keep the Latin cut.
    // Japanese and Chinese bring the title's characters before the first frame, not the full subset.
    const titleCut = firstFiles.includes('zavik-fonts-title.data') && !firstFiles.includes('zavik-fonts-jp.data');
    const fontRight = c.lang === 'en' ? /\.(latin|subset)\.otf$/.test(p.font) : /\.subset\.otf$/.test(p.font) && titleCut;
    check(p.lang === c.lang && warnedRight && !p.debugPanel && fontRight, c.query + ' shows the title in ' + c.lang +
          (c.lang === 'en' ? '' : ' with its full font') + (c.warns ? ' with one warning' : '') +
          (c.query.includes('debug') ? ', no developer panel' : ''),
          'language ' + p.lang + ', font ' + p.font + (c.lang === 'en' ? '' : ', title cut first ' + titleCut) +
              ', panel ' + p.debugPanel + ', warnings: ' +
              warnings.map((e) => e.text).join(' | '));
  }
}

async function main() {
  const server = await serve(site);
  if (network) {
    // The English page, then the Japanese and the Chinese one (their fonts come first).
    for (const lang of ['en', 'ja', 'zh']) {
      try {
        for (const m of await firstFrame.measure(server.url + (lang === 'en' ? '' : '?lang=' + lang))) {
          console.log('measure: first frame (' + lang + ') on ' + firstFrame.describe(m));
          const goals = [[m.first.first <= m.net.firstMs, 'first visit <= ' + m.net.firstMs / 1000 + ' s'],
                         [m.first.before <= firstFrame.MAX_FIRST_BYTES, '<= 1.2 MB before it'],
                         [m.repeat.first <= m.net.repeatMs, 'repeat visit <= 1 s']];
          console.log('goal:    ' + lang + ', ' + m.net.name + ': ' + goals.map(([ok, g]) => (ok ? 'met ' : 'MISSED ') + g).join(', '));
          // What arrives before the first frame does not depend on the network's speed.
          check(m.first.before <= firstFrame.MAX_FIRST_BYTES,
                'at most 1.2 MB on the wire before the first frame (' + lang + ', ' + m.net.name + ')',
                (m.first.before / 1e6).toFixed(3) + ' MB');
        }
      } catch (e) {
        check(false, 'the first frame on emulated phone networks (' + lang + ')', e.message);
      }
    }
  }
  await lateCountry(server.url);
  const browser = await Browser.launch({lang: 'en-US'});
  try {
    const page = await browser.newPage();
    const consoleLines = [];
    const consoleEvents = [];
    page.on('Runtime.consoleAPICalled', (e) => {
      const text = e.args.map((a) => a.value).join(' ');
      consoleLines.push(text);
      consoleEvents.push({type: e.type, text});
    });
    // The top NOTCH CSS pixels are a notch's: the page reads them as env(safe-area-inset-top).
    await page.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: NOTCH, topMax: NOTCH}});
    page.on('Runtime.exceptionThrown', (e) => console.log('page exception: ' + JSON.stringify(e.exceptionDetails).slice(0, 400)));

    const load = await loadAndMeasure(page, server.url);
    check(load.firstFrame > 0, 'page loads and draws its first frame',
          'first frame ' + (load.firstFrame / 1000).toFixed(2) + ' s, ' + (load.transferred / 1048576).toFixed(2) +
              ' MB transferred');
    console.log('measure: first_frame_ms=' + Math.round(load.firstFrame) + ' transferred_bytes=' + load.transferred);
    const canvas = await page.evaluate('[Module.canvas.width, Module.canvas.height, innerWidth, innerHeight, devicePixelRatio]');
    const title = await waitProbe(page, (q) => q.state === STATE.Title && q.safeArea[0] > 0, 30000, 'the title below the notch');
    check(canvas[0] === title.screen[0] && canvas[1] === title.screen[1] && Math.abs(canvas[0] - canvas[2] * canvas[4]) < 1,
          'the game draws the whole canvas, which fills the page at the device pixel ratio',
          'canvas ' + canvas[0] + 'x' + canvas[1] + ', drawn ' + title.screen.join('x') + ', page ' + canvas[2] + 'x' +
              canvas[3] + ' at ' + canvas[4]);
    const k = canvas[0] / canvas[2];
    check(Math.abs(title.safeArea[0] - NOTCH * k) < 1.5 && title.settingTop >= NOTCH * k,
          'the top row sits below an emulated ' + NOTCH + ' px notch',
          'inset ' + title.safeArea[0].toFixed(1) + ' px, the cog\'s top at ' + title.settingTop.toFixed(1) + ' px');
    const infoLine = consoleEvents.find((e) => /Data folder/.test(e.text));
    check(infoLine && infoLine.type === 'info' && !consoleEvents.some((e) => e.type === 'warning' && /^\[info\]/.test(e.text)),
          'the engine\'s info lines reach the console as info', infoLine ? infoLine.type : 'no line');
    await page.waitFor('window.zavikAssetsComplete === true', 60000, 'the packages after the first frame').catch(() => null);
    const full = await waitProbe(page, (q) => /\.subset\.otf$/.test(q.font), 10000, 'the full fonts').catch(() => title);
    const music = await waitProbe(page, (q) => q.music, 10000, 'the title music').catch(() => null);
    check(music && !consoleLines.some((l) => /cannot load .*title_bgm/.test(l)),
          'the title music, which comes after the first frame, plays once it is in',
          music ? 'playing' : 'not playing');
    const firstAtlas = consoleLines.find((l) => /font atlas .* from /.test(l)) || 'no atlas line';
    check(/\.latin\.otf$/.test(firstAtlas) && /\.subset\.otf$/.test(full.font) &&
              consoleLines.some((l) => /Fonts: rebuilt from .*\.subset\.otf/.test(l)),
          'English starts with the fonts\' Latin cut; the full subsets replace it once they arrive',
          firstAtlas.replace(/^.* from /, 'first ') + ', then ' + full.font);
    check((await page.evaluate('window.zavikWasmPath')) === 'streaming', 'the code compiles while it downloads',
          await page.evaluate('window.zavikWasmPath'));
    if (shots) {
      await sleep(2500); // the title's entrance
      await page.screenshot(path.join(shots, 'smoke-title.png'));
    }

    await backKeyAndBook(page, server.url);
    await page.navigate(server.url);
    await page.waitFor('window.zavikFirstFrameMs && typeof Module._ZavikProbe === "function"', 90000, 'the game again');

    await page.evaluate('Module.UTF8ToString(Module._ZavikFrameStats(1))');
    const game = await playOneGame(page);
    const frames = JSON.parse(await page.evaluate('Module.UTF8ToString(Module._ZavikFrameStats(1))'));
    console.log('measure: game_frames=' + frames.frames + ' work_ms_per_frame=' + (frames.workMs / frames.frames).toFixed(2) +
                ' interval_ms_per_frame=' + (frames.intervalMs / Math.max(1, frames.frames - 1)).toFixed(2));
    const r = game.result;
    check(r.state === STATE.GameOver, 'a game played with touches ends', game.drops + ' drops, count ' + r.count);
    // The page measures each frame until the GPU has drawn it: where frames come slower than the
    // display's 60 Hz, the scene's resolution is lowered, as in a native window.
    const intervalMs = frames.intervalMs / Math.max(1, frames.frames - 1);
    check(intervalMs <= 18 || r.renderScale < 1, 'frames slower than the display lower the render scale',
          intervalMs.toFixed(1) + ' ms between frames, scale ' + r.renderScale);
    check(r.shownCount === String(r.count), 'the result screen shows the count', 'shown "' + r.shownCount + '"');
    check(r.coins === game.coinsBefore + r.count, 'the count is credited as coins',
          game.coinsBefore + ' + ' + r.count + ' = ' + r.coins);
    const t = game.turn;
    check(t && t.state === STATE.Input && Math.abs(((t.after - t.before + 360) % 360) - 330) < 1,
          'a second finger tapping Turn turns the piece the first finger holds',
          t ? 'angle ' + t.before + ' -> ' + t.after + ', state ' + t.state : 'no piece to hold');
    const b = game.back;
    check(b && b.opened && b.stayed && b.closed && b.state !== STATE.Title,
          'Back (history.back()) during play opens the settings and stays in the game; Back again closes them',
          b ? 'opened ' + b.opened + ', stayed ' + b.stayed + ', closed ' + b.closed + ', state ' + b.before + ' -> ' + b.state
            : 'no piece to hold');
    const buzz = await page.evaluate('[Module.vibrations ? Module.vibrations.length : 0, Module.vibrations ? Module.vibrations.slice(0, 4).join(",") : ""]');
    check(buzz[0] > 0, 'the game vibrates through navigator.vibrate', buzz[0] + ' calls, first ' + buzz[1] + ' ms');
    if (shots) await page.screenshot(path.join(shots, 'smoke-result.png'));

    await waitStoreSaved(page);
    const persist = await page.waitFor('Module.storagePersisted && [Module.storagePersistAsked, Module.storagePersisted]', 10000,
                                       'the persistent storage answer').catch(() => null);
    check(persist && persist[0] === 1 && r.count > 0, 'after the first credited game the page asks once to keep its storage',
          persist ? 'asked ' + persist[0] + ' time(s), ' + persist[1] : 'never asked');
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

    await addressParameters(page, server.url, consoleEvents);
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
