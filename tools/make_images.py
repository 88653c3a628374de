#!/usr/bin/python3
"""Draws the game's pictures (Debian python3-pil):

  assets/images/coin.png                     128x128 gold coin
  assets/images/question.png                 128x128 white "?" on transparent (tint in the UI)
  assets/images/flags/{USA,Japan,China}.png  flags at their official proportions, 128 px high
  assets/images/regions/<Country>/<StateID>.png  128x128 white silhouette on transparent
  assets/images/grounds/<id>.png             128x128 shop icon per ground of assets/grounds.json

Run after tools/build_countries.mjs:  /usr/bin/python3 tools/make_images.py
"""
import json, math, os
from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMG = os.path.join(ROOT, "assets", "images")
SS = 4  # supersampling factor
BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def hexc(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def canvas(w, h, bg=(0, 0, 0, 0)):
    im = Image.new("RGBA", (w * SS, h * SS), bg)
    return im, ImageDraw.Draw(im)


def save(im, w, h, *path):
    out = os.path.join(IMG, *path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    im.resize((w, h), Image.LANCZOS).save(out, optimize=True)
    return out


def star(cx, cy, R, rot=-math.pi / 2):
    """Five-pointed star; rot = direction of the first point."""
    r = R * math.sin(math.radians(18)) / math.sin(math.radians(126))
    pts = []
    for k in range(10):
        a = rot + k * math.pi / 5
        rr = R if k % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def flag_usa():
    H = 128
    W = round(H * 1.9)
    im, d = canvas(W, H)
    h, w = H * SS, W * SS
    for i in range(13):
        d.rectangle((0, i * h / 13, w, (i + 1) * h / 13), fill=hexc("#B22234") if i % 2 == 0 else hexc("#FFFFFF"))
    cw, ch = 0.76 * h, 7 * h / 13
    d.rectangle((0, 0, cw, ch), fill=hexc("#3C3B6E"))
    G, E, K = 0.063 * h, 0.054 * h, 0.0616 * h
    for row in range(9):
        y = E * (row + 1)
        for j in range(6 if row % 2 == 0 else 5):
            x = G * (1 + 2 * j) if row % 2 == 0 else G * (2 + 2 * j)
            d.polygon(star(x, y, K / 2), fill=hexc("#FFFFFF"))
    return save(im, W, H, "flags", "USA.png")


def flag_japan():
    H = 128
    W = H * 3 // 2
    im, d = canvas(W, H, hexc("#FFFFFF"))
    h, w = H * SS, W * SS
    r = 0.3 * h
    d.ellipse((w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r), fill=hexc("#BC002D"))
    d.rectangle((0, 0, w - 1, h - 1), outline=hexc("#D0D0D0"), width=SS)  # hairline so white shows on white
    return save(im, W, H, "flags", "Japan.png")


def flag_china():
    H = 128
    W = H * 3 // 2
    im, d = canvas(W, H, hexc("#EE1C25"))
    u = H * SS / 20  # the flag is 30 x 20 units
    yellow = hexc("#FFFF00")
    d.polygon(star(5 * u, 5 * u, 3 * u), fill=yellow)
    for cx, cy in ((10, 2), (12, 4), (12, 7), (10, 9)):
        rot = math.atan2(5 - cy, 5 - cx)  # one point aims at the big star's centre
        d.polygon(star(cx * u, cy * u, 1 * u, rot), fill=yellow)
    return save(im, W, H, "flags", "China.png")


def coin():
    N = 128
    im, d = canvas(N, N)
    s = N * SS
    c = s / 2
    d.ellipse((2 * SS, 4 * SS, s - 2 * SS, s - 0 * SS), fill=hexc("#B7791F"))           # edge / shadow
    d.ellipse((2 * SS, 2 * SS, s - 2 * SS, s - 4 * SS), fill=hexc("#F0B429"))           # face
    d.ellipse((14 * SS, 13 * SS, s - 14 * SS, s - 15 * SS), fill=hexc("#E09F1F"))       # inner ring
    d.ellipse((18 * SS, 17 * SS, s - 18 * SS, s - 19 * SS), fill=hexc("#F8C94A"))
    d.polygon(star(c, c - 2 * SS, 30 * SS), fill=hexc("#E3A21A"))
    d.polygon(star(c - 1.5 * SS, c - 3.5 * SS, 27 * SS), fill=hexc("#FFE08A"))
    d.arc((10 * SS, 9 * SS, s - 10 * SS, s - 11 * SS), 200, 260, fill=hexc("#FFF3C4"), width=5 * SS)
    return save(im, N, N, "coin.png")


def question():
    N = 128
    im, d = canvas(N, N)
    f = ImageFont.truetype(BOLD, 112 * SS, index=0)
    box = d.textbbox((0, 0), "?", font=f)
    w, h = box[2] - box[0], box[3] - box[1]
    d.text(((N * SS - w) / 2 - box[0], (N * SS - h) / 2 - box[1]), "?", font=f, fill=(255, 255, 255, 255))
    return save(im, N, N, "question.png")


def silhouettes():
    N, M = 128, 6  # size, margin
    count = 0
    for country in ("USA", "Japan", "China"):
        asset = json.load(open(os.path.join(ROOT, "assets", "countries", country + ".json"), encoding="utf-8"))
        for r in asset["regions"]:
            xs = [v for ring in r["rings"] for v in ring[0::2]]
            ys = [v for ring in r["rings"] for v in ring[1::2]]
            x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
            k = (N - 2 * M) * SS / max(x1 - x0, y1 - y0)
            ox = N * SS / 2 - (x0 + x1) / 2 * k
            oy = N * SS / 2 + (y0 + y1) / 2 * k
            im, d = canvas(N, N)
            for ring in r["rings"]:
                d.polygon([(ox + ring[i] * k, oy - ring[i + 1] * k) for i in range(0, len(ring), 2)], fill=(255, 255, 255, 255))
            save(im, N, N, "regions", country, f'{r["stateId"]}.png')
            count += 1
    return count


def mix(a, b, t):
    return tuple(round(a[k] + (b[k] - a[k]) * t) for k in range(3)) + (255,)


def cell_hash(i, j):
    """Stable pseudo-random value in [0, 1) per pattern cell (the icons never change between runs)."""
    h = (i * 73856093 ^ j * 19349663) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 0x5BD1E995) & 0xFFFFFFFF
    h ^= h >> 15
    return (h & 0xFFFFFF) / 16777216.0


def top_point(u, v, S, inset=0.0):
    """A point of the icon's top face: u across (0 left, 1 right), v from the back (0) to the front (1)."""
    left = 14 + (4 - 14) * v - inset
    right = 114 + (124 - 114) * v + inset
    return ((left + (right - left) * u) * S, (40 + 30 * v) * S)


def top_grid(d, S, nu, nv, color, inset=0.0):
    for i in range(nu):
        for j in range(nv):
            c = color(i, j)
            if c is None:
                continue
            pts = [top_point(i / nu, j / nv, S, inset), top_point((i + 1) / nu, j / nv, S, inset),
                   top_point((i + 1) / nu, (j + 1) / nv, S, inset), top_point(i / nu, (j + 1) / nv, S, inset)]
            d.polygon(pts, fill=c)


def styled_icon(d, g, S):
    """The styles with an edge shape of their own (game/GroundMesh.cpp): top, then the front face's profile."""
    top, side, edge = hexc(g["colorTop"]), hexc(g["colorSide"]), hexc(g["colorEdge"])
    style = g["style"]
    if style == "sand":
        top_grid(d, S, 1, 1, lambda i, j: top)
        top_grid(d, S, 24, 6, lambda i, j: mix(top, edge, 0.55) if cell_hash(i, j + 31) < 0.14
                 else (mix(top, (255, 255, 255), 0.6) if cell_hash(i, j + 31) > 0.94 else None))
        d.rectangle((4 * S, 76 * S, 124 * S, 100 * S), fill=side)
        for y in (84, 92):
            d.rectangle((4 * S, y * S, 124 * S, (y + 3) * S), fill=mix(side, edge, 0.5))
        d.rounded_rectangle((2 * S, 66 * S, 126 * S, 80 * S), radius=7 * S, fill=edge)
        d.line([(8 * S, 69 * S), (120 * S, 69 * S)], fill=mix(edge, top, 0.6), width=2 * S)
    elif style == "brick":
        d.polygon([top_point(0, 0, S, 2), top_point(1, 0, S, 2), top_point(1, 1, S, 2), top_point(0, 1, S, 2)], fill=top)
        d.rectangle((2 * S, 70 * S, 126 * S, 77 * S), fill=mix(top, side, 0.2))
        d.rectangle((4 * S, 77 * S, 124 * S, 81 * S), fill=mix(top, edge, 0.5))
        d.rectangle((6 * S, 81 * S, 122 * S, 100 * S), fill=edge)
        for row in range(3):
            y0 = 82 + row * 6
            shift = 0 if row % 2 == 0 else 8
            for k in range(-1, 8):
                x0 = 6 + shift + k * 16
                x1 = x0 + 14
                tone = 0.35 * cell_hash(k + 5, row)
                d.rectangle((max(6, x0) * S, y0 * S, min(122, x1) * S, (y0 + 5) * S), fill=mix(side, (64, 26, 18), tone))
    elif style == "checker":
        top_grid(d, S, 10, 4, lambda i, j: edge if (i + j) % 2 else top)
        d.polygon([(4 * S, 70 * S), (124 * S, 70 * S), (126 * S, 75 * S), (2 * S, 75 * S)], fill=mix(edge, top, 0.25))
        d.rectangle((2 * S, 75 * S, 126 * S, 81 * S), fill=edge)
        d.rectangle((4 * S, 81 * S, 124 * S, 100 * S), fill=side)
    elif style == "candy":
        top_grid(d, S, 1, 1, lambda i, j: top)
        d.rectangle((4 * S, 76 * S, 124 * S, 100 * S), fill=side)
        for k in range(0, 12, 2):
            x0 = 4 + k * 10
            d.rectangle((x0 * S, 80 * S, (x0 + 10) * S, 100 * S), fill=edge)
        d.rounded_rectangle((2 * S, 66 * S, 126 * S, 80 * S), radius=7 * S, fill=top)
        for k in range(6):
            x = 12 + k * 21
            d.ellipse(((x - 5) * S, 76 * S, (x + 5) * S, 86 * S), fill=top)
        d.line([(10 * S, 69 * S), (118 * S, 69 * S)], fill=mix(top, (255, 255, 255), 0.5), width=2 * S)
    elif style == "lava":
        top_grid(d, S, 8, 3, lambda i, j: mix(top, edge, 0.7) if cell_hash(i, j + 101) > 0.86
                 else mix(top, side, cell_hash(i, j + 101) * 0.6))
        d.rectangle((4 * S, 70 * S, 124 * S, 76 * S), fill=side)
        d.rectangle((6 * S, 76 * S, 122 * S, 79 * S), fill=edge)
        d.polygon([(4 * S, 79 * S), (124 * S, 79 * S), (124 * S, 88 * S), (112 * S, 100 * S), (16 * S, 100 * S), (4 * S, 88 * S)],
                  fill=side)
        for k in range(7):
            x = 10 + k * 17 + 8 * cell_hash(k, 0)
            d.line([(x * S, 79 * S), ((x + 2) * S, 88 * S), ((x - 1) * S, 97 * S)], fill=mix(side, edge, 0.85), width=2 * S)
    elif style == "gold":
        d.polygon([top_point(0, 0, S, 2), top_point(1, 0, S, 2), top_point(1, 1, S, 2), top_point(0, 1, S, 2)], fill=top)
        d.polygon([top_point(0.08, 0.2, S), top_point(0.92, 0.2, S), top_point(0.93, 0.8, S), top_point(0.07, 0.8, S)],
                  outline=side, width=2 * S)
        d.rectangle((2 * S, 70 * S, 126 * S, 77 * S), fill=edge)
        d.rectangle((9 * S, 77 * S, 119 * S, 94 * S), fill=side)
        for k in range(6):
            x = 12 + k * 21
            d.rectangle((x * S, 77 * S, (x + 3) * S, 94 * S), fill=edge)
        d.rectangle((5 * S, 94 * S, 123 * S, 100 * S), fill=edge)
    else:
        return False
    return True


def ground_icon(g):
    N = 128
    im, d = canvas(N, N)
    S = SS
    if styled_icon(d, g, S):
        d.rectangle((4 * S, 100 * S, 124 * S, 104 * S), fill=(0, 0, 0, 40))
        return save(im, N, N, "grounds", f'{g["id"]}.png')
    top, side, edge = hexc(g["colorTop"]), hexc(g["colorSide"]), hexc(g["colorEdge"])
    # a slab seen from above-front: top face (trapezoid) and front face
    tl, tr, br, bl = (14 * S, 40 * S), (114 * S, 40 * S), (124 * S, 70 * S), (4 * S, 70 * S)
    d.polygon([tl, tr, br, bl], fill=top)
    d.rectangle((4 * S, 70 * S, 124 * S, 100 * S), fill=side)
    d.line([bl, br], fill=edge, width=3 * S)
    style = g["style"]
    if style == "grass":
        for k in range(9):
            x = (16 + k * 12) * S
            for dx in (-3, 0, 3):
                d.line([(x, 67 * S), (x + dx * S, 58 * S)], fill=hexc("#3F8F2A"), width=2 * S)
        for k in range(6):
            d.ellipse(((20 + k * 18) * S, 78 * S, (26 + k * 18) * S, 84 * S), fill=hexc("#6E4526"))
    elif style == "stone":
        for y in (50, 60):
            f = (y - 40) / 30
            d.line([((14 - 10 * f) * S, y * S), ((114 + 10 * f) * S, y * S)], fill=hexc("#8B8B96"), width=2 * S)
        for k in range(1, 6):
            d.line([((4 + k * 20) * S, 70 * S), ((4 + k * 20) * S, 100 * S)], fill=hexc("#55555F"), width=2 * S)
        d.line([(4 * S, 85 * S), (124 * S, 85 * S)], fill=hexc("#55555F"), width=2 * S)
    elif style == "wood":
        for k in range(1, 5):
            x0 = (14 + k * 20) * S
            d.line([(x0, 40 * S), (x0 - 2 * S * k + 2 * S * 2.5 - 10 * S + k * 4 * S, 70 * S)], fill=hexc("#B98145"), width=2 * S)
        for y in (78, 92):
            d.line([(4 * S, y * S), (124 * S, y * S)], fill=hexc("#7D4E27"), width=2 * S)
        for x in (30, 94):
            d.ellipse(((x - 3) * S, 82 * S, (x + 3) * S, 88 * S), fill=hexc("#7D4E27"))
    elif style == "ice":
        d.line([(30 * S, 46 * S), (60 * S, 46 * S)], fill=(255, 255, 255, 255), width=3 * S)
        d.line([(70 * S, 60 * S), (104 * S, 60 * S)], fill=(255, 255, 255, 220), width=3 * S)
        d.polygon([(20 * S, 72 * S), (32 * S, 72 * S), (26 * S, 90 * S)], fill=hexc("#B5E2F2"))
        d.polygon([(80 * S, 72 * S), (90 * S, 72 * S), (85 * S, 86 * S)], fill=hexc("#B5E2F2"))
    d.rectangle((4 * S, 100 * S, 124 * S, 104 * S), fill=(0, 0, 0, 40))
    return save(im, N, N, "grounds", f'{g["id"]}.png')


def main():
    for f in (flag_usa, flag_japan, flag_china, coin, question):
        print(f())
    print(silhouettes(), "silhouettes")
    for g in json.load(open(os.path.join(ROOT, "assets", "grounds.json")))["grounds"]:
        print(ground_icon(g))


if __name__ == "__main__":
    main()
