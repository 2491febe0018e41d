#!/usr/bin/env bash
# Measures the real game in a real X window, as a player's machine sees it, side by
# side with a peer (sgt-samegame, Debian's sgt-puzzles: a small GTK puzzle).
#
#   bash bench/window_bench.sh [-n RUNS] [-b QUORVEL] [-p PEER] [-s SECONDS] [-c CPUS] [-k]
#
# One private Xvfb (1080x1920, software drawing). RUNS times, interleaved: the game
# at 540x960, the peer at 540x960, the game at 1080x1920, the peer at 1080x1920.
# The game gets a fresh data folder in which levels 1-20 are passed; per session:
#   first_ms      exec to the first frame drawn into the window (seen by the X server)
#   map_ms        exec to the first frame that shows the level map (0.5 s of it is
#                 the loading screen's wait)
#   idle_pct      idle CPU on the map (peer: on its board)
#   rss/pss/anon  memory 10 s after the map (peer: its board) was shown, MiB
#   scroll_pct    CPU while dragging the map up and down, a move every 1/60 s
#   level_idle    idle CPU in level 21 (only the countdown moves)
#   play_pct      CPU while dragging across the board, a move every 1/60 s; the peer
#                 gets the same moves with a click every 10th (6 a second), so it
#                 selects and removes groups
#   rss_play      RSS after that, MiB
# CPU is the process's own (all threads, /proc/PID/task/*/schedstat) as a share of
# one core; input goes through the X server (xdotool). -c CPUS pins Xvfb, the game,
# the peer and xdotool to those cores (taskset -c), for steadier figures on a busy
# machine. Works with any build of the game (it adds no option): its frames are
# seen by bench/present_probe.c (preloaded), any client's first painted frame by
# bench/paint_probe.c (the X DAMAGE extension). -k keeps the work folder. Needs
# Xvfb, xdotool, a C compiler and the Xlib headers; the peer is optional.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=5
bin="$here/../build/quorvel"
peer=/usr/games/sgt-samegame
secs=5
keep=0
cpus=""
while getopts "n:b:p:s:c:k" o; do
  case $o in
    n) runs=$OPTARG ;;
    b) bin=$OPTARG ;;
    p) peer=$OPTARG ;;
    s) secs=$OPTARG ;;
    c) cpus=$OPTARG ;;
    k) keep=1 ;;
    *) echo "usage: $0 [-n RUNS] [-b QUORVEL] [-p PEER] [-s SECONDS] [-c CPUS] [-k]" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool cc; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing (bash scripts/deps.sh installs it)" >&2; exit 2; }
done
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
[ -x "$bin" ] || { echo "window_bench: no game at $bin" >&2; exit 2; }
if [ ! -x "$peer" ]; then
  echo "window_bench: no peer at $peer (apt-get install sgt-puzzles); measuring the game alone" >&2
  peer=""
fi
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")

