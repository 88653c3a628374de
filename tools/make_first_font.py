#!/usr/bin/python3
"""Writes the small fonts the web page draws its first frame with, before the full subsets arrive.

assets/fonts/NotoSansCJKjp-{Regular,Bold}.latin.otf: the Latin, digit and symbol glyphs of the
shipped Japanese subsets (tools/make_font.mjs), cut from those files, so every glyph keeps the
advance and the vertical metrics it has there: a text measured with the small font measures the
same once the full one is in. assets/fonts/NotoSansCJKjp-Bold.title.otf: only the Japanese and
Chinese characters of the title screen's texts (drawn in bold, as every text of the screens),
which the Japanese and Chinese pages add to the Latin cut for their first frame. Uses HarfBuzz's subsetter (libharfbuzz-subset, installed with
Debian's HarfBuzz) through ctypes. Re-run after make_font.mjs:  /usr/bin/python3 tools/make_first_font.py
"""
import ctypes, json, os, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONTS = os.path.join(ROOT, "assets", "fonts")
FLAGS = 0x1 | 0x4  # no hinting, desubroutinize: as make_font.mjs writes its subsets
WIDE = 0x2E80  # from here on the characters only the full subsets hold (CJK)
# The texts of the title screen and its footer (assets/l10n terms).
TITLE_TERMS = ["Title", "Subtitle", "HowToPlay", "DailyButton", "Start", "Collection", "Shop"]


def library():
    hb = ctypes.CDLL("libharfbuzz.so.0")
    hs = ctypes.CDLL("libharfbuzz-subset.so.0")
    vp, u = ctypes.c_void_p, ctypes.c_uint
    hb.hb_blob_create_from_file.restype, hb.hb_blob_create_from_file.argtypes = vp, [ctypes.c_char_p]
    hb.hb_face_create.restype, hb.hb_face_create.argtypes = vp, [vp, u]
    hb.hb_set_add.argtypes = [vp, u]
    hb.hb_face_reference_blob.restype, hb.hb_face_reference_blob.argtypes = vp, [vp]
    hb.hb_blob_get_data.restype = ctypes.POINTER(ctypes.c_char)
    hb.hb_blob_get_data.argtypes = [vp, ctypes.POINTER(u)]
    hs.hb_subset_input_create_or_fail.restype = vp
    hs.hb_subset_input_unicode_set.restype, hs.hb_subset_input_unicode_set.argtypes = vp, [vp]
    hs.hb_subset_input_set_flags.argtypes = [vp, u]
    hs.hb_subset_or_fail.restype, hs.hb_subset_or_fail.argtypes = vp, [vp, vp]
    return hb, hs


def subset(hb, hs, src, out, chars):
    face = hb.hb_face_create(hb.hb_blob_create_from_file(src.encode()), 0)
    request = hs.hb_subset_input_create_or_fail()
    unicodes = hs.hb_subset_input_unicode_set(request)
    for c in chars:
        hb.hb_set_add(unicodes, ord(c))
    hs.hb_subset_input_set_flags(request, FLAGS)
    result = hs.hb_subset_or_fail(face, request)
    if not result:
        sys.exit(f"{src}: the subsetter failed")
    size = ctypes.c_uint()
    data = hb.hb_blob_get_data(hb.hb_face_reference_blob(result), ctypes.byref(size))
    if size.value == 0:
        sys.exit(f"{src}: the subsetter wrote nothing")
    with open(out, "wb") as f:
        f.write(ctypes.string_at(data, size.value))
    print(f"{out}: {len(chars)} characters, {size.value} bytes")


def main():
    with open(os.path.join(FONTS, "charset.txt"), encoding="utf-8") as f:
        chars = sorted(set(c for c in f.read() if " " <= c and ord(c) < WIDE))
    title = set()
    for lang in ("ja", "zh"):
        with open(os.path.join(ROOT, "assets", "l10n", lang + ".json"), encoding="utf-8") as f:
            terms = json.load(f)
        for term in TITLE_TERMS:
            title.update(c for c in terms[term] if ord(c) >= WIDE)
    hb, hs = library()
    for weight in ("Regular", "Bold"):
        src = os.path.join(FONTS, f"NotoSansCJKjp-{weight}.subset.otf")
        subset(hb, hs, src, os.path.join(FONTS, f"NotoSansCJKjp-{weight}.latin.otf"), chars)
        if weight == "Bold":
            subset(hb, hs, src, os.path.join(FONTS, f"NotoSansCJKjp-{weight}.title.otf"), sorted(title))


if __name__ == "__main__":
    main()
