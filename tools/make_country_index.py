#!/usr/bin/env python3
"""Writes assets/countries/index.json: every country's catalogue entry without its shapes.

A page that loads the countries' shapes after its first frame builds its catalogue, the
collection lists and the country dialog from this index: per country its name, value,
slab thickness, label depth and its regions' keys in StateID order (a region's StateID is
its place in the list). The test of the catalogue checks that it agrees with the country
files, so run this whenever they change:  python3 tools/make_country_index.py
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = os.path.join(ROOT, "assets", "countries")


def main():
    countries = []
    for name in sorted(os.listdir(FOLDER)):
        if not name.endswith(".json") or name == "index.json":
            continue
        with open(os.path.join(FOLDER, name), encoding="utf-8") as f:
            asset = json.load(f)
        regions = sorted(asset["regions"], key=lambda r: r["stateId"])
        assert [r["stateId"] for r in regions] == list(range(len(regions))), name
        countries.append({
            "country": asset["country"],
            "countryId": asset["countryId"],
            "thickness": asset["thickness"],
            "textPosZ": asset["textPosZ"],
            "keys": [r["key"] for r in regions],
        })
    countries.sort(key=lambda c: c["countryId"])
    lines = ['{"format": "zavik-country-index", "version": 1, "countries": [']
    for i, c in enumerate(countries):
        lines.append(json.dumps(c, ensure_ascii=False, separators=(",", ":")) + ("," if i + 1 < len(countries) else ""))
    lines.append("]}")
    with open(os.path.join(FOLDER, "index.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
