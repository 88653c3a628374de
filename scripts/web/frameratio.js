#!/usr/bin/env node
// The same rendered scenes timed in headless Chromium and natively, as a ratio. The browser
// side is the measuring page (build-web/bench/, bench/web/game_render_page.cpp) at 1080x1920
// CSS pixels with a device pixel ratio of 1; the native side is bench_game_render (Mesa's
// llvmpipe, LP_NUM_THREADS=2). Both build the scenes with the same code (title; play over the
// 25-piece stack; result), step the same fixed clock and time each frame until the GPU has
// finished it. By default both draw at the full resolution (the render scale fixed at 1);
// --scale dynamic lets it follow the frame time in both, as a player's page does.
//
//   node frameratio.js [--page DIR] [--native EXE | --native-json FILE] [--scale full|dynamic]
//
// DIR defaults to build-web/bench, EXE to build/bench/bench_game_render (run here, with
// ZAVIK_BENCH_RENDER_SCALE matching the page's scale); --native-json reads that benchmark's
// JSON output instead (it must have been run with the same scale). ZAVIK_BENCH_PIN (say
// "taskset -c 6,7") starts both Chromium and the native benchmark through it.
// Prints, per scene:
//   frame ratio: <scene> browser p95 <x> ms native p95 <y> ms ratio <x/y>
// after a "frame ratio setup:" line, and a "frame ratio detail:" line per scene.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {Browser, serve} = require('./browser');

const ROOT = path.resolve(__dirname, '..', '..');
const WIDTH = 1080, HEIGHT = 1920;
const PAGE_TIMEOUT_MS = 30 * 60 * 1000;

function parseArgs(argv) {
  const o = {
    page: path.join(ROOT, 'build-web', 'bench'),
    native: path.join(ROOT, 'build', 'bench', 'bench_game_render'),
    nativeJson: '',
    scale: 'full',
  };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i], v = argv[i + 1];
    if (a === '--page') o.page = path.resolve(v), ++i;
    else if (a === '--native') o.native = path.resolve(v), ++i;
    else if (a === '--native-json') o.nativeJson = path.resolve(v), ++i;
    else if (a === '--scale' && (v === 'full' || v === 'dynamic')) o.scale = v, ++i;
    else throw new Error('unknown argument ' + a + ' (see the head of frameratio.js)');
  }
  return o;
}

const pin = () => (process.env.ZAVIK_BENCH_PIN || '').split(/\s+/).filter(Boolean);

/// The page's "frame bench:" object, and the WebGL renderer the page drew with.
async function measureBrowser(o) {
  const server = await serve(o.page);
  const browser = await Browser.launch({lang: 'en-US', wrap: pin()});
  try {
    const page = await browser.newPage({width: WIDTH, height: HEIGHT, dpr: 1});
    let resolveLine, rejectLine;
    const line = new Promise((res, rej) => (resolveLine = res, rejectLine = rej));
    page.on('Runtime.consoleAPICalled', (e) => {
      const text = (e.args || []).map((a) => a.value).join(' ');
      if (text.startsWith('frame bench: ')) resolveLine(JSON.parse(text.slice('frame bench: '.length)));
      else if (e.type === 'error') console.error('page: ' + text);
    });
    page.on('Runtime.exceptionThrown', (e) => {
      const d = e.exceptionDetails;
      rejectLine(new Error('the page threw: ' + (d.exception && d.exception.description || d.text)));
    });
    await page.navigate(server.url + '/index.html' + (o.scale === 'dynamic' ? '?scale=dynamic' : ''));
    let timer;
    const timeout = new Promise((_, rej) => {
      timer = setTimeout(() => rej(new Error('the page printed no result in ' + PAGE_TIMEOUT_MS / 60000 + ' min')), PAGE_TIMEOUT_MS);
    });
    const result = await Promise.race([line, timeout]);
    clearTimeout(timer);
    result.renderer = await page.evaluate(`(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : (gl ? gl.getParameter(gl.RENDERER) : 'no WebGL 2');
    })()`);
    return result;
  } finally {
    await browser.close();
    server.stop();
  }
}

