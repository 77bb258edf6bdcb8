#!/usr/bin/env bash
# The headless battle run as `scripts/run --battle FILE` does it, with the
# built programs: the local battle server plays a match file on 127.0.0.1 (a
# port it picks), the client enters the battle and prints its summary.
#
#   BattleRunTest.sh CLIENT BATTLE_SERVER SOURCE_DIR
# A good match exits 0 with the summary; a match file that is not a valid
# match stops the server at once, non-zero, with an error naming the line.
# The runs of good matches log no error and no warning (the battle run has
# the heroes and sound banks the road has); the lines of the faults a match
# injects on purpose are named beside it.
set -uo pipefail
client=$1
server=$2
source_dir=$3

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
passed=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}

# Fails for every error, warning, exception or assertion line of a run's
# output (the log's levels start their lines) but those matching `expected`
# (an extended regular expression; empty for none).
logged_faults() {
  local what=$1 expected=$2
  shift 2
  local line
  while IFS= read -r line; do
    if [ -n "$expected" ] && printf '%s\n' "$line" | grep -q -E "$expected"; then continue; fi
    fail "$what logged: $line"
  done < <(cat "$@" | grep -E "^(Error|Warning|Exception|Assert)[: ]")
}

# Starts the server on a match file (further arguments go to the server);
# sets `address` when it came up, or `status` to its exit code when it
# stopped first.
start_server() {
  local match=$1 out=$2
  shift 2
  address=
  status=
  "$server" --match "$match" --seconds 60 "$@" >"$out" 2>&1 &
  local pid=$!
  pids+=("$pid")
  for _ in $(seq 200); do
    if address=$(grep -m1 -o -E 'wss?://[^ ]+' "$out" 2>/dev/null); then return 0; fi
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      return 1
    fi
    sleep 0.05
  done
  echo "the battle server neither started nor stopped:" >&2
  cat "$out" >&2
  return 1
}

# The good matches (the plain duel, and the duel with the HUD's banners,
# notes, voice lines, history and emotes): exit 0, the summary of the final
# state the script states, and no fault logged.
summary='{"Outcome":"Won","GlobalTurnCount":5,"Players":[{"LivingID":1,"Health":20,"Mana":4,"MaxMana":4,"Hand":3,"Board":1},{"LivingID":2,"Health":0,"Mana":3,"MaxMana":3,"Hand":2,"Board":1}]}'
# The HUD match's hostile parts: an unknown history entry, an emote past the hero's list.
hud_faults='history events skipped in part: no item template "NoSuchEntry"|opponent emote 7 ignored: its hero has 3 emotes'
for match in duel.jsonl hud.jsonl; do
  if start_server "$source_dir/content/battles/$match" "$work/$match.server.out"; then
    timeout 60 "$client" --development --battle "$address" --data-dir "$work/data" >"$work/client.out" 2>"$work/client.err"
    rc=$?
    if [ "$rc" -ne 0 ]; then
      fail "$match: the client exited $rc"
      cat "$work/client.err" >&2
    # The players' summary, then (optionally) the objects the match left.
    elif ! awk -v players="${summary%\}}" 'index($0, players) == 1 && (substr($0, length(players) + 1) == "}" || index(substr($0, length(players) + 1), ",\"Objects\":[") == 1) { found = 1 } END { exit !found }' "$work/client.out"; then
      fail "$match: no summary line $summary in:"
      cat "$work/client.out" >&2
    elif grep -q '^battle: ' "$work/client.err"; then
      fail "$match: faults were logged:"
      cat "$work/client.err" >&2
    # The board's hands read the built content's fan.
    elif grep -qF "the hands show no fan" "$work/client.err"; then
      fail "$match: the board has no hand fan:"
      cat "$work/client.err" >&2
    else
      passed=$((passed + 1))
    fi
    expected=
    [ "$match" = hud.jsonl ] && expected=$hud_faults
    logged_faults "$match" "$expected" "$work/client.out" "$work/client.err"
  else
    fail "$match: the battle server did not start (status ${status:-none})"
    cat "$work/$match.server.out" >&2
  fi
done

