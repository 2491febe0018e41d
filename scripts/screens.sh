#!/usr/bin/env bash
# Walks through every screen headless (the e2e.walk_screens test) in English and
# German and redraws the contact sheets: docs/screens.png and docs/screens-de.png
# in the default 540x960 window, with the English screenshots in docs/screens/, and
# docs/screens-WxH.png and docs/screens-de-WxH.png for the other window sizes the
# game is made for (portrait phones and tablets, 4:3 and wide desktops). Needs a
# built build/quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sizes=${SIZES:-"540x960 1080x1920 800x600 1280x720 1920x1080 2560x1440"}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for size in $sizes; do
  for lang in en de; do
    cmake -DQUORVEL="$build/quorvel" -DWORK="$build/screens-$lang-$size" -DSRC="$PWD" -DLANG=$lang -DWINDOW="$size" \
          -P tests/e2e/walk_screens.cmake
  done
done
# Debian's own python3 carries python3-pil (scripts/deps.sh).
sheet() { /usr/bin/python3 scripts/contact_sheet.py "$@"; }
for size in $sizes; do
  if [ "$size" = 540x960 ]; then
    rm -rf docs/screens
    sheet "$build/screens-en-$size/shots" docs/screens.png --copies docs/screens
    sheet "$build/screens-de-$size/shots" docs/screens-de.png --title "Quorvel: jeder Bildschirm"
  else
    sheet "$build/screens-en-$size/shots" "docs/screens-$size.png" --title "Quorvel: every screen at $size"
    sheet "$build/screens-de-$size/shots" "docs/screens-de-$size.png" --title "Quorvel: jeder Bildschirm bei $size"
  fi
done
