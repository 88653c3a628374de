#!/usr/bin/env python3
"""Authors the title screen's demo stack: assets/title/<Country>.json.

Each country gets about thirty of its regions stacked on the ground the way a
careful player would stack them: every piece is dropped straight down, turned
by one of the turn button's twelve angles, at the spot where it comes to rest
lowest on the stack built so far (a height profile over narrow columns), and
kept over the narrowest ground. The pieces are written bottom first, as
(key, x, y, angle in degrees about z) of the piece's origin; the ground's top
is at y = 0.

Run after the country assets change:  python3 tools/make_title_demo.py
"""

import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COUNTRIES = ["USA", "Japan", "China", "Germany", "Canada", "Brazil", "Mexico", "Australia", "SouthKorea",
             "Argentina", "Poland", "Austria"]
PIECES = 30
COLUMN = 0.05
# Half the width of the narrowest ground, less a margin: the stack stands on every ground.
HALF_WIDTH = 3.1
TURNS = 12
# A sliver of air between pieces, so that no two faces are drawn in the same place.
GAP = 0.004


def rings_of(region):
    rings = region["rings"]
    if isinstance(rings, str):
        rings = json.loads(rings)
    return [[(r[i], r[i + 1]) for i in range(0, len(r), 2)] for r in rings]


def turned(rings, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [[(x * c - y * s, x * s + y * c) for x, y in ring] for ring in rings]


def column_extremes(rings):
    """Lowest and highest y of the outline under each column (index relative to x = 0)."""
    low, high = {}, {}
    for ring in rings:
        for i, (x0, y0) in enumerate(ring):
            x1, y1 = ring[(i + 1) % len(ring)]
            steps = max(1, int(abs(x1 - x0) / (COLUMN * 0.5)) + 1)
            for k in range(steps + 1):
                t = k / steps
                x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                c = round(x / COLUMN)
                low[c] = min(low.get(c, y), y)
                high[c] = max(high.get(c, y), y)
    return low, high


def place(top, low, xc):
    """Origin height at which a piece with bottom `low`, dropped at column xc, rests on `top`."""
    y = -1e9
    for c, b in low.items():
        y = max(y, top.get(c + xc, 0.0) - b)
    return y + GAP


def author(country):
    with open(os.path.join(ROOT, "assets", "countries", country + ".json")) as f:
        asset = json.load(f)
    regions = asset["regions"]
    rng = random.Random(country)
    # Mid-sized regions make a stack that reads as one; the very largest would hide the rest.
    sized = sorted(regions, key=lambda r: max(r["extent"]))
    pool = sized[: max(PIECES, int(len(sized) * 0.7))]
    chosen = rng.sample(pool, min(PIECES, len(pool)))
    # Larger pieces first, as a player saves the small ones for the gaps on top.
    chosen.sort(key=lambda r: -r["area"])
    top = {}
    placed = []
    for region in chosen:
        base = rings_of(region)
        best = None
        for turn in range(TURNS):
            angle = -30.0 * turn
            low, high = column_extremes(turned(base, angle))
            lo_c, hi_c = min(low), max(low)
            limit = int(HALF_WIDTH / COLUMN)
            for xc in range(-limit - lo_c, limit - hi_c + 1, 2):
                y = place(top, low, xc)
                # Low and snug first (little air under the piece), then close to the middle; a
                # touch of randomness in ties.
                peak = y + max(high.values())
                air = sum(y + b - top.get(c + xc, 0.0) for c, b in low.items()) * COLUMN
                score = 0.5 * peak + 0.5 * y + 0.6 * air + 0.1 * abs(xc * COLUMN)
                score += rng.random() * 0.02
                if best is None or score < best[0]:
                    best = (score, xc, y, angle, low, high)
        if best is None:
            continue
        _, xc, y, angle, low, high = best
        for c, h in high.items():
            top[c + xc] = max(top.get(c + xc, 0.0), y + h)
        placed.append(
            {"key": region["key"], "x": round(xc * COLUMN, 4), "y": round(y, 4), "angle": angle}
        )
    return {
        "_comment": "Authored by tools/make_title_demo.py: the title's demo stack, bottom first.",
        "country": country,
        "pieces": placed,
    }


def main():
    out_dir = os.path.join(ROOT, "assets", "title")
    os.makedirs(out_dir, exist_ok=True)
    for country in COUNTRIES:
        doc = author(country)
        with open(os.path.join(out_dir, country + ".json"), "w") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")
        height = max(p["y"] for p in doc["pieces"])
        print(f"{country}: {len(doc['pieces'])} pieces, highest origin at y = {height:.2f}")


if __name__ == "__main__":
    main()
