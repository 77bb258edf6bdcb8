#!/usr/bin/env bash
# scripts/check-layers on a tree of its own: a floor that includes only the
# engine, the platform, itself and headers from outside the tree passes; an
# include of a layer above, written from the root or climbing out with "..",
# fails, named with its file (spaces and all) and line. A lookup of the
# application or of the whole set of services outside the composition root
# fails, named with its file and line.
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
# Outside the composition root nothing reaches the application object or
# the whole set of services, however the lookup is spelt; the root, tests
# and comments may.
rm -rf "$work/common/deep folder"
mkdir -p "$work/store"
cat >"$work/app/CorvaneApp.cpp" <<'CODE'
auto app = CorvaneApp::Instance();
auto services = DynamicRef<>::FindShared<GameServices>();
CODE
cat >"$work/store/ShopTest.cpp" <<'CODE'
auto services = DynamicRef<>::FindShared<GameServices>();
CODE
cat >"$work/store/Shop.cpp" <<'CODE'
// CorvaneApp::Instance() and FindShared<GameServices> are the root's.
auto services = DynamicRef<>::FindShared<GameServices>();
auto qualified = Corvane::DynamicRef<>::FindShared< ::Corvane::GameServices >();
CorvaneApp::Instance()->GoOffline();
auto view = DynamicRef<>::FindShared<GameServicesView>();
CODE
output=$(bash "$work/scripts/check-layers" 2>&1)
status=$?
lines=$(printf '%s\n' "$output" | grep -o 'store/Shop[A-Za-z]*\.cpp:[0-9]*' | sed 's/^store\///' | tr '\n' ' ')
if [ "$status" -ne 1 ] || [ "$lines" != "Shop.cpp:2 Shop.cpp:3 Shop.cpp:4 " ]; then
  echo "FAILED: the lookups outside the root: exit $status, lines '$lines'," \
    "expected 1 and 'Shop.cpp:2 Shop.cpp:3 Shop.cpp:4 '; output: $output" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
