#!/usr/bin/env node
// Subsets Noto Sans CJK (Debian fonts-noto-cjk) to the characters Zavik can show, with
// HarfBuzz's subsetter (the npm package harfbuzzjs, pinned in package-lock.json).
//
// Writes assets/fonts/NotoSansCJKjp-{Regular,Bold}.subset.otf (face 0: Japanese glyph shapes,
// for English and Japanese) and NotoSansCJKsc-{Regular,Bold}.subset.otf (face 2: Simplified
// Chinese shapes, for Chinese), and charset.txt. Every font holds every character of every term
// of every language in assets/l10n/*.json, plus printable ASCII and a few symbols; the script
// checks it by reading each subset's character map back. Same options as before: no hinting,
// desubroutinized, no layout features, no vertical metrics, GPOS, GSUB or BASE, all names kept.
//
//   cd tools && node make_font.mjs
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '..');
const SRC = (w) => `/usr/share/fonts/opentype/noto/NotoSansCJK-${w}.ttc`;
const FACES = { jp: 0, sc: 2 };
const WEIGHTS = ['Regular', 'Bold'];
const EXTRA = '×÷±°%‰•·…‥、。，．・：；！？「」『』（）［］｛｝〈〉《》【】〜～ー－―‐+-=<>/\\|@#$&*^_~`\'"←→↑↓★☆♪●○◎■□▲△✓©®™０１２３４５６７８９';
const DROP = ['vhea', 'vmtx', 'VORG', 'GPOS', 'GSUB', 'BASE'];
// hb-subset.h
const NO_HINTING = 0x1, DESUBROUTINIZE = 0x4, NAME_LEGACY = 0x8;
const SETS_UNICODE = 1, SETS_DROP_TABLE_TAG = 3, SETS_NAME_ID = 4, SETS_NAME_LANG_ID = 5, SETS_LAYOUT_FEATURE_TAG = 6;

function characters() {
  const chars = new Set();
  for (let c = 0x20; c < 0x7f; c++) chars.add(String.fromCodePoint(c));
  for (const c of EXTRA) chars.add(c);
  const dir = path.join(ROOT, 'assets', 'l10n');
  for (const f of fs.readdirSync(dir).filter((n) => n.endsWith('.json')).sort())
    for (const text of Object.values(JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8')))) for (const c of text) chars.add(c);
  chars.delete('\n');
  // sorted by code point, as the character list has always been
  return [...chars].sort((a, b) => a.codePointAt(0) - b.codePointAt(0)).join('');
}

const tag = (s) => (s.charCodeAt(0) << 24 | s.charCodeAt(1) << 16 | s.charCodeAt(2) << 8 | s.charCodeAt(3)) >>> 0;

async function subsetter() {
  const wasm = fs.readFileSync(require.resolve('harfbuzzjs/hb-subset.wasm'));
  const { instance } = await WebAssembly.instantiate(wasm);
  return instance.exports;
}

function subset(hb, fontBytes, faceIndex, chars) {
  const buf = hb.malloc(fontBytes.byteLength);
  new Uint8Array(hb.memory.buffer).set(fontBytes, buf);
  const blob = hb.hb_blob_create(buf, fontBytes.byteLength, 2 /* writable */, 0, 0);
  const face = hb.hb_face_create(blob, faceIndex);
  hb.hb_blob_destroy(blob);
  const input = hb.hb_subset_input_create_or_fail();
  const unicodes = hb.hb_subset_input_unicode_set(input);
  for (const c of chars) hb.hb_set_add(unicodes, c.codePointAt(0));
  const drop = hb.hb_subset_input_set(input, SETS_DROP_TABLE_TAG);
  for (const t of DROP) hb.hb_set_add(drop, tag(t));
  hb.hb_set_clear(hb.hb_subset_input_set(input, SETS_LAYOUT_FEATURE_TAG));
  for (const s of [SETS_NAME_ID, SETS_NAME_LANG_ID]) {
    const set = hb.hb_subset_input_set(input, s);
    hb.hb_set_clear(set);
    hb.hb_set_invert(set); // every name and every language
  }
  hb.hb_subset_input_set_flags(input, NO_HINTING | DESUBROUTINIZE | NAME_LEGACY);
  const out = hb.hb_subset_or_fail(face, input);
  hb.hb_subset_input_destroy(input);
  if (!out) throw new Error('subsetting failed');
  const res = hb.hb_face_reference_blob(out);
  const ptr = hb.hb_blob_get_data(res, 0);
  const len = hb.hb_blob_get_length(res);
  const bytes = Buffer.from(new Uint8Array(hb.memory.buffer, ptr, len));
  hb.hb_blob_destroy(res);
  hb.hb_face_destroy(out);
  hb.hb_face_destroy(face);
  hb.free(buf);
  return bytes;
}

// The code points of a font's best Unicode cmap subtable (format 4 or 12).
function cmapOf(font) {
  const n = font.readUInt16BE(4);
  let cmap = -1;
  for (let i = 0; i < n; i++) if (font.toString('latin1', 12 + 16 * i, 16 + 16 * i) === 'cmap') cmap = font.readUInt32BE(12 + 16 * i + 8);
  const subtables = font.readUInt16BE(cmap + 2);
  const have = new Set();
  for (let i = 0; i < subtables; i++) {
    const off = cmap + font.readUInt32BE(cmap + 4 + 8 * i + 4);
    const fmt = font.readUInt16BE(off);
    if (fmt === 12) {
      const groups = font.readUInt32BE(off + 12);
      for (let g = 0; g < groups; g++) {
        const s = font.readUInt32BE(off + 16 + 12 * g), e = font.readUInt32BE(off + 20 + 12 * g);
        for (let c = s; c <= e; c++) have.add(c);
      }
    } else if (fmt === 4) {
      const segs = font.readUInt16BE(off + 6) / 2;
      for (let k = 0; k < segs; k++) {
        const end = font.readUInt16BE(off + 14 + 2 * k), start = font.readUInt16BE(off + 16 + 2 * segs + 2 * k);
        for (let c = start; c <= end && c !== 0xffff; c++) have.add(c);
      }
    }
  }
  return have;
}

async function main() {
  const chars = characters();
  const outDir = path.join(ROOT, 'assets', 'fonts');
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(outDir, 'charset.txt'), chars + '\n');
  const hb = await subsetter();
  for (const w of WEIGHTS) {
    const src = fs.readFileSync(SRC(w));
    for (const [script, face] of Object.entries(FACES)) {
      const out = path.join(outDir, `NotoSansCJK${script}-${w}.subset.otf`);
      const bytes = subset(hb, src, face, chars);
      const have = cmapOf(bytes);
      const missing = [...chars].filter((c) => c !== ' ' && !have.has(c.codePointAt(0)));
      if (missing.length) { console.error(`${out}: missing ${missing.join('')}`); process.exit(1); }
      fs.writeFileSync(out, bytes);
      console.log(`${out}: ${[...chars].length} characters, ${bytes.length} bytes`);
    }
  }
}

main();
