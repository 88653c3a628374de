#!/usr/bin/env node
// Screenshots of the page at a phone's size (412x915 CSS px at ratio 2.625)
// in each language, the browser's language choosing the game's: the title and
// a held piece.   Usage: screenshots.js SITE_DIR OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const {Browser, serve, sleep} = require('./browser');

const site = path.resolve(process.argv[2] || 'build-web/site');
const out = path.resolve(process.argv[3] || 'docs/screenshots/web');
const LANGS = [['en', 'en-US'], ['ja', 'ja-JP'], ['zh', 'zh-CN']];

async function probe(page) {
  return JSON.parse(await page.evaluate('Module.UTF8ToString(Module._ZavikProbe())'));
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const server = await serve(site);
  try {
    for (const [name, lang] of LANGS) {
      const browser = await Browser.launch({lang});
      try {
        const page = await browser.newPage({width: 412, height: 915, dpr: 2.625});
        await page.navigate(server.url);
        await page.waitFor('window.zavikFirstFrameMs', 90000, 'the first frame');
        await page.waitFor('Module.UTF8ToString(Module._ZavikProbe()).includes(\'"state":0\')', 30000, 'the title');
        await sleep(2500); // the title's entrance
        await page.screenshot(path.join(out, name + '-title.png'));
        const p = await probe(page);
        const k = (await page.evaluate('innerWidth')) / p.screen[0];
        await page.tap(p.start[0] * k, p.start[1] * k);
        await page.waitFor('(() => { const p = JSON.parse(Module.UTF8ToString(Module._ZavikProbe())); ' +
                           'return p.state === 3 && p.piece; })()', 30000, 'a piece to hold');
        await sleep(1500);
        await page.screenshot(path.join(out, name + '-play.png'));
        console.log('screenshots: ' + name + ' (' + lang + ')');
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.stop();
  }
}

main().catch((e) => {
  console.error('screenshots: ' + e.message);
  process.exit(1);
});
