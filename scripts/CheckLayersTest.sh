#!/usr/bin/env bash
# scripts/check-layers on a tree of its own, with layers of its own: a floor
# that includes only the engine, the platform, itself and headers from
# outside the tree passes; an include of a layer above, written from the root
# or climbing out with "..", fails, named with its file (spaces and all) and
# line. A lookup of the application or of the whole set of services outside
# the composition root fails, named with its file and line. Between two
# system layers, an include upward (also one into a folder of a higher layer
# nested in the lower one's) fails, named with its file, line and layers; a
# test may include upward; with the lower layer built into the higher one
# ("name^") the same tree passes, but built into one past a layer that links
# it, the definition is refused.
#
#   CheckLayersTest.sh SOURCE_DIR
set -uo pipefail
source_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/cmake" "$work/common/deep folder" "$work/engine" "$work/platform" "$work/app" "$work/client"
cp "$source_dir/scripts/check-layers" "$work/scripts/"
cat >"$work/cmake/layers.txt" <<'LAYERS'
# bottom to top
engine: engine
platform: platform | engine
common: common | platform engine
battle: battle | common engine
net: net | battle common
app: app net/offline | net common
LAYERS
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
if ! output=$(bash "$work/scripts/check-layers" --layer common 2>&1); then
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
output=$(bash "$work/scripts/check-layers" --layer common 2>&1)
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
cat >"$work/client/CorvaneApp.cpp" <<'CODE'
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

# Between system layers: the battle layer includes the net layer above it,
# and the net layer a folder of the app layer nested in its own; a battle test
# may. Built into the layer above it, the battle layer may include it.
rm -f "$work/store/Shop.cpp"
mkdir -p "$work/battle" "$work/net/offline"
touch "$work/net/Gateway.h" "$work/net/offline/Offline.h"
cat >"$work/battle/Link.cpp" <<'CODE'
#include "common/Log.h"
#include "net/Gateway.h"
CODE
cat >"$work/battle/LinkTest.cpp" <<'CODE'
#include "net/Gateway.h"
CODE
cat >"$work/net/Gateway.cpp" <<'CODE'
#include "net/Gateway.h"
#include "offline/Offline.h"
CODE
output=$(bash "$work/scripts/check-layers" 2>&1)
status=$?
found=$(printf '%s\n' "$output" | grep -oE '[a-z]+/[A-Za-z]+\.cpp:[0-9]+: [a-z]+ -> [a-z]+' | tr '\n' ',')
if [ "$status" -ne 1 ] || [ "$found" != "battle/Link.cpp:2: battle -> net,net/Gateway.cpp:2: net -> app," ]; then
  echo "FAILED: the includes upward between system layers: exit $status, found '$found'; output: $output" >&2
  failures=$((failures + 1))
fi
sed -i 's/^battle:/battle^:/' "$work/cmake/layers.txt"
rm "$work/net/Gateway.cpp"
if ! output=$(bash "$work/scripts/check-layers" 2>&1); then
  echo "FAILED: the battle layer built into the net layer may include it: $output" >&2
  failures=$((failures + 1))
fi
# Built into the app layer past the net layer, which links it, the battle
# layer would make a cycle of the two libraries: the definition is refused.
sed -i 's/^battle^:/battle^app:/' "$work/cmake/layers.txt"
output=$(bash "$work/scripts/check-layers" 2>&1)
status=$?
if [ "$status" -ne 2 ] || ! grep -q 'net links battle, which is built into app above it' <<<"$output"; then
  echo "FAILED: a layer built into one above a layer that links it: exit $status; output: $output" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
