// A small deterministic rasteriser for the content tools: polygons (non-zero winding) and
// point predicates, 4x4 supersampled coverage, straight-alpha "over" compositing, PNG output
// through node:zlib. Same inputs, same bytes.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export const SS = 4;

export class Canvas {
  constructor(w, h, bg = [0, 0, 0, 0]) {
    this.w = w; this.h = h;
    this.px = new Float64Array(w * h * 4);
    for (let i = 0; i < w * h; i++) for (let k = 0; k < 4; k++) this.px[i * 4 + k] = bg[k] / 255;
  }
  // coverage 0..1 per pixel from sample hits
  blend(cov, rgba) {
    const [r, g, b, a] = rgba.map((v) => v / 255);
    for (let i = 0; i < this.w * this.h; i++) {
      const c = cov[i] * a;
      if (c <= 0) continue;
      const p = this.px, o = i * 4, da = p[o + 3];
      const oa = c + da * (1 - c);
      if (oa <= 0) continue;
      p[o] = (r * c + p[o] * da * (1 - c)) / oa;
      p[o + 1] = (g * c + p[o + 1] * da * (1 - c)) / oa;
      p[o + 2] = (b * c + p[o + 2] * da * (1 - c)) / oa;
      p[o + 3] = oa;
    }
  }
  /** Fills rings (arrays of [x, y] in pixels) with the non-zero rule. */
  polygon(rings, rgba) {
    const cov = new Float64Array(this.w * this.h);
    const edges = [];
    for (const r of rings) for (let i = 0; i < r.length; i++) {
      const a = r[i], b = r[(i + 1) % r.length];
      if (a[1] !== b[1]) edges.push(a[1] < b[1] ? [a[0], a[1], b[0], b[1], 1] : [b[0], b[1], a[0], a[1], -1]);
    }
    const inc = 1 / (SS * SS);
    for (let sy = 0; sy < this.h * SS; sy++) {
      const y = (sy + 0.5) / SS;
      const xs = [];
      for (const [x0, y0, x1, y1, d] of edges) if (y >= y0 && y < y1) xs.push([x0 + (y - y0) * (x1 - x0) / (y1 - y0), d]);
      if (!xs.length) continue;
      xs.sort((p, q) => p[0] - q[0]);
      let wind = 0;
      const row = Math.floor(y) * this.w;
      for (let k = 0; k < xs.length - 1; k++) {
        wind += xs[k][1];
        if (!wind) continue;
        const a = Math.max(0, Math.ceil(xs[k][0] * SS - 0.5)), b = Math.min(this.w * SS - 1, Math.floor(xs[k + 1][0] * SS - 0.5));
        for (let sx = a; sx <= b; sx++) cov[row + (sx >> 2)] += inc;
      }
    }
    this.blend(cov, rgba);
  }
  /** Fills every sample point (x, y in pixels) for which inside(x, y) holds. */
  fill(inside, rgba) {
    const cov = new Float64Array(this.w * this.h);
    const inc = 1 / (SS * SS);
    for (let sy = 0; sy < this.h * SS; sy++) {
      const y = (sy + 0.5) / SS, row = Math.floor(y) * this.w;
      for (let sx = 0; sx < this.w * SS; sx++) if (inside((sx + 0.5) / SS, y)) cov[row + (sx >> 2)] += inc;
    }
    this.blend(cov, rgba);
  }
  rect(x0, y0, x1, y1, rgba) { this.polygon([[[x0, y0], [x1, y0], [x1, y1], [x0, y1]]], rgba); }
  circle(cx, cy, r, rgba) { this.fill((x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgba); }
  /** A hairline frame so that white shows on white. */
  frame(rgba) {
    const { w, h } = this;
    this.polygon([[[0, 0], [w, 0], [w, h], [0, h]], [[1, 1], [1, h - 1], [w - 1, h - 1], [w - 1, 1]]], rgba);
  }
  png() {
    const { w, h } = this;
    const raw = Buffer.alloc((w * 4 + 1) * h);
    for (let y = 0; y < h; y++) {
      raw[y * (w * 4 + 1)] = 0;
      for (let x = 0; x < w; x++) for (let k = 0; k < 4; k++)
        raw[y * (w * 4 + 1) + 1 + x * 4 + k] = Math.max(0, Math.min(255, Math.round(this.px[(y * w + x) * 4 + k] * 255)));
    }
    const chunk = (type, data) => {
      const len = Buffer.alloc(4); len.writeUInt32BE(data.length);
      const td = Buffer.concat([Buffer.from(type, 'latin1'), data]);
      const crc = Buffer.alloc(4); crc.writeUInt32BE(crc32(td));
      return Buffer.concat([len, td, crc]);
    };
    const ihdr = Buffer.alloc(13);
    ihdr.writeUInt32BE(w, 0); ihdr.writeUInt32BE(h, 4); ihdr[8] = 8; ihdr[9] = 6; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;
    return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
      chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
  }
  save(file) { fs.mkdirSync(path.dirname(file), { recursive: true }); fs.writeFileSync(file, this.png()); return file; }
}

const CRC = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) { let c = n; for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1; t[n] = c >>> 0; }
  return t;
})();
function crc32(buf) { let c = 0xffffffff; for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; }

/** An n-pointed star around (cx, cy): outer radius R, inner r, first point at angle rot. */
export function star(cx, cy, R, n = 5, r = R * Math.sin(Math.PI / 10) / Math.sin(7 * Math.PI / 10), rot = -Math.PI / 2) {
  const pts = [];
  for (let k = 0; k < 2 * n; k++) {
    const a = rot + k * Math.PI / n, rr = k % 2 ? r : R;
    pts.push([cx + rr * Math.cos(a), cy + rr * Math.sin(a)]);
  }
  return pts;
}

export const hex = (h, a = 255) => [parseInt(h.slice(1, 3), 16), parseInt(h.slice(3, 5), 16), parseInt(h.slice(5, 7), 16), a];
