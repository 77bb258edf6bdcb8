#!/usr/bin/env bash
# The local servers' programs on a port another program holds or an address
# that is none: each ends with one line saying what is wrong (and, where the
# port is the caller's, the option that chooses another) and a non-zero
# exit, never with an uncaught exception; addresses it only passes on do not
# stop it from starting.
#
#   ServerStartTest.sh GATEWAY FAULT_PROXY MATCHMAKER BATTLE_SERVER SOURCE_DIR
set -uo pipefail
gateway=$1
fault_proxy=$2
matchmaker=$3
battle_server=$4
source_dir=$5

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}

# A program holding a port of its own.
python3 -c '
import socket, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(8)
print(s.getsockname()[1], flush=True)
time.sleep(600)
' >"$work/holder.port" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/holder.port" ] && break
  sleep 0.05
done
port=$(head -1 "$work/holder.port")

# name, expected exit, expected line, command...
expect() {
  local name=$1 code=$2 line=$3
  shift 3
  timeout 20 "$@" </dev/null >"$work/out" 2>"$work/err"
  local rc=$?
  if [ "$rc" -ne "$code" ]; then
    fail "$name: exit $rc, not $code"
    cat "$work/err" >&2
  elif ! grep -qxF "$line" "$work/err"; then
    fail "$name: no line '$line' in:"
    cat "$work/err" >&2
  elif grep -q "terminate called" "$work/err"; then
    fail "$name: ended on an uncaught exception"
  fi
}

expect "the gateway on a taken port" 2 \
  "gateway: port $port on 127.0.0.1 is taken by another program; choose another with --port N" \
  "$gateway" --port "$port"
expect "the fault proxy on a taken port" 2 \
  "corvane-fault-proxy: port $port on 127.0.0.1 is taken by another program; choose another with --port N" \
  "$fault_proxy" --upstream "127.0.0.1:$port" --port "$port"
for bad in 65536 -1 x ""; do
  timeout 20 "$gateway" --port "$bad" </dev/null >"$work/out" 2>"$work/err"
  rc=$?
  if [ "$rc" -ne 2 ] || ! grep -q "^usage: corvane-gateway" "$work/err"; then
    fail "the gateway on port '$bad': exit $rc with:"
    cat "$work/err" >&2
  fi
done
for bad in abc -1 1.5 99999999999 ""; do
  expect "the battle-server for '$bad' seconds" 2 \
    "corvane-battle-server: --seconds takes whole seconds, 0 or more, not '$bad'" \
    "$battle_server" --match "$source_dir/content/battles/duel.jsonl" --seconds "$bad"
done
expect "the fault proxy to an upstream that is no address" 2 \
  "corvane-fault-proxy: --upstream takes ADDRESS:PORT" "$fault_proxy" --upstream nowhere

# Addresses the servers only hand on: they start and print their own.
for name in matchmaker battle-server; do
  if [ "$name" = matchmaker ]; then
    cmd=("$matchmaker" --battle "not an address" --tutorial-battle "ws://[::1")
  else
    cmd=("$battle_server" --match "$source_dir/content/battles/duel.jsonl" --seconds 5
      --report-to "http://no such host:99999/x")
  fi
  "${cmd[@]}" >"$work/$name.out" 2>&1 &
  pid=$!
  pids+=("$pid")
  started=
  for _ in $(seq 100); do
    if grep -q -E '(ws|http)://127.0.0.1:[0-9]+' "$work/$name.out"; then
      started=yes
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$started" ]; then
    fail "the $name with an odd address did not start:"
    cat "$work/$name.out" >&2
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if grep -q "terminate called" "$work/$name.out"; then fail "the $name ended on an uncaught exception"; fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "the servers' programs refuse taken ports and bad addresses with one line"