work=$(mktemp -d /tmp/quorvel-bench.XXXXXX)
xvfb_pid=""
app_pid=""
watch_pid=""
cleanup() {
  for p in "$app_pid" "$watch_pid"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true
  done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  if [ "$keep" = 1 ]; then echo "work folder: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

cc -shared -fPIC -O2 -o "$work/probe.so" "$here/present_probe.c" -ldl
cc -O2 -o "$work/paint_probe" "$here/paint_probe.c" -lX11 -ldl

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

# Where to tap and drag, per window size: from a headless dump of the same screens.
# Sets taps[SIZE]="level_x level_y row_y left_x right_x probe_px".
declare -A taps
layout() {
  local size=$1 dir="$work/layout$1"
  seed_prefs "$dir"
  printf 'wait 1\ndump %s\ntap MainView/LevelMap/Viewport/Content/Level21\nwait 4\ndump %s\n' \
    "$dir/map.json" "$dir/level.json" >"$dir/script.txt"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --window "$size" --data-dir "$dir" \
    --script "$dir/script.txt" >"$dir/log" 2>&1 || true
  local lx ly lw lh bx by bw bh
  read -r lx ly lw lh < <(grep -o '"path":"MainView/LevelMap/Viewport/Content/Level21","rect":\[[^]]*\]' "$dir/map.json" |
    sed 's/.*\[//; s/\]//; s/,/ /g')
  read -r bx by bw bh < <(grep -o '"board":{[^}]*}' "$dir/level.json" | grep -o '"rect":\[[^]]*\]' |
    sed 's/.*\[//; s/\]//; s/,/ /g')
  [ -n "${bh:-}" ] || { echo "window_bench: no layout at $size (see $dir)" >&2; exit 1; }
  # The last: the map's white diamond panel, top right (500,50 at 540x960).
  taps[$size]=$(awk -v lx="$lx" -v ly="$ly" -v lw="$lw" -v lh="$lh" -v bx="$bx" -v by="$by" -v bw="$bw" -v bh="$bh" \
    -v s="$size" 'BEGIN { split(s, a, "x")
      printf "%d %d %d %d %d %d,%d", lx + lw / 2, ly + lh / 2, by + bh * 0.55, bx + bw * 0.1, bx + bw * 0.9,
        a[1] * 500 / 540, a[2] * 50 / 960 }')
}

# -noreset: as on a desktop, what the first GTK client leaves on the root window
# (GDK_VISUALS, found by loading GL) spares every later one loading GL.
"${pin[@]}" Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "window_bench: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

cpu_ns() {  # CPU time of every thread of the measured process, in ns
  cat /proc/"$app_pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
}
share() {  # CPU share of one core in %, over a window of secs
  local a b
  a=$(cpu_ns)
  sleep "$secs"
  b=$(cpu_ns)
  awk -v a="$a" -v b="$b" -v s="$secs" 'BEGIN { printf "%.2f", (b - a) / (s * 1e7) }'
}
# xdotool: press at the first point, sweep between the two for secs, release.
# With a fifth argument N, no press: a click every N moves instead.
drag() {
  local args
  # A triangle wave, one sweep a second, a move every 1/60 s.
  mapfile -t args < <(awk -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" -v s="$secs" -v every="${5:-0}" 'BEGIN {
    print "mousemove"; print x1; print y1
    if (!every) { print "mousedown"; print 1 }
    for (i = 1; i <= s * 60; i++) {
      p = (i % 60) / 30.0; if (p > 1) p = 2 - p
      print "mousemove"; printf "%d\n", x1 + (x2 - x1) * p; printf "%d\n", y1 + (y2 - y1) * p
      if (every && i % every == 0) { print "click"; print 1 }
      print "sleep"; print "0.0166"
    }
    if (!every) { print "mouseup"; print 1 } }')
  "${pin[@]}" xdotool "${args[@]}" &
  local drag_pid=$!
  sleep 0.2
  local result
  result=$(share)
  wait "$drag_pid" || true
  echo "$result"
}
mem_mb() {  # MiB of one smaps_rollup field
  awk -v k="$1:" '$1 == k { printf "%.1f", $2 / 1024 }' /proc/"$app_pid"/smaps_rollup
}
ms_since() {  # ms from the exec stamp $1 (microseconds) to the ns stamp of line "$2 <ns>" in file $3
  awk -v t0="$1" -v k="$2" '$1 == k { printf "%.1f", ($2 / 1000 - t0) / 1000 }' "$3"
}
# Starts paint_probe and waits until it listens; it writes $1 on the first paint.
watch_paint() {
  rm -f "$1"
  coproc WATCH { exec "${pin[@]}" "$work/paint_probe" "$1"; }
  watch_pid=$WATCH_PID
  local line
  read -r line <&"${WATCH[0]}" || { echo "window_bench: paint_probe failed" >&2; exit 1; }
}
stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  kill "$watch_pid" 2>/dev/null || true
  wait "$watch_pid" 2>/dev/null || true
  watch_pid=""
}

