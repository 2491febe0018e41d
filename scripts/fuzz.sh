#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (ASan+UBSan) in build-fuzz/ and
# runs every one of them for SECONDS (default 25) at the same time, starting from the
# seed corpora in tests/fuzz/corpus. Prints the executions of each target; fails when
# any target found a crash (the input is kept in build-fuzz/artifacts/).
#   bash scripts/fuzz.sh          # the short run of the test command
#   bash scripts/fuzz.sh 3600     # a long run: an hour for each target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
jobs=$(bash scripts/jobs.sh)
targets=(LevelRecord Prefs ColorFile Translation Script CommandLine AdsConfig DailyAttempt ServerRequest ServerFiles HttpRequest
         BackendAnswer AnalyticsQueue InstallId)
corpora=(level prefs colors translations script cmdline adsconfig daily server-requests server-files http
         answers queue installid)
dir=build-fuzz
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" -DQUORVEL_FUZZ=ON -DQUORVEL_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target "${targets[@]/#/fuzz_}"
mkdir -p "$dir/artifacts"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  # A working corpus of our own: the seeds in the repository stay as they are.
  work="$dir/corpus/${corpora[$i]}"
  mkdir -p "$work"
  "$dir/tests/fuzz/fuzz_$t" "$work" "tests/fuzz/corpus/${corpora[$i]}" -max_total_time="$seconds" -max_len=16384 \
    -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t-" \
    >"$dir/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=CRASHED; failed=1; fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$t.log" | grep -o '[0-9]*$' || echo "?")
  printf 'fuzz %-12s %10s execs in %ss  %s\n' "$t" "$execs" "$seconds" "$status"
  [ "$status" = ok ] || tail -n 40 "$dir/$t.log"
done
exit $failed
