// A small driver for Debian's Chromium in headless mode over the DevTools
// protocol (node with Debian's node-ws): launch, open a page at a phone's
// size, evaluate, touch, screenshot. Everything stays on 127.0.0.1.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const WebSocket = require('ws');

const CHROMIUM = process.env.ZAVIK_CHROMIUM || '/usr/bin/chromium';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Session {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.listeners = new Map();
  }
  send(method, params = {}) {
    return this.browser.call(method, params, this.sessionId);
  }
  on(method, fn) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(fn);
  }
  emit(method, params) {
    for (const fn of this.listeners.get(method) || []) fn(params);
  }
  /// The value of a JavaScript expression (promises awaited); throws what the page threw.
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error('page: ' + (d.exception && d.exception.description || d.text));
    }
    return r.result.value;
  }
  /// Polls `expression` until it is truthy; returns its value.
  async waitFor(expression, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      let v;
      try {
        v = await this.evaluate(expression);
      } catch (e) {
        v = undefined;
      }
      if (v) return v;
      if (Date.now() > end) throw new Error('timed out waiting for ' + (what || expression));
      await sleep(100);
    }
  }
  async navigate(url) {
    await this.send('Page.navigate', {url});
  }
  async reload() {
    await this.send('Page.reload', {ignoreCache: false});
  }
  /// One finger's touch at CSS pixel (x, y).
  async touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
    await this.send('Input.dispatchTouchEvent', {type, touchPoints});
  }
  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await sleep(60);
    await this.touch('touchEnd', x, y);
  }
  /// A drag from (x0, y0) to (x1, y1) in `steps` moves, `stepMs` apart.
  async drag(x0, y0, x1, y1, steps = 8, stepMs = 40) {
    await this.touch('touchStart', x0, y0);
    for (let i = 1; i <= steps; ++i) {
      await sleep(stepMs);
      await this.touch('touchMove', x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    await sleep(stepMs);
    await this.touch('touchEnd', x1, y1);
  }
  async screenshot(file) {
    const r = await this.send('Page.captureScreenshot', {format: 'png', captureBeyondViewport: false});
    fs.writeFileSync(file, Buffer.from(r.data, 'base64'));
  }
}

class Browser {
  /// Starts Chromium with a fresh profile; `lang` sets the browser's language, `wrap` a command
  /// that starts it (e.g. ['taskset', '-c', '6,7'] to pin it to two cores).
  static async launch({lang = 'en-US', wrap = []} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zavik-chromium-'));
    const args = [
      '--headless', '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0',
      '--user-data-dir=' + profile, '--no-first-run', '--no-default-browser-check',
      // Software WebGL 2 without a GPU.
      '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // A test page keeps its frame rate when nothing is on a screen.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
      '--lang=' + lang, '--accept-lang=' + lang,
      'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const command = wrap.concat([CHROMIUM], args);
    const child = spawn(command[0], command.slice(1), {stdio: ['ignore', 'ignore', 'pipe']});
    const wsUrl = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text.slice(-500))), 30000);
      child.stderr.on('data', (d) => {
        text += d;
        const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (m) {
          clearTimeout(timer);
          resolve(m[1]);
        }
      });
      child.on('exit', (code) => reject(new Error('chromium exited (' + code + '): ' + text.slice(-500))));
    });
    child.stderr.resume();
    const b = new Browser(child, profile);
    await b.connect(wsUrl);
    return b;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.sessions = new Map();
  }

  connect(url) {
    return new Promise((resolve, reject) => {
      this.ws = new WebSocket(url, {perMessageDeflate: false, maxPayload: 256 * 1024 * 1024});
      this.ws.on('open', resolve);
      this.ws.on('error', reject);
      this.ws.on('message', (data) => this.dispatch(JSON.parse(data.toString())));
    });
  }

  dispatch(msg) {
    if (msg.id !== undefined) {
      const p = this.pending.get(msg.id);
      this.pending.delete(msg.id);
      if (!p) return;
      if (msg.error) p.reject(new Error(p.method + ': ' + msg.error.message));
      else p.resolve(msg.result);
    } else if (msg.sessionId && this.sessions.has(msg.sessionId)) {
      this.sessions.get(msg.sessionId).emit(msg.method, msg.params);
    }
  }

  call(method, params, sessionId) {
    const id = this.nextId++;
    const msg = {id, method, params};
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.ws.send(JSON.stringify(msg));
    });
  }

  /// A new tab with a phone's viewport (CSS pixels and device pixel ratio) and touch.
  async newPage({width = 412, height = 915, dpr = 2.625} = {}) {
    const {targetId} = await this.call('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.call('Target.attachToTarget', {targetId, flatten: true});
    const page = new Session(this, sessionId);
    this.sessions.set(sessionId, page);
    page.targetId = targetId;
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Network.enable');
    await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: dpr, mobile: true});
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    return page;
  }

  async close() {
    try {
      await Promise.race([this.call('Browser.close', {}), sleep(3000)]);
    } catch (e) {
      // already gone
    }
    try {
      this.ws.close();
    } catch (e) {
      // closed
    }
    if (this.child.exitCode === null) {
      const exited = new Promise((r) => this.child.once('exit', r));
      this.child.kill('SIGKILL');
      await Promise.race([exited, sleep(3000)]);
    }
    try {
      fs.rmSync(this.profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 300});
    } catch (e) {
      console.warn('could not remove ' + this.profile + ': ' + e.message);
    }
  }
}

/// Starts scripts/web/serve.py on 127.0.0.1 and a free port; resolves to {url, stop}.
function serve(root) {
  const child = spawn('/usr/bin/python3', [path.join(__dirname, 'serve.py'), root, '--bind', '127.0.0.1', '--port', '0', '--quiet'],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      const m = /serving (http:\/\/\S+)/.exec(text);
      if (m) resolve({url: m[1], stop: () => child.exitCode === null && child.kill('SIGKILL'), child});
    });
    child.on('exit', (code) => reject(new Error('serve.py exited (' + code + ')')));
  });
}

module.exports = {Browser, Session, serve, sleep};
