#!/usr/bin/python3
"""Writes assets/l10n/{en,ja,zh}.json: one JSON object term -> text per language.

Terms: "{Country}/{StateNameKey}" for every region (names from assets/countries/*.json),
"Short/{Country}/{StateNameKey}" for every region that has short forms (labels too small for
the name show them),
"Country/{Country}", and the UI terms of tools/ui_terms.json. Fails if a term lacks a
language or if a Chinese text holds a Traditional-only character of a small check list.
"""
import json, os, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LANGS = ("en", "ja", "zh")
COUNTRIES = {
    "USA": {"en": "USA", "ja": "アメリカ", "zh": "美国"},
    "Japan": {"en": "Japan", "ja": "日本", "zh": "日本"},
    "China": {"en": "China", "ja": "中国", "zh": "中国"},
    "Germany": {"en": "Germany", "ja": "ドイツ", "zh": "德国"},
    "Canada": {"en": "Canada", "ja": "カナダ", "zh": "加拿大"},
    "Brazil": {"en": "Brazil", "ja": "ブラジル", "zh": "巴西"},
    "Mexico": {"en": "Mexico", "ja": "メキシコ", "zh": "墨西哥"},
    "Australia": {"en": "Australia", "ja": "オーストラリア", "zh": "澳大利亚"},
    "SouthKorea": {"en": "South Korea", "ja": "韓国", "zh": "韩国"},
    "Argentina": {"en": "Argentina", "ja": "アルゼンチン", "zh": "阿根廷"},
    "Poland": {"en": "Poland", "ja": "ポーランド", "zh": "波兰"},
    "Austria": {"en": "Austria", "ja": "オーストリア", "zh": "奥地利"},
}
# Traditional forms that must not appear in Simplified Chinese texts.
TRADITIONAL = set("內維華爾羅薩達蘭諾蘇愛奧馬紐約賓頓納喬倫東區陝寧廣貴雲遼龍澤門灣臺縣島亞發現實體們這個說對開關設選買擇聖圖別齊傑慶濟")


def main():
    terms = {l: {} for l in LANGS}
    for c, names in COUNTRIES.items():
        for l in LANGS:
            terms[l][f"Country/{c}"] = names[l]
    for c in COUNTRIES:
        asset = json.load(open(os.path.join(ROOT, "assets", "countries", c + ".json"), encoding="utf-8"))
        for r in asset["regions"]:
            for l in LANGS:
                terms[l][f'{c}/{r["key"]}'] = r["names"][l]
                if "short" in r:
                    terms[l][f'Short/{c}/{r["key"]}'] = r["short"][l]
    ui = json.load(open(os.path.join(ROOT, "tools", "ui_terms.json"), encoding="utf-8"))
    for term, tr in ui.items():
        if term.startswith("_"):
            continue
        for l in LANGS:
            if not tr.get(l):
                sys.exit(f"ui term {term}: no {l} text")
            terms[l][term] = tr[l]
    bad = [(t, v) for t, v in terms["zh"].items() if TRADITIONAL & set(v)]
    if bad:
        sys.exit(f"Traditional characters in zh: {bad}")
    os.makedirs(os.path.join(ROOT, "assets", "l10n"), exist_ok=True)
    for l in LANGS:
        path = os.path.join(ROOT, "assets", "l10n", l + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(terms[l], f, ensure_ascii=False, indent=1, sort_keys=True)
            f.write("\n")
        print(path, len(terms[l]), "terms")


if __name__ == "__main__":
    main()