# The moves match played by its file of pointer actions: exit 0 and the won match's summary.
if start_server "$source_dir/content/battles/moves.jsonl" "$work/moves-server.out"; then
  timeout 60 "$client" --development --battle "$address" --input "$source_dir/content/battles/moves.input" \
    --data-dir "$work/data" >"$work/moves.out" 2>"$work/moves.err"
  rc=$?
  summary='{"Outcome":"Won","GlobalTurnCount":2,"Players":[{"LivingID":1,"Health":25,"Mana":2,"MaxMana":5,"Hand":1,"Board":1},{"LivingID":2,"Health":0,"Mana":0,"MaxMana":0,"Hand":0,"Board":1}]'
  if [ "$rc" -ne 0 ]; then
    fail "moves.jsonl with moves.input: the client exited $rc"
    cat "$work/moves.err" "$work/moves-server.out" >&2
  elif ! grep -qF "$summary" "$work/moves.out"; then
    fail "moves.jsonl with moves.input: no summary $summary in:"
    cat "$work/moves.out" >&2
  else
    passed=$((passed + 1))
  fi
  logged_faults "moves.jsonl with moves.input" "" "$work/moves.out" "$work/moves.err"
else
  fail "moves.jsonl: the battle server did not start (status ${status:-none})"
  cat "$work/moves-server.out" >&2
fi

# A match played by the seeded player, the server refusing what the match
# does not await: exit 0, the summary, one line per move, nothing logged at a
# fault's level.
#   play_seeded MATCH_FILE SEED SUMMARY
play_seeded() {
  local file=$1 seed=$2 summary=$3
  local match
  match=$(basename "$file")
  local run="$work/$match.player$seed"
  if ! start_server "$file" "$run.server.out" --refuse-unscripted; then
    fail "$match: the battle server did not start (status ${status:-none})"
    cat "$run.server.out" >&2
    return
  fi
  timeout 60 "$client" --development --battle "$address" --player "$seed" \
    --data-dir "$work/data" >"$run.out" 2>"$run.err"
  local rc=$?
  if [ "$rc" -ne 0 ]; then
    fail "$match with --player $seed: the client exited $rc"
    cat "$run.err" "$run.server.out" >&2
  elif ! grep -qF "$summary" "$run.out"; then
    fail "$match with --player $seed: no summary $summary in:"
    cat "$run.out" >&2
  elif ! grep -q '^player: move 1: ' "$run.err"; then
    fail "$match with --player $seed: no move lines in:"
    cat "$run.err" >&2
  else
    passed=$((passed + 1))
  fi
  logged_faults "$match with --player $seed" "" "$run.out" "$run.err"
}

# The moves match, and each starter-set match (each won by the local player).
play_seeded "$source_dir/content/battles/moves.jsonl" 42 \
  '{"Outcome":"Won","GlobalTurnCount":2,"Players":[{"LivingID":1,"Health":25,"Mana":2,"MaxMana":5,"Hand":1,"Board":1},{"LivingID":2,"Health":0,"Mana":0,"MaxMana":0,"Hand":0,"Board":1}]'
seed=0
for file in "$source_dir"/content/battles/starter-*.jsonl; do
  seed=$((seed + 1))
  play_seeded "$file" "$seed" '{"Outcome":"Won"'
done

# The tutorial battle with its match type: the lessons' limits refuse the
# moves they do not allow (the server fails the match on any request it does
# not await), and the tutorial is won.
if start_server "$source_dir/content/battles/tutorial.jsonl" "$work/tutorial-server.out"; then
  timeout 60 "$client" --development --battle "$address" --input "$source_dir/content/battles/tutorial.input" \
    --match-type TUTORIAL1 --data-dir "$work/data" >"$work/tutorial.out" 2>"$work/tutorial.err"
  rc=$?
  summary='{"Outcome":"Won","GlobalTurnCount":2,"Players":[{"LivingID":1,"Health":25,"Mana":3,"MaxMana":5,"Hand":1,"Board":1},{"LivingID":2,"Health":0,"Mana":0,"MaxMana":0,"Hand":0,"Board":2}]'
  if [ "$rc" -ne 0 ]; then
    fail "tutorial.jsonl with --match-type TUTORIAL1: the client exited $rc"
    cat "$work/tutorial.err" "$work/tutorial-server.out" >&2
  elif ! grep -qF "$summary" "$work/tutorial.out"; then
    fail "tutorial.jsonl with --match-type TUTORIAL1: no summary $summary in:"
    cat "$work/tutorial.out" >&2
  else
    passed=$((passed + 1))
  fi
  logged_faults "tutorial.jsonl with --match-type TUTORIAL1" "" "$work/tutorial.out" "$work/tutorial.err"
