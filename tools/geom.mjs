// Plane geometry helpers of the country pipeline. Points are [x, y] arrays,
// rings are arrays of points without the closing repeat.
import earcut from 'earcut';

const DEG = Math.PI / 180;
export const EARTH_R_KM = 6371.0088;

// Spherical Albers equal-area conic; returns km.
export function albers({ lon0, lat0, lat1, lat2 }) {
  const p1 = lat1 * DEG, p2 = lat2 * DEG;
  const n = (Math.sin(p1) + Math.sin(p2)) / 2;
  const C = Math.cos(p1) ** 2 + 2 * n * Math.sin(p1);
  const rho0 = Math.sqrt(C - 2 * n * Math.sin(lat0 * DEG)) / n;
  return ([lon, lat]) => {
    let dl = lon - lon0;
    while (dl > 180) dl -= 360;   // wrap across the 180° meridian (Alaska)
    while (dl < -180) dl += 360;
    const rho = Math.sqrt(C - 2 * n * Math.sin(lat * DEG)) / n;
    const th = n * dl * DEG;
    return [EARTH_R_KM * rho * Math.sin(th), EARTH_R_KM * (rho0 - rho * Math.cos(th))];
  };
}

export function signedArea(r) {
  let a = 0;
  for (let i = 0, n = r.length; i < n; i++) {
    const p = r[i], q = r[(i + 1) % n];
    a += p[0] * q[1] - q[0] * p[1];
  }
  return a / 2;
}

export function centroidOf(rings) {
  let A = 0, cx = 0, cy = 0;
  for (const r of rings) {
    for (let i = 0, n = r.length; i < n; i++) {
      const p = r[i], q = r[(i + 1) % n];
      const c = p[0] * q[1] - q[0] * p[1];
      A += c; cx += (p[0] + q[0]) * c; cy += (p[1] + q[1]) * c;
    }
  }
  return [cx / (3 * A), cy / (3 * A)];
}

export function bbox(rings) {
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (const r of rings) for (const [x, y] of r) {
    if (x < x0) x0 = x; if (y < y0) y0 = y; if (x > x1) x1 = x; if (y > y1) y1 = y;
  }
  return { x0, y0, x1, y1, w: x1 - x0, h: y1 - y0 };
}

export function dedupe(r) {
  const out = [];
  for (const p of r) {
    const l = out[out.length - 1];
    if (!l || l[0] !== p[0] || l[1] !== p[1]) out.push(p);
  }
  while (out.length > 1 && out[0][0] === out[out.length - 1][0] && out[0][1] === out[out.length - 1][1]) out.pop();
  return out;
}

// Removes vertices whose two edges are collinear and point back (spikes) or straight on.
export function removeCollinear(r) {
  let pts = r.slice();
  let changed = true;
  while (changed && pts.length > 3) {
    changed = false;
    for (let i = 0; i < pts.length && pts.length > 3; i++) {
      const a = pts[(i + pts.length - 1) % pts.length], b = pts[i], c = pts[(i + 1) % pts.length];
      const cr = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
      if (cr === 0) { pts.splice(i, 1); changed = true; i--; }
    }
  }
  return pts;
}

function dpOpen(pts, tol, keep, i0, i1) {
  // iterative Douglas–Peucker over pts[i0..i1]
  const stack = [[i0, i1]];
  while (stack.length) {
    const [a, b] = stack.pop();
    const A = pts[a], B = pts[b];
    const dx = B[0] - A[0], dy = B[1] - A[1];
    const L = Math.hypot(dx, dy);
    let best = -1, bi = -1;
    for (let i = a + 1; i < b; i++) {
      const P = pts[i];
      const d = L > 0 ? Math.abs(dx * (A[1] - P[1]) - dy * (A[0] - P[0])) / L : Math.hypot(P[0] - A[0], P[1] - A[1]);
      if (d > best) { best = d; bi = i; }
    }
    if (bi >= 0 && best > tol) { keep[bi] = true; stack.push([a, bi], [bi, b]); }
  }
}

// Douglas–Peucker keep-flags of a closed ring (anchored at vertex 0 and the vertex farthest from it).
export function simplifyKeep(r, tol) {
  const n = r.length;
  const keep = new Array(n).fill(n <= 4);
  if (n <= 4) return keep;
  let far = 0, fd = -1;
  for (let i = 1; i < n; i++) {
    const d = Math.hypot(r[i][0] - r[0][0], r[i][1] - r[0][1]);
    if (d > fd) { fd = d; far = i; }
  }
  const pts = r.concat([r[0]]);
  const k = new Array(n + 1).fill(false);
  k[0] = k[far] = k[n] = true;
  dpOpen(pts, tol, k, 0, far);
  dpOpen(pts, tol, k, far, n);
  for (let i = 0; i < n; i++) keep[i] = k[i];
  return keep;
}

