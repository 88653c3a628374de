#!/usr/bin/env bash
# Re-runs the whole content pipeline in order. Outputs are committed; the game's build
# does not need any of this. Needs: node 18 or 20 + npm (tools/node_modules via `npm ci`),
# Debian python3 with python3-pil and fonttools, fonts-noto-cjk, sox with libsox-fmt-all.
set -euo pipefail
cd "$(dirname "$0")"
[ -d node_modules ] || npm ci --no-audit --no-fund
PY=/usr/bin/python3
node build_countries.mjs        # assets/countries/*.json
$PY build_l10n.py               # assets/l10n/*.json
$PY make_font.py                # assets/fonts/*.subset.otf (+ coverage check)
$PY make_images.py              # assets/images/**
$PY make_contact_sheets.py      # docs/contact-sheets/*.png
$PY make_sounds.py              # assets/sounds/*.ogg
$PY make_title_demo.py          # assets/title/*.json
