#!/usr/bin/env bash
# The backend's HTTP layer side by side with nginx's `return 200` on this machine, in
# one run, all on loopback: throughput and p50/p99 latency from wrk at 1, 4, 16, 64
# and 1024 keep-alive clients for /v1/health and getTimestamp, then the health check's
# p99 from one client while 10,000 slow connections are open.
#   bash server/bench/http_bench.sh [BUILD_DIR] [SECONDS_A_RUN]
#   CLIENTS="64" SLOW=0 bash server/bench/http_bench.sh   # only those rows, no slow-connection run
# Needs nginx (nginx-light) and wrk. Both servers get the same number of threads
# (worker processes for nginx), at most 8.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
seconds=${2:-5}
server=$build/server/quorvel-server
slow=$build/server/quorvel-server-slowclients
for tool in nginx wrk; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$server" ] && [ -x "$slow" ] || { echo "build $server and $slow first" >&2; exit 1; }
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
threads=$(nproc)
[ "$threads" -gt 8 ] && threads=8
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

nginx_port=$(free_port)
mkdir -p "$work/nginx/logs"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $threads;
worker_rlimit_nofile 30000;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 20000; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  keepalive_requests 1000000;
  server {
    listen 127.0.0.1:$nginx_port;
    default_type application/json;
    location / { return 200 '{"status":"ok"}'; }
  }
}
CONF
"$nginx_bin" -p "$work/nginx" -c "$work/nginx/nginx.conf" 2>"$work/nginx/start.log" &
pids+=($!)

"$server" --port 0 --db "$work/bench.db" --rate-limit 0 --threads "$threads" >"$work/server.out" 2>"$work/server.log" &
pids+=($!)
for _ in $(seq 50); do
  grep -q listening "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
server_port=$(grep -o '[0-9]*$' "$work/server.out")
sleep 0.5

cat >"$work/timestamp.lua" <<'LUA'
wrk.method = "POST"
wrk.body = '{"data":{}}'
wrk.headers["Content-Type"] = "application/json"
LUA

# requests/s, p50 ms, p99 ms of one wrk run.
measure() {
  local url=$1 clients=$2 script=${3:-}
  local wthreads=$(( clients < 4 ? clients : 4 ))
  local args=(-t "$wthreads" -c "$clients" -d "${seconds}s" --latency)
  [ -n "$script" ] && args+=(-s "$script")
  wrk "${args[@]}" "$url" >"$work/wrk.txt" 2>&1 || true
  local rps p50 p99
  rps=$(awk '/Requests\/sec/ {print $2}' "$work/wrk.txt")
  p50=$(awk '$1=="50%" {print $2}' "$work/wrk.txt")
  p99=$(awk '$1=="99%" {print $2}' "$work/wrk.txt")
  echo "${rps:-0} $(to_ms "${p50:-0}") $(to_ms "${p99:-0}")"
}
to_ms() {
  awk -v v="$1" 'BEGIN { n = v + 0; if (v ~ /us$/) n /= 1000; else if (v ~ /ms$/) n += 0; else if (v ~ /s$/) n *= 1000; printf "%.2f", n }'
}

echo "quorvel-server --threads $threads vs nginx worker_processes $threads; wrk ${seconds}s a run"
printf '%-13s %7s %12s %8s %8s %12s %8s %8s %7s\n' what clients server/s p50ms p99ms nginx/s p50ms p99ms ratio
for path in health timestamp; do
  for clients in ${CLIENTS:-1 4 16 64 1024}; do
    # nginx answers the same requests (the POST with its body too) with its return 200.
    if [ "$path" = health ]; then
      ours=$(measure "http://127.0.0.1:$server_port/v1/health" "$clients")
      theirs=$(measure "http://127.0.0.1:$nginx_port/v1/health" "$clients")
    else
      ours=$(measure "http://127.0.0.1:$server_port/v1/functions/getTimestamp" "$clients" "$work/timestamp.lua")
      theirs=$(measure "http://127.0.0.1:$nginx_port/v1/functions/getTimestamp" "$clients" "$work/timestamp.lua")
    fi
    read -r ors op50 op99 <<<"$ours"
    read -r nrs np50 np99 <<<"$theirs"
    ratio=$(awk -v a="$ors" -v b="$nrs" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    printf '%-13s %7s %12s %8s %8s %12s %8s %8s %7s\n' "$path" "$clients" "$ors" "$op50" "$op99" "$nrs" "$np50" "$np99" "$ratio"
  done
done

# The slow connections stay the whole run; the health check is measured from one client.
slow_seconds=$((seconds + 8))
for target in server nginx; do
  [ "${SLOW:-1}" = 0 ] && break
  port=$server_port
  [ "$target" = nginx ] && port=$nginx_port
  "$slow" "$port" 10000 "$slow_seconds" 2>"$work/slow-$target.log" &
  slow_pid=$!
  sleep 4
  result=$(measure "http://127.0.0.1:$port/$([ "$target" = server ] && echo v1/health)" 1)
  read -r rs p50 p99 <<<"$result"
  wait "$slow_pid" || true
  printf 'health with 10000 slow connections open, %-6s: %s req/s, p50 %s ms, p99 %s ms (%s)\n' "$target" "$rs" "$p50" \
    "$p99" "$(tail -n 1 "$work/slow-$target.log")"
done