// Adds back the original vertex farthest from the chord of the kept segment that starts at kept vertex i.
export function refineSegment(r, keep, i) {
  const n = r.length;
  let j = (i + 1) % n;
  while (!keep[j]) j = (j + 1) % n;
  const A = r[i], B = r[j];
  const dx = B[0] - A[0], dy = B[1] - A[1], L = Math.hypot(dx, dy);
  let best = -1, bi = -1;
  for (let k = (i + 1) % n; k !== j; k = (k + 1) % n) {
    const P = r[k];
    const d = L > 0 ? Math.abs(dx * (A[1] - P[1]) - dy * (A[0] - P[0])) / L : Math.hypot(P[0] - A[0], P[1] - A[1]);
    if (d > best) { best = d; bi = k; }
  }
  if (bi < 0) return false;
  keep[bi] = true;
  return true;
}

// Douglas–Peucker on a closed ring: anchored at vertex 0 and the vertex farthest from it.
export function simplifyRing(r, tol) {
  const n = r.length;
  if (n <= 4) return r.slice();
  let far = 0, fd = -1;
  for (let i = 1; i < n; i++) {
    const d = Math.hypot(r[i][0] - r[0][0], r[i][1] - r[0][1]);
    if (d > fd) { fd = d; far = i; }
  }
  const pts = r.concat([r[0]]);
  const keep = new Array(n + 1).fill(false);
  keep[0] = keep[far] = keep[n] = true;
  dpOpen(pts, tol, keep, 0, far);
  dpOpen(pts, tol, keep, far, n);
  const out = [];
  for (let i = 0; i < n; i++) if (keep[i]) out.push(r[i]);
  return out;
}

function orient(a, b, c) { return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]); }
function onSeg(a, b, p) {
  return Math.min(a[0], b[0]) <= p[0] && p[0] <= Math.max(a[0], b[0]) && Math.min(a[1], b[1]) <= p[1] && p[1] <= Math.max(a[1], b[1]);
}
function segsIntersect(a, b, c, d) {
  const o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
  if (o1 === 0 && onSeg(a, b, c)) return true;
  if (o2 === 0 && onSeg(a, b, d)) return true;
  if (o3 === 0 && onSeg(c, d, a)) return true;
  if (o4 === 0 && onSeg(c, d, b)) return true;
  return false;
}

export function ringsAreSimple(rings) { return findIntersections(rings, true).length === 0; }

// Segments [ring, startVertex] taking part in a crossing or touching of non-adjacent
// edges (rings must not touch each other either); empty when the rings are simple.
export function findIntersections(rings, firstOnly = false) {
  const bad = [];
  const segs = [];
  rings.forEach((r, ri) => {
    for (let i = 0; i < r.length; i++) segs.push({ ri, i, n: r.length, a: r[i], b: r[(i + 1) % r.length] });
  });
  for (const s of segs) {
    s.x0 = Math.min(s.a[0], s.b[0]); s.x1 = Math.max(s.a[0], s.b[0]);
    s.y0 = Math.min(s.a[1], s.b[1]); s.y1 = Math.max(s.a[1], s.b[1]);
  }
  segs.sort((p, q) => p.x0 - q.x0);
  for (let i = 0; i < segs.length; i++) {
    const s = segs[i];
    for (let j = i + 1; j < segs.length && segs[j].x0 <= s.x1; j++) {
      const t = segs[j];
      if (t.y0 > s.y1 || t.y1 < s.y0) continue;
      if (s.ri === t.ri) {
        const d = Math.abs(s.i - t.i);
        if (d === 1 || d === s.n - 1) {
          // adjacent edges: only a collinear overlap is a defect
          const shared = (s.i + 1) % s.n === t.i ? s.b : s.a;
          const other1 = shared === s.b ? s.a : s.b;
          const other2 = shared === t.a ? t.b : t.a;
          if (orient(other1, shared, other2) === 0) {
            const v1 = [other1[0] - shared[0], other1[1] - shared[1]], v2 = [other2[0] - shared[0], other2[1] - shared[1]];
            if (v1[0] * v2[0] + v1[1] * v2[1] > 0) { bad.push([s.ri, s.i], [t.ri, t.i]); if (firstOnly) return bad; }
          }
          continue;
        }
      }
      if (segsIntersect(s.a, s.b, t.a, t.b)) { bad.push([s.ri, s.i], [t.ri, t.i]); if (firstOnly) return bad; }
    }
  }
  return bad;
}

