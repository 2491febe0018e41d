#!/usr/bin/env bash
# Measures the real game in a real X window, as a player's machine sees it.
#
#   bash bench/window_bench.sh [-n RUNS] [-b QUORVEL] [-s SECONDS] [-k]
#
# Starts a private Xvfb (540x960, the default window) and, RUNS times, the game with
# a fresh data folder in which levels 1-20 are passed. Each run: exec to the first
# presented frame and to the first frame of the level map, idle CPU on the map,
# CPU while dragging the map, memory on the map, idle CPU in level 21 (only the
# countdown moves), CPU while dragging across the board. Prints min / median / max.
# CPU is the process's own (all threads, from /proc/PID/task/*/schedstat) as a
# share of one core; input goes through the X server (xdotool). Works with any
# build of the game (it adds no option): frames are seen by bench/present_probe.c,
# preloaded. -k keeps the work folder. Needs Xvfb, xdotool and a C compiler.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=5
bin="$here/../build/quorvel"
secs=5
keep=0
while getopts "n:b:s:k" o; do
  case $o in
    n) runs=$OPTARG ;;
    b) bin=$OPTARG ;;
    s) secs=$OPTARG ;;
    k) keep=1 ;;
    *) echo "usage: $0 [-n RUNS] [-b QUORVEL] [-s SECONDS] [-k]" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool cc; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing (bash scripts/deps.sh installs it)" >&2; exit 2; }
done
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
[ -x "$bin" ] || { echo "window_bench: no game at $bin" >&2; exit 2; }