else
  fail "tutorial.jsonl: the battle server did not start (status ${status:-none})"
  cat "$work/tutorial-server.out" >&2
fi

# A match type that is not a tutorial's is refused before the battle.
timeout 60 "$client" --development --battle ws://127.0.0.1:9 --match-type Practice --data-dir "$work/data" \
  >"$work/type.out" 2>"$work/type.err"
rc=$?
if [ "$rc" -ne 2 ] || ! grep -qF "got 'Practice'" "$work/type.err"; then
  fail "--match-type Practice: expected exit 2 naming it, got $rc:"
  cat "$work/type.err" >&2
else
  passed=$((passed + 1))
fi

# The seeded player and a file of pointer actions cannot both play the side.
timeout 60 "$client" --development --battle ws://127.0.0.1:9 --player 1 --input x.input --data-dir "$work/data" \
  >"$work/both.out" 2>"$work/both.err"
rc=$?
if [ "$rc" -ne 2 ] || ! grep -qF -- "--player and --input both play" "$work/both.err"; then
  fail "--player with --input: expected exit 2 naming both, got $rc:"
  cat "$work/both.err" >&2
else
  passed=$((passed + 1))
fi

# A malformed file of pointer actions is refused before the battle, naming its line.
printf '%s\n' 'frame 1 press 10,10' 'frame 2 tap 10,10' >"$work/bad.input"
timeout 60 "$client" --development --battle ws://127.0.0.1:9 --input "$work/bad.input" --data-dir "$work/data" \
  >"$work/input.out" 2>"$work/input.err"
rc=$?
if [ "$rc" -ne 2 ] || ! grep -qF "battle: $work/bad.input line 2: unknown action 'tap'" "$work/input.err"; then
  fail "bad.input: expected exit 2 naming line 2, got $rc:"
  cat "$work/input.err" >&2
else
  passed=$((passed + 1))
fi

# Bad match files: each stops the server with 1 and the reason.
printf '%s\n' '{"ID":"BeginAcceptingMessages","Timestamp":1}' 'not json' >"$work/not-json.jsonl"
printf '%s\n' '{"Timestamp":1,"MessageIndex":0}' >"$work/no-id.jsonl"
printf '%s\n' '{"ID":"BeginAcceptingMessages","Timestamp":1,"MessageIndex":0}' >"$work/no-end.jsonl"
printf '%s\n' '{"$teleport":{}}' >"$work/directive.jsonl"
while IFS='|' read -r name expected; do
  if start_server "$work/$name" "$work/$name.out"; then
    fail "$name: the battle server started on a bad match"
  elif [ "${status:-}" != "1" ]; then
    fail "$name: the battle server exited ${status:-none}, not 1"
  elif ! grep -qF "battle server: $work/$name$expected" "$work/$name.out"; then
    fail "$name: expected the error '$expected', got:"
    cat "$work/$name.out" >&2
  else
    passed=$((passed + 1))
  fi
done <<EOF
not-json.jsonl| line 2: not JSON
no-id.jsonl| line 1: a frame needs a text "ID"
no-end.jsonl|: the match never ends (no GameOver frame)
directive.jsonl| line 1: unknown directive \$teleport
EOF

# A missing file is named too.
if start_server "$work/absent.jsonl" "$work/absent.out"; then
  fail "absent.jsonl: the battle server started"
elif [ "${status:-}" != "1" ] || ! grep -qF "cannot read the match file $work/absent.jsonl" "$work/absent.out"; then
  fail "absent.jsonl: expected exit 1 naming the file, got ${status:-none}:"
  cat "$work/absent.out" >&2
else
  passed=$((passed + 1))
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
