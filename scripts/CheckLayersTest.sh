#!/usr/bin/env bash
# scripts/check-layers --floor on a tree of its own: a floor that includes
# only the engine, the platform, itself and headers from outside the tree
# passes; an include of a layer above, written from the root or climbing out
# with "..", fails, named with its file (spaces and all) and line.
#
#   CheckLayersTest.sh SOURCE_DIR
set -uo pipefail
source_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/common/deep folder" "$work/engine" "$work/platform" "$work/app"
cp "$source_dir/scripts/check-layers" "$work/scripts/"
touch "$work/engine/Object.h" "$work/platform/Json.h" "$work/app/App.h" "$work/common/Log.h"
cat >"$work/common/Clean.cpp" <<'CODE'
#include "common/Log.h"
#include "engine/Object.h"
#include <platform/Json.h>
#include <boost/json.hpp>
#include <vector>
// #include "app/App.h"
CODE

failures=0
if ! output=$(bash "$work/scripts/check-layers" --floor 2>&1); then
  echo "FAILED: the clean floor was refused: $output" >&2
  failures=$((failures + 1))
fi

cat >"$work/common/deep folder/Up Here.h" <<'CODE'
#include "common/Log.h"
#include "app/App.h"
#include "common/../app/App.h"
  #  include "../app/App.h"
#include "engine/../app/App.h"
CODE
output=$(bash "$work/scripts/check-layers" --floor 2>&1)
status=$?
lines=$(printf '%s\n' "$output" | grep -o 'deep folder/Up Here.h:[0-9]*' | sed 's/.*://' | tr '\n' ' ')
if [ "$status" -ne 1 ] || [ "$lines" != "2 3 4 5 " ]; then
  echo "FAILED: the upward includes: exit $status, lines '$lines', expected 1 and '2 3 4 5 '; output: $output" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