header='first_ms map_ms idle_pct rss_mb pss_mb anon_mb scroll_pct level_idle play_pct rss_play'
game_session() {  # $1 size, $2 run
  local size=$1 run=$2 tag="game$1-$2" data="$work/data$1-$2"
  local level_x level_y row_y left_x right_x probe_px
  read -r level_x level_y row_y left_x right_x probe_px <<<"${taps[$size]}"
  seed_prefs "$data"
  local probe="$work/$tag.probe"
  rm -f "$probe" "$probe.count"
  watch_paint "$work/$tag.paint"
  QUORVEL_PROBE_FILE=$probe QUORVEL_PROBE_PIXEL=$probe_px SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    LD_PRELOAD="$work/probe.so" "${pin[@]}" bash -c 'echo "$EPOCHREALTIME" >"$0.t0"; exec "$@"' "$probe" \
    "$bin" --window "$size" --data-dir "$data" >"$work/$tag.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 200); do grep -q '^map ' "$probe" 2>/dev/null && break; sleep 0.05; done
  grep -q '^map ' "$probe" 2>/dev/null || { echo "window_bench: $tag never showed the map" >&2; exit 1; }
  local t0 first map idle rss pss anon scroll level_idle play rss_play
  t0=$(sed 's/[.,]//' "$probe.t0")  # microseconds
  first=$(ms_since "$t0" paint "$work/$tag.paint")
  map=$(ms_since "$t0" map "$probe")
  sleep 1
  idle=$(share)
  sleep $((10 - 1 - secs > 0 ? 10 - 1 - secs : 0))
  rss=$(mem_mb Rss)
  pss=$(mem_mb Pss)
  anon=$(mem_mb Anonymous)
  # Up and down the map (it scrolls), then back where it was.
  local w h
  IFS=x read -r w h <<<"$size"
  scroll=$(drag $((w / 2)) $((h * 800 / 960)) $((w / 2)) $((h * 300 / 960)))
  sleep 1
  "${pin[@]}" xdotool mousemove "$level_x" "$level_y" click 1
  sleep 4.5  # the level's 3-second preparing countdown, and its entrance
  level_idle=$(share)
  play=$(drag "$left_x" "$row_y" "$right_x" "$row_y")
  rss_play=$(mem_mb Rss)
  stop_app
  echo "$run $first $map $idle $rss $pss $anon $scroll $level_idle $play $rss_play"
}

peer_session() {  # $1 size, $2 run
  local size=$1 run=$2 tag="peer$1-$2" w h
  IFS=x read -r w h <<<"$size"
  watch_paint "$work/$tag.paint"
  "${pin[@]}" bash -c 'echo "$EPOCHREALTIME" >"$0.t0"; exec "$@"' "$work/$tag" "$peer" >"$work/$tag.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 200); do [ -s "$work/$tag.paint" ] && break; sleep 0.05; done
  [ -s "$work/$tag.paint" ] || { echo "window_bench: $tag never painted" >&2; exit 1; }
  local t0 first win idle rss pss anon play rss_play
  t0=$(sed 's/[.,]//' "$work/$tag.t0")
  first=$(ms_since "$t0" paint "$work/$tag.paint")
  # Its window as large as the game's; the board scales to fit.
  win=$(xdotool search --sync --onlyvisible --pid "$app_pid" | head -1)
  xdotool windowsize "$win" "$w" "$h"
  sleep 1
  idle=$(share)
  sleep $((10 - 1 - secs > 0 ? 10 - 1 - secs : 0))
  rss=$(mem_mb Rss)
  pss=$(mem_mb Pss)
  anon=$(mem_mb Anonymous)
  # Across the middle row of the (square, centred) board, clicking.
  play=$(drag $((w / 10)) $((h / 2)) $((w * 9 / 10)) $((h / 2)) 10)
  rss_play=$(mem_mb Rss)
  stop_app
  echo "$run $first - $idle $rss $pss $anon - - $play $rss_play"
}

