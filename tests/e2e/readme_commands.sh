#!/usr/bin/env bash
# Runs every command block of README.md in order, from a fresh clone of the
# repository (the working tree's changes included), each block in a shell and a
# process group of its own, HOME in a scratch folder. Afterwards the clone must be
# exactly as committed: no example may rewrite a committed file.
# Build commands reuse this build instead of building again, and a few blocks are
# replaced or left out; each such case is printed with its reason.
# Usage: readme_commands.sh SRC BUILD WORK
set -euo pipefail
# The examples' servers listen on the README's fixed ports: where it can, the run
# takes a network of its own, so that other runs on this machine cannot answer
# in their place.
if [ -z "${README_COMMANDS_OWN_NETWORK:-}" ] && command -v ip >/dev/null && unshare -n true 2>/dev/null; then
  exec env README_COMMANDS_OWN_NETWORK=1 unshare -n bash -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi
src=$1 build=$2 work=$3
rm -rf "$work" && mkdir -p "$work/home"
clone="$work/clone"
git clone -q "$src" "$clone"
# The clone takes the working tree as it is, committed or not.
git -C "$src" ls-files -z -co --exclude-standard | (cd "$src" && tar --null -T - -cf -) | tar -xf - -C "$clone"
git -C "$src" ls-files -z -d | (cd "$clone" && xargs -0r rm -f --)
git -C "$clone" add -A
git -C "$clone" -c user.name=readme -c user.email=readme@localhost commit -q --allow-empty -m "working tree"

# Without a network of its own, another program on those ports would answer instead.
for port in 8765 8766; do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "QUORVEL-SKIP: port $port is in use by another program"
    exit 0
  fi
done

export HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME XDG_STATE_HOME QUORVEL_BACKEND

# The README's indented blocks: a block starts after a blank line.
blocks=()
starts=()
block="" prev="" n=0
while IFS= read -r line || [ -n "$line" ]; do
  n=$((n + 1))
  if [[ "$line" == "    "* ]] && { [ -n "$block" ] || [ -z "$prev" ]; }; then
    [ -z "$block" ] && starts+=("$n")
    block+="${line#    }"$'\n'
  elif [ -n "$block" ]; then
    blocks+=("$block")
    block=""
  fi
  prev=$line
done <"$clone/README.md"
[ -n "$block" ] && blocks+=("$block")
[ ${#blocks[@]} -ge 10 ] || { echo "found only ${#blocks[@]} command blocks in README.md" >&2; exit 1; }

run_block() {
  local text=$1 rc=0
  (cd "$clone" && exec setsid timeout 300 bash -euo pipefail -c "$text") >"$work/out" 2>&1 </dev/null &
  local pid=$!
  wait "$pid" || rc=$?
  # Whatever the block left running (a server it did not stop) goes with it.
  kill -- -"$pid" 2>/dev/null || true
  return "$rc"
}

for i in "${!blocks[@]}"; do
  text=${blocks[$i]}
  where="README.md:${starts[$i]}"
  case "$text" in
    *"bash scripts/play.sh"*)
      # The play command: its packages are here and its configure line needs no more
      # than them; the game it builds and starts is this build's, run headless.
      echo "$where: replaced (play.sh's configure line in a folder of its own; this build's game, headless)"
      configure=$(sed -n '/^cmake -S/,/>\/dev\/null/p' "$clone/scripts/play.sh" | sed "s|-B build|-B $work/play|")
      text="bash scripts/deps.sh play && $configure && ! grep -Eq '^(GTEST|GTest|Boost|benchmark|SQLite3)_' $work/play/CMakeCache.txt"
      text+=$'\n'"$build/quorvel --headless --frames 1 --data-dir \"\$(mktemp -d)\""
      ;;
    *"cmake --build build"*)
      echo "$where: replaced (the build is this test's build, linked as build/)"
      text="bash scripts/deps.sh && ln -s '$build' build"
      ;;
    *"cpack -G DEB"*)
      echo "$where: left out (e2e.debian_package builds these packages from this build and judges them)"
      continue
      ;;
    *"bench/window_bench.sh"* | *"http_bench.sh"* | *"report-bench"*)
      echo "$where: left out (a benchmark: minutes of measuring)"
      continue
      ;;
    *)
      # A window is for a person to play: the test plays the same line headless.
      if grep -Eq '^("\$repo/)?build/quorvel ' <<<"$text" && ! grep -q -- '--headless' <<<"$text"; then
        echo "$where: windowed game lines run headless for 120 frames"
        text=$(sed -E '/^("\$repo\/)?build\/quorvel /{/--headless/!s/ +#.*$//;/--headless/!s/$/ --headless --frames 120/}' <<<"$text")
      else
        echo "$where: run as written"
      fi
      ;;
  esac
  started=$(date +%s)
  if ! run_block "$text"; then
    echo "$where failed:" >&2
    printf '%s' "$text" >&2
    echo "--- its output:" >&2
    tail -n 40 "$work/out" >&2
    exit 1
  fi
  echo "  done in $(($(date +%s) - started)) s"
done

changed=$(git -C "$clone" status --porcelain -- . ':!build')
if [ -n "$changed" ]; then
  echo "the README's commands changed the repository:" >&2
  echo "$changed" >&2
  exit 1
fi
