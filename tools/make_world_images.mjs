#!/usr/bin/env node
// Draws the pictures of the countries after the first three (tools/raster.mjs, no copied
// artwork): assets/images/flags/<Country>.png (official proportions, 128 px high; emblems
// simplified), assets/images/regions/<Country>/<StateID>.png (128x128 white silhouette on
// transparent, as make_images.py draws the first three) and docs/contact-sheets/<Country>.png
// (every piece at one scale in its colour, convex collision parts as thin lines, the area
// centroid as a dot; the names are in the asset and in --list-regions).
//
//   cd tools && node make_world_images.mjs
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Canvas, star, hex } from './raster.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '..');
const IMG = path.join(ROOT, 'assets', 'images');
export const WORLD = ['Germany', 'Canada', 'Brazil', 'Mexico', 'Australia', 'SouthKorea', 'Argentina', 'Poland', 'Austria'];
const H = 128;
const WHITE = hex('#FFFFFF'), HAIR = hex('#D0D0D0');

function bands(c, colours, vertical = false) {
  colours.forEach((col, i) => {
    if (vertical) c.rect(c.w * i / colours.length, 0, c.w * (i + 1) / colours.length, c.h, col);
    else c.rect(0, c.h * i / colours.length, c.w, c.h * (i + 1) / colours.length, col);
  });
}

// The maple leaf: eleven points, right half listed from the top point down to the stem (unit
// = half the leaf's width, y down), mirrored for the left half.
const LEAF = [[0, -1], [0.13, -0.76], [0.27, -0.83], [0.22, -0.38], [0.45, -0.62], [0.52, -0.48], [0.8, -0.53],
  [0.7, -0.25], [0.82, -0.2], [0.46, 0.1], [0.52, 0.22], [0.05, 0.16], [0.06, 0.55], [0, 0.55]];

