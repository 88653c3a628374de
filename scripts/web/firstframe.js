#!/usr/bin/env node
// The time to the page's first title frame on a phone's network, emulated by
// the DevTools protocol (latency and throughput): a first visit in a fresh
// browser profile, then a repeat visit in the same profile (warm caches, the
// service worker in control). Bytes on the wire are what arrived before the
// first frame (resource timing's transfer sizes, headers included).
//   node firstframe.js SITE_DIR [--files]   prints one "first frame (LANG):" line per language
//                                            and network (--files: what arrived, and when)
'use strict';
const path = require('path');
const {Browser, serve, sleep} = require('./browser');

const NETWORKS = [
  {name: '9 Mbps / 150 ms', latency: 150, downBytesPerS: 9e6 / 8, upBytesPerS: 1.5e6 / 8, firstMs: 3000, repeatMs: 1000},
  {name: '1.6 Mbps / 150 ms', latency: 150, downBytesPerS: 1.6e6 / 8, upBytesPerS: 0.75e6 / 8, firstMs: 8000, repeatMs: 1000},
];
const MAX_FIRST_BYTES = 1.2e6;

// Bytes that arrived before the first frame, and everything the page has fetched so far.
const WIRE = `(() => {
  const first = window.zavikFirstFrameMs;
  const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
  let before = 0, all = 0;
  const files = [];
  for (const e of entries) {
    all += e.transferSize;
    if (e.responseEnd <= first) before += e.transferSize;
    files.push(e.name.replace(/^.*\\//, '') + ':' + e.transferSize + '@' + Math.round(e.responseEnd));
  }
  return {first, before, all, files};
})()`;

async function visit(page, url, net) {
  await page.send('Network.emulateNetworkConditions', {
    offline: false, latency: net.latency, downloadThroughput: net.downBytesPerS, uploadThroughput: net.upBytesPerS,
  });
  await page.navigate(url);
  await page.waitFor('window.zavikFirstFrameMs', 120000, 'the first frame');
  return page.evaluate(WIRE);
}

/// {name, first: {ms, bytes}, repeat: {ms}} for each network, each in a fresh profile.
async function measure(url) {
  const out = [];
  for (const net of NETWORKS) {
    const browser = await Browser.launch({lang: 'en-US'});
    try {
      const page = await browser.newPage();
      await page.send('Network.setCacheDisabled', {cacheDisabled: false});
      const first = await visit(page, url, net);
      // The offline copy is made after the first frame: wait for it, then come again.
      await page.waitFor('navigator.serviceWorker && navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller || true)',
                         120000, 'the service worker');
      await page.waitFor('window.zavikAssetsComplete !== false', 120000, 'the rest of the assets');
      await sleep(500);
      await page.navigate('about:blank');
      const repeat = await visit(page, url, net);
      out.push({net, first, repeat});
    } finally {
      await browser.close();
    }
  }
  return out;
}

function describe(m) {
  return m.net.name + ': first visit ' + (m.first.first / 1000).toFixed(2) + ' s, ' +
         (m.first.before / 1e6).toFixed(2) + ' MB before it (' + (m.first.all / 1e6).toFixed(2) + ' MB in all so far); repeat visit ' +
         (m.repeat.first / 1000).toFixed(2) + ' s';
}

module.exports = {measure, describe, NETWORKS, MAX_FIRST_BYTES};

if (require.main === module) {
  (async () => {
    const server = await serve(path.resolve(process.argv[2] || 'build-web/site'));
    try {
      // The English page, then the Japanese and Chinese ones (whose fonts differ).
      for (const lang of ['en', 'ja', 'zh']) {
        for (const m of await measure(server.url + (lang === 'en' ? '' : '?lang=' + lang))) {
          console.log('first frame (' + lang + '): ' + describe(m));
          if (process.argv.includes('--files')) console.log('  ' + m.first.files.join(' '));
        }
      }
    } finally {
      server.stop();
    }
  })().catch((e) => {
    console.error('firstframe: ' + e.message);
    process.exit(1);
  });
}