// Triangulates a simple CCW ring; returns indices (CCW triangles) or null.
export function triangulate(r) {
  const flat = [];
  for (const [x, y] of r) flat.push(x, y);
  const idx = earcut(flat);
  return idx;
}

export function triArea(r, idx) {
  let s = 0, minA = Infinity;
  for (let i = 0; i < idx.length; i += 3) {
    const a = r[idx[i]], b = r[idx[i + 1]], c = r[idx[i + 2]];
    const t = orient(a, b, c) / 2;
    s += t; if (t < minA) minA = t;
  }
  return { sum: s, min: minA };
}

export function isConvexCCW(poly) {
  const n = poly.length;
  if (n < 3) return false;
  for (let i = 0; i < n; i++) {
    if (orient(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) < 0) return false;
  }
  return signedArea(poly) > 0;
}

// Hertel–Mehlhorn: merge triangles of a triangulation across diagonals while
// the union stays convex, longest diagonals first. Returns vertex-index polygons (CCW).
export function convexDecompose(r, idx) {
  let polys = [];
  for (let i = 0; i < idx.length; i += 3) polys.push([idx[i], idx[i + 1], idx[i + 2]]);
  const P = (i) => r[i];
  const convex = (poly) => {
    const n = poly.length;
    for (let i = 0; i < n; i++) if (orient(P(poly[i]), P(poly[(i + 1) % n]), P(poly[(i + 2) % n])) < -1e-12) return false;
    return true;
  };
  for (;;) {
    // collect diagonals: edge u->v in poly A and v->u in poly B
    const edgeOwner = new Map();
    polys.forEach((poly, pi) => {
      for (let k = 0; k < poly.length; k++) edgeOwner.set(poly[k] + ',' + poly[(k + 1) % poly.length], pi);
    });
    const cands = [];
    polys.forEach((poly, pi) => {
      for (let k = 0; k < poly.length; k++) {
        const u = poly[k], v = poly[(k + 1) % poly.length];
        const qi = edgeOwner.get(v + ',' + u);
        if (qi !== undefined && qi > pi) {
          const len = Math.hypot(P(u)[0] - P(v)[0], P(u)[1] - P(v)[1]);
          cands.push({ pi, qi, u, v, len });
        }
      }
    });
    cands.sort((a, b) => b.len - a.len || a.pi - b.pi || a.qi - b.qi);
    let merged = false;
    for (const c of cands) {
      const A = polys[c.pi], B = polys[c.qi];
      // A has u->v; B has v->u. New = A from v around to u, then B from u around to v (exclusive).
      const ia = A.indexOf(c.v);
      const seqA = [];
      for (let k = 0; k < A.length; k++) seqA.push(A[(ia + k) % A.length]); // v ... u
      const ib = B.indexOf(c.u);
      const seqB = [];
      for (let k = 1; k < B.length - 1; k++) seqB.push(B[(ib + k) % B.length]); // after u ... before v
      const U = seqA.concat(seqB);
      if (convex(U)) {
        polys[c.pi] = U;
        polys.splice(c.qi, 1);
        merged = true;
        break;
      }
    }
    if (!merged) break;
  }
  // drop collinear vertices inside parts
  return polys.map((poly) => poly.filter((v, k) => {
    const n = poly.length;
    return orient(P(poly[(k + n - 1) % n]), P(v), P(poly[(k + 1) % n])) !== 0;
  }));
}

export function convexHull(points) {
  const pts = points.slice().sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  if (pts.length < 3) return pts;
  const lower = [], upper = [];
  for (const p of pts) {
    while (lower.length >= 2 && orient(lower[lower.length - 2], lower[lower.length - 1], p) <= 0) lower.pop();
    lower.push(p);
  }
  for (let i = pts.length - 1; i >= 0; i--) {
    const p = pts[i];
    while (upper.length >= 2 && orient(upper[upper.length - 2], upper[upper.length - 1], p) <= 0) upper.pop();
    upper.push(p);
  }
  upper.pop(); lower.pop();
  return lower.concat(upper);
}

// Smallest distance between the vertex sets of two rings (rings are dense enough for this).
export function ringGap(a, b) {
  let best = Infinity;
  for (const p of a) for (const q of b) {
    const d = (p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2;
    if (d < best) best = d;
  }
  return Math.sqrt(best);
}
