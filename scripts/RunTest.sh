#!/usr/bin/env bash
# scripts/run with the programs of a build folder (CORVANE_RUN_BUILD_DIR): a
# gateway port another program holds stops the run with one line naming the
# port and the option that chooses another, exit 1, and that program is
# never spoken to; a port that is none is refused; a match that awaits the
# player's moves, run without --input or --player, is played by its written
# input beside it, or by the seeded player when it has none; a tutorial
# battle without its type is refused at once, naming the option.
#
#   RunTest.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
export CORVANE_RUN_BUILD_DIR=$build_dir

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

# A stranger on a port of its own: it counts the connections it is offered.
python3 -c '
import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(8)
print(s.getsockname()[1], flush=True)
while True:
    c, _ = s.accept()
    with open(sys.argv[1], "a") as f:
        f.write("connection\n")
    c.close()
' "$work/stranger.log" >"$work/stranger.port" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/stranger.port" ] && break
  sleep 0.05
done
port=$(head -1 "$work/stranger.port")

timeout 120 "$source_dir/scripts/run" --gateway-port "$port" --frames 5 --data-dir "$work/data" \
  >"$work/busy.out" 2>"$work/busy.err"
rc=$?
expected="run: port $port on 127.0.0.1 is taken by another program; choose another with --gateway-port N"
if [ "$rc" -ne 1 ]; then
  fail "a taken gateway port: exit $rc, not 1"
  cat "$work/busy.err" >&2
elif ! grep -qxF "$expected" "$work/busy.err"; then
  fail "a taken gateway port: no line '$expected' in:"
  cat "$work/busy.err" >&2
elif grep -q "terminate called\|did not start\|continuing" "$work/busy.err"; then
  fail "a taken gateway port: more than the one line:"
  cat "$work/busy.err" >&2
elif [ -s "$work/stranger.log" ]; then
  fail "a taken gateway port: the run spoke to the program that holds it"
fi

for bad in 0 65536 x; do
  timeout 30 "$source_dir/scripts/run" --gateway-port "$bad" --frames 5 >"$work/bad.out" 2>"$work/bad.err"
  rc=$?
  if [ "$rc" -ne 2 ] || ! grep -qF "run: --gateway-port needs a port from 1 to 65535, got '$bad'" "$work/bad.err"; then
    fail "--gateway-port $bad: exit $rc with:"
    cat "$work/bad.err" >&2
  fi
done

# The moves match without --input: its written input plays it; a copy of it
# with no input beside it is played by the seeded player.
cp "$source_dir/content/battles/moves.jsonl" "$work/alone.jsonl"
for match in content/battles/moves.jsonl "$work/alone.jsonl"; do
  if [ "$match" = content/battles/moves.jsonl ]; then
    said="played by content/battles/moves.input"
  else
    said="played by the seeded player 1"
  fi
  start=$(date +%s)
  timeout 90 "$source_dir/scripts/run" --battle "$match" --data-dir "$work/data" >"$work/battle.out" \
    2>"$work/battle.err"
  rc=$?
  took=$(($(date +%s) - start))
  if [ "$rc" -ne 0 ]; then
    fail "$match without --input: exit $rc after $took s:"
    tail -20 "$work/battle.err" >&2
  elif ! grep -q '"Outcome":"Won"' "$work/battle.out"; then
    fail "$match without --input: no won summary in:"
    cat "$work/battle.out" >&2
  elif ! grep -qF "awaits the player's moves: $said" "$work/battle.err"; then
    fail "$match without --input: no line saying it is $said"
    grep '^run:' "$work/battle.err" >&2
  fi
done

# A tutorial battle without its type says at once what to pass.
timeout 30 "$source_dir/scripts/run" --battle content/battles/tutorial.jsonl --data-dir "$work/data" \
  >"$work/tutorial.out" 2>"$work/tutorial.err"
rc=$?
if [ "$rc" -ne 2 ] || ! grep -qF "run: content/battles/tutorial.jsonl is a tutorial battle: pass its type, --match-type TUTORIAL1" "$work/tutorial.err"; then
  fail "a tutorial battle without --match-type: exit $rc with:"
  cat "$work/tutorial.err" >&2
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "scripts/run: a taken port, bad ports and the player's matches without an input behave"