work=$(mktemp -d /tmp/quorvel-bench.XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  if [ "$keep" = 1 ]; then echo "work folder: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

cc -shared -fPIC -O2 -o "$work/probe.so" "$here/present_probe.c" -ldl

# Levels 1-20 passed with three stars, the hint and line-length guides seen: the
# map opens at level 21 and the level shows no guide.
seed_prefs() {
  local scores="-1" i
  for i in $(seq 1 200); do
    if [ "$i" -le 20 ]; then scores="$scores|99999"; else scores="$scores|-1"; fi
  done
  mkdir -p "$1"
  printf '{"ints":{"PassedLevelCount":20,"UsedHintCount":1,"HasSeenLength4":1,"HasSeenLength3":1,"HasPlayedBasicModeLevel2":1},"floats":{},"strings":{"BasicModeLevelHighScore":"%s"}}\n' \
    "$scores" >"$1/prefs.json"
}

# Where to tap and drag: from a headless dump of the same screens.
seed_prefs "$work/layout"
printf 'wait 1\ndump %s\ntap MainView/LevelMap/Viewport/Content/Level21\nwait 4\ndump %s\n' \
  "$work/map.json" "$work/level.json" >"$work/layout.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --window 540x960 --data-dir "$work/layout" \
  --script "$work/layout.txt" >/dev/null 2>&1
read -r lx ly lw lh < <(grep -o '"path":"MainView/LevelMap/Viewport/Content/Level21","rect":\[[^]]*\]' "$work/map.json" |
  sed 's/.*\[//; s/\]//; s/,/ /g')
read -r bx by bw bh < <(grep -o '"board":{[^}]*}' "$work/level.json" | grep -o '"rect":\[[^]]*\]' |
  sed 's/.*\[//; s/\]//; s/,/ /g')
level_x=$(awk -v x="$lx" -v w="$lw" 'BEGIN { printf "%d", x + w / 2 }')
level_y=$(awk -v y="$ly" -v h="$lh" 'BEGIN { printf "%d", y + h / 2 }')
row_y=$(awk -v y="$by" -v h="$bh" 'BEGIN { printf "%d", y + h * 0.55 }')
left_x=$(awk -v x="$bx" -v w="$bw" 'BEGIN { printf "%d", x + w * 0.1 }')
right_x=$(awk -v x="$bx" -v w="$bw" 'BEGIN { printf "%d", x + w * 0.9 }')

Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "window_bench: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

cpu_ns() {  # CPU time of every thread of the game, in ns
  cat /proc/"$game_pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
}
share() {  # CPU share of one core in %, over a window of secs
  local a b
  a=$(cpu_ns)
  sleep "$secs"
  b=$(cpu_ns)
  awk -v a="$a" -v b="$b" -v s="$secs" 'BEGIN { printf "%.2f", (b - a) / (s * 1e7) }'
}
# xdotool: press at the first point, sweep between the two for secs, release.
drag() {
  local args
  # A triangle wave, one sweep a second, a move every 1/60 s.
  mapfile -t args < <(awk -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" -v s="$secs" 'BEGIN {
    print "mousemove"; print x1; print y1; print "mousedown"; print 1
    for (i = 1; i <= s * 60; i++) {
      p = (i % 60) / 30.0; if (p > 1) p = 2 - p
      print "mousemove"; printf "%d\n", x1 + (x2 - x1) * p; printf "%d\n", y1 + (y2 - y1) * p
      print "sleep"; print "0.0166"
    }
    print "mouseup"; print 1 }')
  xdotool "${args[@]}" &
  local drag_pid=$!
  sleep 0.2
  local result
  result=$(share)
  wait "$drag_pid" || true
  echo "$result"
}
mem() {  # kB of one smaps_rollup field
  awk -v k="$1:" '$1 == k { print $2 }' /proc/"$game_pid"/smaps_rollup
}

printf 'run first_ms map_ms map_idle_pct map_drag_pct rss_mb pss_mb anon_mb threads level_idle_pct board_drag_pct\n' >"$work/rows"
for run in $(seq 1 "$runs"); do
  data="$work/data$run"
  probe="$work/probe$run"
  seed_prefs "$data"
  rm -f "$probe" "$probe.count"
  QUORVEL_PROBE_FILE=$probe QUORVEL_PROBE_PIXEL=500,50 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    LD_PRELOAD="$work/probe.so" bash -c 'echo "$EPOCHREALTIME" >"$0.t0"; exec "$@"' "$probe" \
    "$bin" --window 540x960 --data-dir "$data" >"$work/game$run.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 200); do grep -q '^map ' "$probe" 2>/dev/null && break; sleep 0.05; done
  grep -q '^map ' "$probe" 2>/dev/null || { echo "window_bench: run $run never showed the map" >&2; exit 1; }
  t0=$(sed 's/[.,]//' "$probe.t0")  # microseconds
  first_ms=$(awk -v t0="$t0" '$1 == "first" { printf "%.0f", ($2 / 1000 - t0) / 1000 }' "$probe")
  map_ms=$(awk -v t0="$t0" '$1 == "map" { printf "%.0f", ($2 / 1000 - t0) / 1000 }' "$probe")
  sleep 1
  map_idle=$(share)
  rss=$(mem Rss)
  pss=$(mem Pss)
  anon=$(mem Anonymous)
  threads=$(ls /proc/"$game_pid"/task | wc -l)
  # Up and down the map (it scrolls), then back where it was.
  map_drag=$(drag 270 800 270 300)
  sleep 1
  xdotool mousemove "$level_x" "$level_y" click 1
  sleep 4.5  # the level's 3-second preparing countdown, and its entrance
  level_idle=$(share)
  board_drag=$(drag "$left_x" "$row_y" "$right_x" "$row_y")
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  printf '%s %s %s %s %s %.1f %.1f %.1f %s %s %s\n' "$run" "$first_ms" "$map_ms" "$map_idle" "$map_drag" \
    "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$(awk -v k="$pss" 'BEGIN { print k / 1024 }')" \
    "$(awk -v k="$anon" 'BEGIN { print k / 1024 }')" "$threads" "$level_idle" "$board_drag" >>"$work/rows"
done

echo "game: $bin ($runs runs, ${secs}s windows, 540x960 on Xvfb $DISPLAY, SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy})"
cat "$work/rows" | column -t
echo
printf '%-16s %10s %10s %10s\n' figure min median max
for col in $(seq 2 11); do
  name=$(head -1 "$work/rows" | awk -v c="$col" '{ print $c }')
  tail -n +2 "$work/rows" | awk -v c="$col" '{ print $c }' | sort -g |
    awk -v n="$name" '{ v[NR] = $1 } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%-16s %10s %10s %10s\n", n, v[1], m, v[NR] }'
done
