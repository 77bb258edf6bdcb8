#!/usr/bin/env bash
# The main road as `scripts/run --play` plays it, with the built programs and
# the local servers on 127.0.0.1 on ports chosen at run time: a battle server
# playing the moves match (its game over reported to the gateway, which pays
# the win), the matchmaker pairing the player onto it, and the gateway
# serving the packed content and the finished match's record (the win also
# promotes the player to the next league). The battle server refuses the
# requests its match does not await. The client plays the road twice on one fresh data
# folder: both runs exit 0 with every stage line and the summary; the first
# downloads the content and makes a guest, who passes the menu tutorial the
# gateway serves from its first step and the tutorial battle it leads into
# (a second battle server playing the tutorial match, which fails on any
# request the lessons refused, played by the match's written input), its
# battle played by the seeded player of the default seed; the second starts from the cached content and the
# saved session, the tutorial complete, its battle played by the written
# input and draws a picture of each stage and each battle turn. The first
# run's rewards show every stage of a paid win and its quests move. Neither
# run logs an error or a warning: the road injects no fault, so every such
# line is one.
#
#   RoadRunTest.sh CLIENT GATEWAY MATCHMAKER BATTLE_SERVER BUILD_DIR SOURCE_DIR
set -uo pipefail
client=$1
gateway=$2
matchmaker=$3
battle_server=$4
build_dir=$5
source_dir=$6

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

# Starts a server whose first line of output holds its address and sets
# `address` to it; its input is held open here, so it ends with this script.
start() {
  local name=$1
  shift
  mkfifo "$work/$name.in"
  "$@" <"$work/$name.in" >"$work/$name.out" 2>&1 &
  pids+=($!)
  exec {hold}>"$work/$name.in"
  for _ in $(seq 200); do
    if address=$(grep -m1 -o -E '(ws|http)://[^ ]+' "$work/$name.out" 2>/dev/null); then return 0; fi
    if ! kill -0 "${pids[-1]}" 2>/dev/null; then break; fi
    sleep 0.05
  done
  echo "the local $name did not start:" >&2
  cat "$work/$name.out" >&2
  exit 1
}

# The gateway's port is chosen first: the battle server reports to it and
# the gateway names the matchmaker, which names the battle server.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
start battle-server "$battle_server" --match "$source_dir/content/battles/moves.jsonl" \
  --report-to "http://127.0.0.1:$port/dev/game-over" --match-id match-1 --refuse-unscripted
battle=$address
# The second run's match is a match of its own, on a battle server of its
# own (the first server's match has ended; joining it again would only
# replay its end).
start battle-server-2 "$battle_server" --match "$source_dir/content/battles/moves.jsonl" \
  --report-to "http://127.0.0.1:$port/dev/game-over" --match-id match-2 --refuse-unscripted
battle2=$address
# The tutorial's battle fails on any request its lessons did not allow; its
# won game over gives the player the tutorial match's tag.
start tutorial-battle-server "$battle_server" --match "$source_dir/content/battles/tutorial.jsonl" \
  --report-to "http://127.0.0.1:$port/dev/tutorial-over" --match-id tutorial-1
start matchmaker "$matchmaker" --battle "$battle" --battle "$battle2" --tutorial-battle "$address"
start gateway "$gateway" --port "$port" --matchmaker "$address" --content "$build_dir/served" \
  --meta "$source_dir/content/gateway/meta.json" --identity-state "$work/identity.json" --pay-wins 1 \
  --promote-to league-silver \
  --tutorial "$source_dir/content/tutorial/menu-tutorial.json"

# The built content, told where the gateway is.
cp -r "$build_dir/content" "$work/streaming"
mkdir -p "$work/streaming/Prefs"
echo '{"GatewayIP": "127.0.0.1"}' >"$work/streaming/Prefs/ServerPreferences.json"

stages=("start-up" "login" "main menu" "tutorial" "hero and deck" "play" "matchmaking" "battle" "game over"
  "outro" "rewards" "main menu again")