const FLAGS = {
  Germany: () => { const c = new Canvas(Math.round(H * 5 / 3), H); bands(c, [hex('#000000'), hex('#DD0000'), hex('#FFCE00')]); return c; },
  Austria: () => { const c = new Canvas(H * 3 / 2, H); bands(c, [hex('#C8102E'), WHITE, hex('#C8102E')]); return c; },
  Poland: () => { const c = new Canvas(Math.round(H * 8 / 5), H); bands(c, [WHITE, hex('#DC143C')]); c.frame(HAIR); return c; },
  Canada: () => {
    const c = new Canvas(H * 2, H, WHITE);
    const red = hex('#D52B1E');
    c.rect(0, 0, c.w / 4, H, red); c.rect(c.w * 3 / 4, 0, c.w, H, red);
    const s = H * 0.42, cx = c.w / 2, cy = H * 0.5;
    const right = LEAF.map(([x, y]) => [cx + x * s, cy + y * s]);
    const left = LEAF.slice(1, -1).reverse().map(([x, y]) => [cx - x * s, cy + y * s]);
    c.polygon([[...right, ...[[cx - LEAF[LEAF.length - 1][0] * s, cy + LEAF[LEAF.length - 1][1] * s]], ...left.reverse().reverse()]], red);
    return c;
  },
  Brazil: () => {
    const c = new Canvas(Math.round(H * 10 / 7), H, hex('#009C3B'));
    const w = c.w, u = H / 14;
    c.polygon([[[1.7 * u, H / 2], [w / 2, 1.7 * u], [w - 1.7 * u, H / 2], [w / 2, H - 1.7 * u]]], hex('#FFDF00'));
    const cx = w / 2, cy = H / 2, R = 3.5 * u;
    c.circle(cx, cy, R, hex('#002776'));
    // the white band: a ring about a centre below the globe, inside the globe
    const bx = cx - 2 * u, by = cy + 12 * u;
    c.fill((x, y) => { const d = Math.hypot(x - bx, y - by); return Math.hypot(x - cx, y - cy) <= R && d >= 8.1 * u && d <= 8.9 * u; }, WHITE);
    for (const [sx, sy, r] of [[-1.2, 1.4, 0.22], [0.4, 1.9, 0.22], [1.6, 1.0, 0.2], [-0.4, 2.6, 0.18], [1.0, 2.7, 0.18], [-2.0, 0.6, 0.2], [2.2, 2.0, 0.16], [0.9, -1.6, 0.2]])
      c.polygon([star(cx + sx * u, cy + sy * u, r * u * 1.6)], WHITE);
    return c;
  },
  Mexico: () => {
    const c = new Canvas(Math.round(H * 7 / 4), H);
    bands(c, [hex('#006847'), WHITE, hex('#CE1126')], true);
    const cx = c.w / 2, cy = H / 2, r = H * 0.2;
    // the emblem simplified: a wreath of green under a brown eagle on a cactus
    c.fill((x, y) => { const d = Math.hypot(x - cx, y - cy); return d >= r * 0.82 && d <= r && y > cy - r * 0.1; }, hex('#3B7A3A'));
    c.fill((x, y) => ((x - cx) / (r * 0.62)) ** 2 + ((y - cy + r * 0.1) / (r * 0.72)) ** 2 <= 1, hex('#8C5A2B'));
    c.circle(cx - r * 0.35, cy - r * 0.62, r * 0.2, hex('#8C5A2B'));
    c.rect(cx - r * 0.5, cy + r * 0.58, cx + r * 0.5, cy + r * 0.7, hex('#3B7A3A'));
    return c;
  },
  Argentina: () => {
    const c = new Canvas(Math.round(H * 14 / 9), H);
    bands(c, [hex('#74ACDF'), WHITE, hex('#74ACDF')]);
    const cx = c.w / 2, cy = H / 2, sun = hex('#F6B40E');
    c.polygon([star(cx, cy, H * 0.16, 16, H * 0.095, -Math.PI / 2)], sun);
    c.circle(cx, cy, H * 0.085, hex('#F6B40E'));
    c.circle(cx, cy, H * 0.07, hex('#FCBF49'));
    return c;
  },
  Australia: () => {
    const c = new Canvas(H * 2, H, hex('#012169'));
    const red = hex('#E4002B');
    // the Union Flag in the canton (half the height, a quarter of the width... a 2:1 box)
    const cw = c.w / 2, ch = H / 2;
    const diag = (t, col) => {
      const k = t * Math.hypot(cw, ch) / cw;
      c.polygon([[[0, 0], [k, 0], [cw, ch - k * ch / cw], [cw, ch], [cw - k, ch], [0, k * ch / cw]]], col);
      c.polygon([[[cw, 0], [cw, k * ch / cw], [k, ch], [0, ch], [0, ch - k * ch / cw], [cw - k, 0]]], col);
    };
    diag(ch * 0.1, WHITE);
    diag(ch * 0.035, red);
    c.rect(cw / 2 - ch / 6, 0, cw / 2 + ch / 6, ch, WHITE); c.rect(0, ch / 3, cw, ch * 2 / 3, WHITE);
    c.rect(cw / 2 - ch / 10, 0, cw / 2 + ch / 10, ch, red); c.rect(0, ch * 0.4, cw, ch * 0.6, red);
    // the Commonwealth Star and the Southern Cross
    c.polygon([star(cw / 2, H * 0.75, H * 0.15, 7, H * 0.065)], WHITE);
    for (const [x, y, R] of [[0.75, 0.83, 0.075], [0.75, 0.17, 0.075], [0.625, 0.42, 0.075], [0.87, 0.36, 0.075]])
      c.polygon([star(c.w * x, H * y, H * R, 7, H * R * 0.44)], WHITE);
    c.polygon([star(c.w * 0.8, H * 0.56, H * 0.04, 5)], WHITE);
    return c;
  },
  SouthKorea: () => {
    const c = new Canvas(H * 3 / 2, H, WHITE);
    const cx = c.w / 2, cy = H / 2, R = H / 4, ang = Math.atan2(2, 3);
    // the taegeuk, tilted along the diagonal: red above, blue below, the S of two half circles
    const red = hex('#CD2E3A'), blue = hex('#0047A0');
    const local = (x, y) => { const dx = x - cx, dy = y - cy; return [dx * Math.cos(ang) + dy * Math.sin(ang), -dx * Math.sin(ang) + dy * Math.cos(ang)]; };
    c.fill((x, y) => {
      const [u, v] = local(x, y);
      if (u * u + v * v > R * R) return false;
      const inLeft = (u + R / 2) ** 2 + v * v <= (R / 2) ** 2, inRight = (u - R / 2) ** 2 + v * v <= (R / 2) ** 2;
      return inLeft ? false : inRight ? true : v > 0;
    }, blue);
    c.fill((x, y) => {
      const [u, v] = local(x, y);
      if (u * u + v * v > R * R) return false;
      const inLeft = (u + R / 2) ** 2 + v * v <= (R / 2) ** 2, inRight = (u - R / 2) ** 2 + v * v <= (R / 2) ** 2;
      return inLeft ? true : inRight ? false : v <= 0;
    }, red);
    // the four trigrams: geon (3 solid), gon (3 broken), gam (broken, solid, broken), ri (solid, broken, solid)
    const trig = [[0, 0, 0], [1, 0, 1], [1, 1, 1], [0, 1, 0]]; // 1 = broken, from the centre outwards
    const dirs = [[-1, -1], [1, -1], [1, 1], [-1, 1]];
    const barW = H / 24, gap = H / 48, len = H / 4, d0 = H * 0.375;
    dirs.forEach(([sx, sy], i) => {
      const dx = sx * Math.cos(ang), dy = sy * Math.sin(ang);
      const px = -dy, py = dx;
      trig[i].forEach((broken, k) => {
        const d = d0 + k * (barW + gap);
        const bx = cx + dx * (d + barW / 2), by = cy + dy * (d + barW / 2);
        const seg = (a, b) => c.polygon([[
          [bx + px * a - dx * barW / 2, by + py * a - dy * barW / 2], [bx + px * b - dx * barW / 2, by + py * b - dy * barW / 2],
          [bx + px * b + dx * barW / 2, by + py * b + dy * barW / 2], [bx + px * a + dx * barW / 2, by + py * a + dy * barW / 2]]], hex('#000000'));
        if (broken) { seg(-len / 2, -gap); seg(gap, len / 2); } else seg(-len / 2, len / 2);
      });
    });
    c.frame(HAIR);
    return c;
  },
};