/// {scene name: {p50_ms, p95_ms, render_scale, dynamic_scale, pieces, stack_top, ...}} of
/// bench_game_render's JSON.
function nativeScenes(json) {
  const out = {};
  for (const b of json.benchmarks || []) {
    const m = /^BM_GameRender\/([a-z_]+)/.exec(b.name);
    if (m) out[m[1]] = b;
  }
  return out;
}

function measureNative(o) {
  if (o.nativeJson) return nativeScenes(JSON.parse(fs.readFileSync(o.nativeJson, 'utf8')));
  if (!fs.existsSync(o.native)) throw new Error(o.native + ' is not built (bash scripts/build.sh)');
  const env = Object.assign({}, process.env, {
    SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', MESA_GLES_VERSION_OVERRIDE: '3.0',
    LP_NUM_THREADS: process.env.LP_NUM_THREADS || '2',
    ZAVIK_BENCH_RENDER_SCALE: o.scale,
  });
  const command = pin().concat([o.native, '--benchmark_format=json']);
  // The game's own log lines (stderr) are shown only when the benchmark fails.
  let text;
  try {
    text = execFileSync(command[0], command.slice(1), {env, maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'pipe']});
  } catch (e) {
    throw new Error(o.native + ' failed: ' + String(e.stderr || e.message).slice(-2000));
  }
  return nativeScenes(JSON.parse(text.toString()));
}

const ms = (x) => Number(x).toFixed(2);
const scaleOf = (s) => 'scale ' + Number(s.render_scale).toFixed(2) + (Number(s.dynamic_scale) ? ' dynamic' : ' fixed');

/// The output lines for one browser result and one native result.
function describe(browser, native, o) {
  const lines = [];
  const pinned = pin().length ? pin().join(' ') : 'not pinned';
  lines.push('frame ratio setup: ' + browser.width + 'x' + browser.height + ' px in both; render scale ' +
             (o.scale === 'full' ? 'fixed at 1 (dynamic scale off)' : 'dynamic (following the frame time)') +
             ' in both; browser: headless Chromium, ' + browser.renderer + '; native: Mesa llvmpipe, LP_NUM_THREADS=' +
             (process.env.LP_NUM_THREADS || '2') + '; ' + pinned);
  for (const b of browser.scenes) {
    const n = native[b.name];
    if (!n) throw new Error('the native benchmark has no ' + b.name + ' scene');
    lines.push('frame ratio: ' + b.name + ' browser p95 ' + ms(b.p95_ms) + ' ms native p95 ' + ms(n.p95_ms) +
               ' ms ratio ' + (b.p95_ms / n.p95_ms).toFixed(2));
    lines.push('frame ratio detail: ' + b.name + ' p50 ratio ' + (b.p50_ms / n.p50_ms).toFixed(2) + '; browser p50 ' + ms(b.p50_ms) + ' ms, between frames p95 ' +
               ms(b.interval_p95_ms) + ' ms, ' + scaleOf(b) + ', ' + b.draw_calls + ' draw calls; native p50 ' +
               ms(n.p50_ms) + ' ms, ' + scaleOf(n) + ', ' + n.draw_calls + ' draw calls; stack browser ' + b.pieces +
               ' pieces top ' + Number(b.stack_top).toFixed(3) + ', native ' + n.pieces + ' pieces top ' +
               Number(n.stack_top).toFixed(3));
    // The same code and clock build the same stack; a different one makes the ratio compare
    // two scenes.
    if (b.pieces !== Number(n.pieces) || Math.abs(b.stack_top - n.stack_top) > 1e-3)
      lines.push('frame ratio warning: ' + b.name + ' the browser\'s stack is not the native one');
  }
  return lines;
}

module.exports = {measureBrowser, measureNative, describe, parseArgs};

if (require.main === module) {
  (async () => {
    const o = parseArgs(process.argv.slice(2));
    if (!fs.existsSync(path.join(o.page, 'zavik-bench.js')))
      throw new Error(o.page + ' holds no measuring page (bash scripts/web.sh --build-only builds it)');
    const browser = await measureBrowser(o);
    const native = measureNative(o);
    for (const l of describe(browser, native, o)) console.log(l);
  })().catch((e) => {
    console.error('frameratio: ' + e.message);
    process.exit(1);
  });
}
