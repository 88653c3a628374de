#!/usr/bin/python3
"""Contact sheets of all pieces per country: docs/contact-sheets/<Country>.png.

Every piece is drawn at the same scale (world units), filled with its colour, with
its convex collision parts as thin lines, its StateID, key and names under it.
Run with Debian's python3 (python3-pil):  /usr/bin/python3 tools/make_contact_sheets.py
"""
import json, math, os
from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
PX = 52            # pixels per world unit
CELL = 250         # cell width
COLS = 8


def font(size, face):
    return ImageFont.truetype(CJK, size, index=face)


def draw_country(name):
    asset = json.load(open(os.path.join(ROOT, "assets", "countries", name + ".json"), encoding="utf-8"))
    regions = asset["regions"]
    rows = math.ceil(len(regions) / COLS)
    cell_h = [0] * rows
    for i, r in enumerate(regions):
        cell_h[i // COLS] = max(cell_h[i // COLS], r["extent"][1] * PX + 70)
    W, H = COLS * CELL, int(sum(cell_h)) + 60
    img = Image.new("RGB", (W, H), (250, 248, 242))
    d = ImageDraw.Draw(img)
    f_title, f_en, f_ja, f_zh = font(30, 2), font(15, 0), font(14, 0), font(14, 2)
    d.text((12, 10), f"{name}: {len(regions)} regions, same scale ({PX} px per world unit), thin lines = convex collision parts",
           fill=(40, 40, 40), font=f_title)
    y0 = 60
    for row in range(rows):
        for col in range(COLS):
            i = row * COLS + col
            if i >= len(regions):
                break
            r = regions[i]
            cx = col * CELL + CELL / 2
            cy = y0 + cell_h[row] - 70 - r["extent"][1] * PX / 2
            xs = [v for ring in r["rings"] for v in ring[0::2]]
            ys = [v for ring in r["rings"] for v in ring[1::2]]
            mx, my = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
            tr = lambda x, y: (cx + (x - mx) * PX, cy - (y - my) * PX)
            col_rgb = tuple(int(c * 255) for c in r["color"][:3])
            for ring in r["rings"]:
                pts = [tr(ring[k], ring[k + 1]) for k in range(0, len(ring), 2)]
                d.polygon(pts, fill=col_rgb, outline=(60, 60, 60))
            for part in r["parts"]:
                pts = [tr(part[k], part[k + 1]) for k in range(0, len(part), 2)]
                d.line(pts + [pts[0]], fill=(90, 90, 90), width=1)
            ox, oy = tr(0, 0)   # origin = area centroid
            d.ellipse((ox - 2, oy - 2, ox + 2, oy + 2), fill=(0, 0, 0))
            ty = y0 + cell_h[row] - 64
            d.text((col * CELL + 8, ty), f'{r["stateId"]} {r["key"]}  ×{r["size"]:.2f}  {len(r["parts"])}p', fill=(20, 20, 20), font=f_en)
            d.text((col * CELL + 8, ty + 20), r["names"]["ja"], fill=(20, 20, 20), font=f_ja)
            d.text((col * CELL + 8, ty + 38), r["names"]["zh"], fill=(20, 20, 20), font=f_zh)
        y0 += cell_h[row]
    out = os.path.join(ROOT, "docs", "contact-sheets", name + ".png")
    img.save(out, optimize=True)
    print(out, img.size)


if __name__ == "__main__":
    for c in ("USA", "Japan", "China"):
        draw_country(c)
