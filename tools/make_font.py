#!/usr/bin/python3
"""Subsets Noto Sans CJK (Debian fonts-noto-cjk) to the characters Zavik can show.

Writes assets/fonts/NotoSansCJKjp-{Regular,Bold}.subset.otf (face 0: Japanese glyph shapes, for
English and Japanese) and NotoSansCJKsc-{Regular,Bold}.subset.otf (face 2: Simplified Chinese
shapes, for Chinese). Every font holds every character of every term of every language
in assets/l10n/*.json, plus printable ASCII and a few symbols, and the script checks it.
Re-run after the terms change:  /usr/bin/python3 tools/make_font.py
"""
import glob, json, os, subprocess, sys

from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = "/usr/share/fonts/opentype/noto/NotoSansCJK-{}.ttc"
FACES = {"JP": 0, "SC": 2}
WEIGHTS = ("Regular", "Bold")
EXTRA = "×÷±°%‰•·…‥、。，．・：；！？「」『』（）［］｛｝〈〉《》【】〜～ー－―‐+-=<>/\\|@#$&*^_~`'\"←→↑↓★☆♪●○◎■□▲△✓©®™０１２３４５６７８９"


def characters():
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(EXTRA)
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "l10n", "*.json"))):
        for text in json.load(open(path, encoding="utf-8")).values():
            chars |= set(text)
    chars.discard("\n")
    return "".join(sorted(chars))


def main():
    chars = characters()
    out_dir = os.path.join(ROOT, "assets", "fonts")
    os.makedirs(out_dir, exist_ok=True)
    text_file = os.path.join(out_dir, "charset.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(chars + "\n")
    for script, face in FACES.items():
        for w in WEIGHTS:
            out = os.path.join(out_dir, f"NotoSansCJK{script.lower()}-{w}.subset.otf")
            subprocess.run([
                "/usr/bin/python3", "-m", "fontTools.subset", SRC.format(w), f"--font-number={face}",
                f"--text-file={text_file}", f"--output-file={out}", "--no-hinting", "--desubroutinize",
                "--layout-features=", "--drop-tables+=vhea,vmtx,VORG,GPOS,GSUB,BASE", "--name-IDs=*",
                "--name-legacy", "--name-languages=*",
            ], check=True)
            cmap = TTFont(out).getBestCmap()
            missing = [c for c in chars if ord(c) not in cmap and c != " "]
            if missing:
                sys.exit(f"{out}: missing {''.join(missing)}")
            print(f"{out}: {len(chars)} characters, {os.path.getsize(out)} bytes")


if __name__ == "__main__":
    main()