for run in 1 2; do
  player=(--input "$source_dir/content/battles/moves.input")
  [ "$run" -eq 1 ] && player=()
  # The second run draws its pictures.
  pictures=()
  [ "$run" -eq 2 ] && pictures=(--pictures "$work/pictures")
  # Drawing texts fills the font library's cache, which it keeps to the end.
  export LSAN_OPTIONS="suppressions=$source_dir/tools/pictures/leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  timeout 100 "$client" --development --play "${player[@]}" "${pictures[@]}" \
    --tutorial-input "$source_dir/content/battles/tutorial.input" \
    --fps 0 --gateway-port "$port" --streaming-assets "$work/streaming" --data-dir "$work/data" \
    >"$work/run$run.out" 2>"$work/run$run.err"
  status=$?
  [ "$status" -eq 0 ] || fail "road run $run exited with $status"
  for stage in "${stages[@]}"; do
    grep -q -E "^road: $stage [0-9]+ ms, [0-9]+ frames" "$work/run$run.out" ||
      fail "road run $run has no line for the stage '$stage'"
  done
  grep -q -E "^road: done, 12/12 stages in [0-9]+ ms .*outcome Won" "$work/run$run.out" ||
    fail "road run $run has no summary of a won road"
done
# The log's levels start their lines ("Error: ...", "Warning: ...").
for run in 1 2; do
  while IFS= read -r line; do
    fail "road run $run logged: $line"
  done < <(cat "$work/run$run.out" "$work/run$run.err" | grep -E "^(Error|Warning|Exception|Assert)[: ]")
done
grep -q -E "^road: start-up .*content downloaded" "$work/run1.out" || fail "the first run downloaded nothing"
grep -q -E "^road: login .*a new guest account" "$work/run1.out" || fail "the first run made no guest"
grep -q -E "^road: tutorial .*3 notes tapped, unlocked in order: HeroesButton, PlayPanel, intro of 3 slides tapped, tutorial battle NUE1 Won$" \
  "$work/run1.out" || fail "the first run did not pass the menu tutorial and its battle from its first step"
grep -q -E "^road: tutorial .*complete before this start$" "$work/run2.out" ||
  fail "the second run did not find the tutorial complete"
grep -q -E "^road: start-up .*cached content, nothing downloaded" "$work/run2.out" ||
  fail "the second run did not start from the cached content"
grep -q -E "^road: login .*from the saved session" "$work/run2.out" ||
  fail "the second run did not log in from the saved session"
# The first run's win is paid: its rewards show the experience, the gold, the
# match's lockers, the quests' progress, the level-up, the league promotion
# the gateway reports and the trophies flying into the league banner, and the
# quests have moved by the main menu again.
for shown in xp gold matchLockers:matchReward questProgress levelUp leaguePromotion trophy; do
  grep -q -E "^road: rewards .*shown: (.*,)?$shown(,|$)" "$work/run1.out" ||
    fail "the first run's rewards did not show '$shown'"
done
quests=$(grep -o -E '^road: done, .*, quests .*' "$work/run1.out" | sed -E 's/.*, quests //')
[ -n "$quests" ] && [ "${quests%% -> *}" != "${quests##* -> }" ] ||
  fail "the first run's quests did not move: '$quests'"
grep -q "the road's battle is played by the seeded player, seed 1$" "$work/run1.err" ||
  fail "the first run's battle was not played by the seeded player of seed 1"
grep -q "^player: move 1:" "$work/run1.err" || fail "the seeded player made no move"
grep -q "^player: .*stalled" "$work/run1.err" && fail "the seeded player stalled"
# The second run's pictures: one per stage, named after it, and one per
# battle turn, each a PNG of half the screen's size and small.
for stage in "${stages[@]}"; do
  compgen -G "$work/pictures/[0-9][0-9]-${stage// /-}.png" >/dev/null ||
    fail "no picture of the stage '$stage'"
done
turns=$(compgen -G "$work/pictures/[0-9][0-9]-battle-turn-*.png" | wc -l)
[ "$turns" -ge 2 ] || fail "the battle's turns have $turns pictures, not one per turn"
for picture in "$work"/pictures/*.png; do
  [ "$(head -c 4 "$picture" | tail -c 3)" = "PNG" ] || fail "$picture is no PNG"
  [ "$(stat -c %s "$picture")" -lt 204800 ] || fail "$picture is not small"
done

if [ "$failures" -ne 0 ]; then
  for run in 1 2; do
    echo "--- run $run" >&2
    cat "$work/run$run.out" >&2
    tail -n 40 "$work/run$run.err" >&2
  done
  exit 1
fi
cat "$work/run1.out" "$work/run2.out"
echo "road run: passed"
