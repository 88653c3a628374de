// Writes NAME.br and NAME.gz beside each large file of the site, so that a
// server can send the smallest one the browser takes without compressing on
// every request (scripts/web/serve.py does; README: "Serving the site").
// A compressed copy newer than its file is kept as it is.
//   node precompress.js DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const dir = process.argv[2];
const EXTENSIONS = new Set(['.wasm', '.data', '.js', '.html', '.webmanifest', '.json']);
const MIN_BYTES = 1024;

function fresh(target, source) {
  try {
    return fs.statSync(target).mtimeMs >= fs.statSync(source).mtimeMs;
  } catch (e) {
    return false;
  }
}

for (const name of fs.readdirSync(dir)) {
  const file = path.join(dir, name);
  if (!EXTENSIONS.has(path.extname(name)) || !fs.statSync(file).isFile()) continue;
  const raw = fs.readFileSync(file);
  if (raw.length < MIN_BYTES) continue;
  if (!fresh(file + '.br', file)) {
    fs.writeFileSync(file + '.br', zlib.brotliCompressSync(raw, {params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
    }}));
  }
  if (!fresh(file + '.gz', file)) fs.writeFileSync(file + '.gz', zlib.gzipSync(raw, {level: 9}));
}