# Warm up: page cache, fontconfig, the root window's GDK_VISUALS.
if [ -n "$peer" ]; then
  "$peer" >/dev/null 2>&1 &
  app_pid=$!
  sleep 2
  stop_app
fi

sizes=(540x960 1080x1920)
for s in "${sizes[@]}"; do
  layout "$s"
  echo "run $header" >"$work/game$s.rows"
  echo "run $header" >"$work/peer$s.rows"
done
for run in $(seq 1 "$runs"); do
  for s in "${sizes[@]}"; do
    game_session "$s" "$run" >>"$work/game$s.rows"
    if [ -n "$peer" ]; then peer_session "$s" "$run" >>"$work/peer$s.rows"; fi
  done
  echo "window_bench: run $run of $runs done" >&2
done

median() {  # median of column $2 of rows file $1 ("-" when it has no figures)
  tail -n +2 "$1" | awk -v c="$2" '$c != "-" { print $c }' | sort -g |
    awk '{ v[NR] = $1 } END { if (!NR) { print "-"; exit }
      printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

echo "game: $bin"
echo "peer: ${peer:-none}"
echo "$runs runs, ${secs}s windows, Xvfb $DISPLAY, SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}, pinned to: ${cpus:-no cores}"
for s in "${sizes[@]}"; do
  for who in game peer; do
    [ "$who" = peer ] && [ -z "$peer" ] && continue
    echo
    echo "$who $s:"
    column -t "$work/$who$s.rows"
  done
done
echo
echo "medians          | game 540x960 | peer 540x960 |  ratio | game 1080x1920 | peer 1080x1920 |  ratio"
col=2
for name in $header; do
  g1=$(median "$work/game540x960.rows" $col)
  g2=$(median "$work/game1080x1920.rows" $col)
  p1=-
  p2=-
  [ -n "$peer" ] && p1=$(median "$work/peer540x960.rows" $col) && p2=$(median "$work/peer1080x1920.rows" $col)
  printf '%-16s | %12s | %12s | %6s | %14s | %14s | %6s\n' "$name" "$g1" "$p1" "$(ratio "$g1" "$p1")" "$g2" "$p2" \
    "$(ratio "$g2" "$p2")"
  col=$((col + 1))
done
g1=$(median "$work/game540x960.rows" 10)
g2=$(median "$work/game1080x1920.rows" 10)
p1=-
[ -n "$peer" ] && p1=$(median "$work/peer540x960.rows" 10)
echo
echo "goals:"
printf '  play 540x960 / peer clicking 540x960   %6s  (<= 1.0)\n' "$(ratio "$g1" "$p1")"
printf '  play 1080x1920 / play 540x960          %6s  (<= 1.3)\n' "$(ratio "$g2" "$g1")"
printf '  play 1080x1920 / peer clicking 540x960 %6s\n' "$(ratio "$g2" "$p1")"
printf '  map scrolling 540x960, %% of a core     %6s  (< 3)\n' "$(median "$work/game540x960.rows" 8)"
printf '  rss on the map / peer                  %6s  (<= 1.0)\n' \
  "$(ratio "$(median "$work/game540x960.rows" 5)" "$([ -n "$peer" ] && median "$work/peer540x960.rows" 5 || echo -)")"
printf '  rss after a level / peer               %6s  (<= 1.1)\n' \
  "$(ratio "$(median "$work/game540x960.rows" 11)" "$([ -n "$peer" ] && median "$work/peer540x960.rows" 11 || echo -)")"
printf '  first painted frame / peer             %6s  (<= 1.0)\n' \
  "$(ratio "$(median "$work/game540x960.rows" 2)" "$([ -n "$peer" ] && median "$work/peer540x960.rows" 2 || echo -)")"
printf '  map fully shown - 500 ms               %6s  (<= 50)\n' \
  "$(awk -v m="$(median "$work/game540x960.rows" 3)" 'BEGIN { printf "%.1f", m - 500 }')"
