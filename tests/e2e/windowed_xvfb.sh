#!/usr/bin/env bash
# windowed_xvfb.sh QUORVEL WORK: see windowed_xvfb.cmake.
set -euo pipefail
quorvel=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "QUORVEL-SKIP: $tool is not installed (bash scripts/deps.sh installs it)"
    exit 0
  fi
done
xvfb=""
game=""
cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
}
trap cleanup EXIT
fail() {
  echo "$*" >&2
  tail -20 "$work/game.log" >&2 || true
  exit 1
}

# The server picks a free display itself and tells its number.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# SDL's X11 start-up leaves a few library strings behind; our own leaks are
# checked by every other test.
export ASAN_OPTIONS=detect_leaks=0

# Where Level1 sits in a 540x960 window: the same layout headless.
printf 'wait 1\ndump %s\n' "$work/map.json" >"$work/layout.txt"
SDL_VIDEODRIVER=offscreen "$quorvel" --headless --window 540x960 --data-dir "$work/layout" \
  --script "$work/layout.txt" >/dev/null 2>&1
read -r x y w h < <(grep -o '"path":"MainView/LevelMap/Viewport/Content/Level1","rect":\[[^]]*\]' "$work/map.json" |
  sed 's/.*\[//; s/\]//; s/,/ /g')
tap_x=$(awk -v x="$x" -v w="$w" 'BEGIN { printf "%d", x + w / 2 }')
tap_y=$(awk -v y="$y" -v h="$h" 'BEGIN { printf "%d", y + h / 2 }')

"$quorvel" --window 540x960 --data-dir "$work/data" --renderer software --stats >"$work/game.log" 2>&1 &
game=$!
presented() { grep -c '^\[SdlFrontEnd\]\[Present\] frames presented' "$work/game.log" || true; }

# Loading screen, then the map; it is settled once the game scene has shown a frame
# and a second passes without another (a slow build may pause between the two scenes).
onMap() { grep -q '^\[SdlFrontEnd\]\[Present\] frames presented: [0-9]* (GameScene)' "$work/game.log"; }
last=-1
settled=0
for _ in $(seq 120); do
  sleep 0.5
  kill -0 "$game" 2>/dev/null || fail "the game ended early"
  now=$(presented)
  if onMap && [ "$now" = "$last" ]; then settled=$((settled + 1)); else settled=0; fi
  last=$now
  [ "$settled" -ge 2 ] && break
done
[ "$settled" -ge 2 ] || fail "the map never stopped presenting frames ($last so far)"

before=$(presented)
sleep 2
idle=$(presented)
[ "$idle" = "$before" ] || fail "frames were presented on an idle map: $before, then $idle two seconds later"

window=$(xdotool search --name '^Quorvel$' | head -1)
[ -n "$window" ] || fail "no window named Quorvel"
xdotool mousemove --window "$window" "$tap_x" "$tap_y" click 1
after=$idle
for _ in $(seq 40); do
  sleep 0.1
  after=$(presented)
  [ "$after" -gt "$idle" ] && break
done
[ "$after" -gt "$idle" ] || fail "a tap on Level1 at ($tap_x, $tap_y) presented no frame"
echo "idle map: $before -> $idle frames in 2 s; after the tap: $after"

# The desktop cases share this server.
. "$(dirname "$0")/windowed_desktop.sh"
