#!/usr/bin/env bash
# Re-runs the whole content pipeline in order. Outputs are committed; the game's build
# does not need any of this. Needs: node 18 or 20 + npm (tools/node_modules via `npm ci`),
# Debian python3 with python3-pil, fonts-noto-cjk, sox with libsox-fmt-all.
set -euo pipefail
cd "$(dirname "$0")"
[ -d node_modules ] || npm ci --no-audit --no-fund
PY=/usr/bin/python3
node build_countries.mjs        # assets/countries/*.json
$PY make_country_index.py       # assets/countries/index.json (the countries without their shapes)
$PY build_l10n.py               # assets/l10n/*.json
node make_font.mjs              # assets/fonts/*.subset.otf (+ coverage check)
$PY make_first_font.py          # assets/fonts/*.{latin,title}.otf (the web page's first frame), from the subsets
$PY make_images.py              # assets/images/** (USA, Japan, China, coin, grounds)
node make_world_images.mjs      # assets/images/** and contact sheets of the other countries
$PY make_contact_sheets.py      # docs/contact-sheets/{USA,Japan,China}.png
$PY make_sounds.py              # assets/sounds/*.ogg
$PY make_title_demo.py          # assets/title/*.json
