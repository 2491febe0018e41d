#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to quorvel (see quorvel --help).
# Installs and builds only what playing needs: no tests, server or benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF -DQUORVEL_SERVER=OFF \
  -DQUORVEL_BENCHMARKS=OFF >/dev/null
cmake --build build --target quorvel -j "$(bash scripts/jobs.sh)"
exec ./build/quorvel "$@"
