#!/usr/bin/env bash
# Builds everything from scratch and runs every test: once in a normal build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer; then every fuzz target
# for a short fixed time (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(bash scripts/jobs.sh)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run_suite() {
  local dir=$1; shift
  rm -rf "$dir"
  cmake -S . -B "$dir" -G Ninja -DQUORVEL_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}
# No debug info in the first build and line tables only in the second: they are
# most of the compile time, and a sanitizer report needs no more than lines.
run_suite build-test -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
# The sanitizer build with clang at -O1 (the test programs stay at -O0): half of
# g++'s compile time at -O0, and the instrumented game runs its tests three times as
# fast. The first build keeps g++'s warnings; this one adds clang's.
CC=clang CXX=clang++ ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DQUORVEL_SANITIZE=ON \
  -DQUORVEL_BENCHMARKS=OFF
rm -rf build-fuzz
bash scripts/fuzz.sh 25