function silhouettes(country) {
  const asset = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets', 'countries', `${country}.json`), 'utf8'));
  const N = 128, M = 6;
  for (const r of asset.regions) {
    const xs = r.rings.flatMap((q) => q.filter((_, i) => i % 2 === 0)), ys = r.rings.flatMap((q) => q.filter((_, i) => i % 2 === 1));
    const x0 = Math.min(...xs), x1 = Math.max(...xs), y0 = Math.min(...ys), y1 = Math.max(...ys);
    const k = (N - 2 * M) / Math.max(x1 - x0, y1 - y0);
    const ox = N / 2 - (x0 + x1) / 2 * k, oy = N / 2 + (y0 + y1) / 2 * k;
    const c = new Canvas(N, N);
    c.polygon(r.rings.map((q) => { const p = []; for (let i = 0; i < q.length; i += 2) p.push([ox + q[i] * k, oy - q[i + 1] * k]); return p; }), WHITE);
    c.save(path.join(IMG, 'regions', country, `${r.stateId}.png`));
  }
  return asset;
}

function contactSheet(country, asset) {
  const PX = 52, CELL = 250, COLS = 8;
  const regions = asset.regions, rows = Math.ceil(regions.length / COLS);
  const cellH = Array(rows).fill(0);
  regions.forEach((r, i) => { cellH[Math.floor(i / COLS)] = Math.max(cellH[Math.floor(i / COLS)], r.extent[1] * PX + 30); });
  const W = COLS * CELL, Ht = Math.round(cellH.reduce((s, v) => s + v, 0)) + 20;
  const c = new Canvas(W, Ht, [250, 248, 242, 255]);
  let y0 = 10;
  for (let row = 0; row < rows; row++) {
    for (let col = 0; col < COLS; col++) {
      const i = row * COLS + col;
      if (i >= regions.length) break;
      const r = regions[i];
      const cx = col * CELL + CELL / 2, cy = y0 + cellH[row] / 2;
      const xs = r.rings.flatMap((q) => q.filter((_, j) => j % 2 === 0)), ys = r.rings.flatMap((q) => q.filter((_, j) => j % 2 === 1));
      const mx = (Math.max(...xs) + Math.min(...xs)) / 2, my = (Math.max(...ys) + Math.min(...ys)) / 2;
      const tr = (x, y) => [cx + (x - mx) * PX, cy - (y - my) * PX];
      const pts = (q) => { const p = []; for (let j = 0; j < q.length; j += 2) p.push(tr(q[j], q[j + 1])); return p; };
      c.polygon(r.rings.map(pts), [...r.color.slice(0, 3).map((v) => Math.round(v * 255)), 255]);
      for (const part of r.parts) {
        const p = pts(part);
        // thin outline of each convex part: the part minus itself shrunk by one pixel
        const g = p.reduce((s, q) => [s[0] + q[0] / p.length, s[1] + q[1] / p.length], [0, 0]);
        const inner = p.map(([x, y]) => { const d = Math.hypot(x - g[0], y - g[1]) || 1; return [x - (x - g[0]) / d, y - (y - g[1]) / d]; });
        c.polygon([p, inner.reverse()], [70, 70, 70, 200]);
      }
      const [ox, oy] = tr(0, 0);
      c.circle(ox, oy, 2.5, [0, 0, 0, 255]);
      // the StateID as that many small ticks in tens and ones under the piece
      const tens = Math.floor(r.stateId / 10), ones = r.stateId % 10;
      for (let t = 0; t < tens; t++) c.rect(col * CELL + 8 + t * 10, y0 + cellH[row] - 10, col * CELL + 16 + t * 10, y0 + cellH[row] - 4, [20, 20, 20, 255]);
      for (let t = 0; t < ones; t++) c.rect(col * CELL + 8 + tens * 10 + 6 + t * 5, y0 + cellH[row] - 10, col * CELL + 10 + tens * 10 + 6 + t * 5, y0 + cellH[row] - 4, [120, 120, 120, 255]);
    }
    y0 += cellH[row];
  }
  console.log(c.save(path.join(ROOT, 'docs', 'contact-sheets', `${country}.png`)), W, Ht);
}

for (const country of WORLD) {
  console.log(FLAGS[country]().save(path.join(IMG, 'flags', `${country}.png`)));
  contactSheet(country, silhouettes(country));
}
