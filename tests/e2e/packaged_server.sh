#!/usr/bin/env bash
# Starts the packaged server the way its systemd unit does (the unit's ExecStart
# line, the packaged conffile) from an unpacked package under ROOT, asks it for
# /v1/health and stops it with SIGTERM. Paths that exist only on an installed
# system (the state folder, /etc) are given on the command line, which wins over
# the conffile; everything else comes from the conffile.
# Usage: packaged_server.sh ROOT WORK
set -euo pipefail
root=$1 work=$2
unit="$root/lib/systemd/system/quorvel-server.service"
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
read -r -a argv <<<"$exec_start"
[ "${argv[0]}" = /usr/bin/quorvel-server ] || { echo "ExecStart starts ${argv[0]}" >&2; exit 1; }
argv[0]="$root/usr/bin/quorvel-server"
for i in "${!argv[@]}"; do
  case "${argv[$i]}" in /etc/*) argv[$i]="$root${argv[$i]}" ;; esac
done
conf="$root/etc/quorvel-server/quorvel-server.conf"
[[ " ${argv[*]} " == *" --config-file $conf "* ]] || { echo "ExecStart does not read the conffile: $exec_start" >&2; exit 1; }

"${argv[@]}" --port 0 --db "$work/events.db" --config "$root/etc/quorvel-server/remote.json" \
  >"$work/server.out" 2>"$work/server.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's|^quorvel-server listening on http://127\.0\.0\.1:\([0-9]*\)$|\1|p' "$work/server.out")
  [ -n "$port" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the server ended: $(cat "$work/server.err")" >&2; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "the server did not say where it listens: $(cat "$work/server.out" "$work/server.err")" >&2; exit 1; }

exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
response=$(cat <&3)
exec 3<&-
head=$(printf '%s' "$response" | head -n 1 | tr -d '\r')
[ "$head" = "HTTP/1.1 200 OK" ] || { echo "/v1/health answered: $response" >&2; exit 1; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || { echo "the server exited with $status after SIGTERM: $(cat "$work/server.err")" >&2; exit 1; }
printf '%s\n' "${response##*$'\r\n\r\n'}"
