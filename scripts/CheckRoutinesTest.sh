#!/usr/bin/env bash
# scripts/check-routines on a folder of its own: each awaited lambda that
# copies a value is named with its line, and lambdas that only capture `this`
# or references, lambdas bound to a local first, subscripts, comments and
# strings are left alone; a clean folder passes.
#
#   CheckRoutinesTest.sh SOURCE_DIR
set -uo pipefail
source_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bad" "$work/good"
cat >"$work/bad/Waits.cpp" <<'CODE'
Routine Waits() {
  co_await Until([self = Ref(this), p] { return p->x; });
  auto bound = Until([p] { return p->x; });
  co_await bound;
  co_await Until([this] { return x; });
  co_await Until([&] { return x; });
  co_await table[i](1);
  // co_await Until([p] { return true; });
  co_await Open("[p] {", [&opened] { return 1; });
  co_await Many(1,
      [q](int a) mutable { return a; });
  co_yield Shown([name] { return name; });
}
CODE
cat >"$work/good/Waits.cpp" <<'CODE'
Routine Waits() {
  auto bound = Until([p] { return p->x; });
  co_await bound;
  co_await Until([this, &done] { return done; });
}
CODE

failures=0
output=$("$source_dir/scripts/check-routines" "$work/bad" 2>&1)
status=$?
lines=$(printf '%s\n' "$output" | grep -o 'Waits.cpp:[0-9]*' | sed 's/.*://' | tr '\n' ' ')
if [ "$status" -ne 1 ] || [ "$lines" != "2 10 12 " ]; then
  echo "FAILED: the bad folder: exit $status, lines '$lines', expected 1 and '2 10 12 '; output: $output" >&2
  failures=$((failures + 1))
fi
if ! output=$("$source_dir/scripts/check-routines" "$work/good" 2>&1); then
  echo "FAILED: the good folder was refused: $output" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
