# Sourced by windowed_xvfb.sh once its own case is done, on the same Xvfb: the
# desktop cases in a real window, driven by xdotool. KEYS1 and KEYS5 are the key
# commands that win levels 1 and 5 (found headless by windowed_xvfb.cmake).
# Needs: $quorvel, $work, fail, presented; $game is stopped first.
stop_game() {
  kill -TERM "$game" 2>/dev/null || true
  local rc=0
  wait "$game" || rc=$?
  game=""
  [ "$rc" = 0 ] || fail "the game ended with $rc on SIGTERM"
}
[ -n "$game" ] && stop_game

# Starts the game on data folder $1 with further options; returns once the map has
# settled (the game scene shown and a second without a new frame).
start_game() {
  local data=$1
  shift
  "$quorvel" --data-dir "$data" --renderer software --stats --seed 7 --dump "$data/end.json" "$@" >"$data.log" 2>&1 &
  game=$!
  local last=-1 settled=0 now
  for _ in $(seq 120); do
    sleep 0.5
    kill -0 "$game" 2>/dev/null || fail "the game ended early: $(tail -5 "$data.log")"
    now=$(grep -c '^\[SdlFrontEnd\]\[Present\] frames presented' "$data.log" || true)
    if grep -q 'frames presented: [0-9]* (GameScene)' "$data.log" && [ "$now" = "$last" ]; then
      settled=$((settled + 1))
    else
      settled=0
    fi
    last=$now
    [ "$settled" -ge 2 ] && break
  done
  [ "$settled" -ge 2 ] || fail "the map never settled: $(tail -5 "$data.log")"
  window=$(xdotool search --pid "$game" --name '^Quorvel$' | head -1)
  [ -n "$window" ] || fail "no window of the game"
}

# Plays a script's key commands as real key presses; "wait N" waits a little longer.
play_keys() {
  while read -r verb arg; do
    case "$verb" in
      key) xdotool key --window "$window" "$arg"; sleep 0.08 ;;
      wait) sleep "$(awk -v s="$arg" 'BEGIN { print s * 1.3 + 0.2 }')" ;;
    esac
  done <"$1"
}

dump_value() { # file key...: a value of the exit dump
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1]))
for k in sys.argv[2:]: d=d[k]
print(d)' "$@"
}

geometry() { xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); x=p[1]; y=p[2] } /Geometry/ { g=$2 } END { print x, y, g }'; }

# Levels 1 and 5, with the keyboard alone.
for level in 1 5; do
  data="$work/keys$level"
  mkdir -p "$data"
  [ "$level" = 5 ] && printf '%s' "$PREFS5" >"$data/prefs.json"
  start_game "$data" --window 540x960
  play_keys "$work-keys/keys$level.txt"
  sleep 2
  stop_game
  [ "$(dump_value "$data/end.json" game currentLevel)" = "$level" ] || fail "level $level was not the one played"
  state=$(dump_value "$data/end.json" game gameState)
  [ "$state" = Win ] || fail "the keys did not win level $level in the window: $state"
  echo "level $level won with the keyboard in a real window"
done

# The map scrolled with the wheel, then a level started with the arrows and Return:
# the focus starts on what is in view, so the level opened is one far down the map.
data="$work/wheel"
mkdir -p "$data"
printf '%s' "$PREFS_MANY" >"$data/prefs.json"
start_game "$data" --window 540x960
xdotool mousemove --window "$window" 270 600
for _ in $(seq 12); do xdotool click --window "$window" 5; sleep 0.05; done
sleep 1
xdotool key --window "$window" Right
sleep 0.3
xdotool key --window "$window" Return
sleep 5
# A dialog answered with Tab and Return: Escape asks to leave the level, Tab
# focuses the dialog's first button (Cancel), Return presses it; the level goes on.
xdotool key --window "$window" Escape
sleep 1
xdotool key --window "$window" Tab
sleep 0.3
xdotool key --window "$window" Return
sleep 1
kill -0 "$game" 2>/dev/null || fail "the game ended after the dialog"
stop_game
opened=$(dump_value "$data/end.json" game currentLevel)
[ "$opened" -gt 10 ] || fail "after the wheel the arrows opened level $opened, not one far down the map"
grep -q '"path":"SystemCanvas/MessageBox' "$data/end.json" && fail "the dialog is still open after Tab and Return"
grep -q '"path":"GameView/PauseMenu"' "$data/end.json" && fail "the pause menu is open after the dialog"
echo "wheel and Return opened level $opened; the dialog was answered with Tab and Return"

# F11 into and out of full screen, kept across starts; then the window resized and
# moved, and found again at the next start, where a second copy says it is already
# running. (This X server has no window manager to make a window full screen: what
# F11 did is read from the window state the game keeps.)
data="$work/window"
mkdir -p "$data"
start_game "$data" --window 540x960
xdotool key --window "$window" F11
sleep 1
stop_game
grep -q '"fullScreen":true' "$data/window.json" || fail "F11 did not go full screen: $(cat "$data/window.json")"
start_game "$data"
xdotool key --window "$window" F11
sleep 1
xdotool windowsize "$window" 1280 720
xdotool windowmove "$window" 100 80
sleep 1
stop_game
grep -q '"fullScreen":false' "$data/window.json" || fail "F11 again did not leave full screen: $(cat "$data/window.json")"
grep -q '"width":1280' "$data/window.json" && grep -q '"x":100' "$data/window.json" ||
  fail "the window's place was not kept: $(cat "$data/window.json")"
start_game "$data"
read -r x y size < <(geometry)
[ "$size" = 1280x720 ] && [ "$x" = 100 ] && [ "$y" = 80 ] ||
  fail "restarted at $x,$y $size, not at 100,80 1280x720"
"$quorvel" --data-dir "$data" --renderer software >"$work/second.log" 2>&1 &
second=$!
# The box: another top-level window named after the game (xwininfo lists it; it has
# no class for xdotool's search). Its OK button is pressed with a real click.
box=""
for _ in $(seq 40); do
  sleep 0.25
  box=$(xwininfo -root -tree | awk -v game="$(printf '0x%x' "$window")" '$2 == "\"Quorvel\":" && $1 != game { print $1, $(NF - 1); exit }')
  [ -n "$box" ] && break
done
[ -n "$box" ] || fail "the second copy showed no message box"
read -r _ place <<<"$box"
read -r bw bh bx by < <(sed 's/[x+]/ /g' <<<"$place")
xdotool mousemove $((bx + bw / 2)) $((by + bh - 22)) click 1
rc=0
for _ in $(seq 40); do
  kill -0 "$second" 2>/dev/null || break
  sleep 0.25
done
wait "$second" || rc=$?
[ "$rc" = 4 ] || fail "the second copy ended with $rc, not 4"
grep -q "already running" "$work/second.log" || fail "the second copy said nothing on stderr"
stop_game
echo "F11 in and out; the window came back at 100,80 1280x720; a second copy showed its box and ended with 4"
