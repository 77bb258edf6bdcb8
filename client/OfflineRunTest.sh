#!/usr/bin/env bash
# The offline run as `scripts/run --offline` does it, with the built client
# and no server at all: a fresh data folder skips the login screen, reaches
# the main scene and exits 0; a player's build (no --development) refuses
# --offline.
#
#   OfflineRunTest.sh CLIENT
set -uo pipefail
client=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

"$client" --development --offline --accept-downloads --frames 600 --data-dir "$work/data" \
  >"$work/out" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED: the offline run exited with $status" >&2
  failures=$((failures + 1))
fi
if ! grep -q "Main scene 'HUD' is up" "$work/out"; then
  echo "FAILED: the offline run did not reach the main scene" >&2
  failures=$((failures + 1))
fi
# No identity service offline: the run says once that it skips the login
# screen, and never loads it.
if [ "$(grep -c "Offline: the emulated player needs no sign-in" "$work/out")" -ne 1 ] ||
  grep -q "Loading main scene 'AuthScene'" "$work/out"; then
  echo "FAILED: the offline run did not skip the login screen with one line saying so" >&2
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then cat "$work/out" >&2; fi

"$client" --offline --frames 1 --data-dir "$work/data" >"$work/release" 2>&1
status=$?
if [ "$status" -ne 2 ] || ! grep -q -- "--offline needs --development" "$work/release"; then
  echo "FAILED: a player's build accepted --offline (exit $status)" >&2
  cat "$work/release" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "offline run: passed"
exit "$failures"
