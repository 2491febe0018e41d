#!/usr/bin/env bash
# Walks through every screen headless (the e2e.walk_screens test) in English and
# German and redraws the contact sheets docs/screens.png and docs/screens-de.png,
# with the English screenshots in docs/screens/. Needs a built build/quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for lang in en de; do
  cmake -DQUORVEL="$build/quorvel" -DWORK="$build/screens-$lang" -DSRC="$PWD" -DLANG=$lang \
        -P tests/e2e/walk_screens.cmake
done
rm -rf docs/screens
# Debian's own python3 carries python3-pil (scripts/deps.sh).
/usr/bin/python3 scripts/contact_sheet.py "$build/screens-en/shots" docs/screens.png --copies docs/screens
/usr/bin/python3 scripts/contact_sheet.py "$build/screens-de/shots" docs/screens-de.png --title "Quorvel: jeder Bildschirm"
