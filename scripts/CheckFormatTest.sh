#!/usr/bin/env bash
# scripts/check-format in a repository of its own: a branch off main with
# changed, added and never added files, formatted or not, and a file git
# ignores.
#
#   CheckFormatTest.sh SOURCE_DIR
set -uo pipefail
source_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}

# Runs the check; sets `status` and `output`.
check() {
  output=$(cd "$work" && scripts/check-format 2>&1)
  status=$?
}
# expect STATUS WHAT [TEXT THE OUTPUT HOLDS]
expect() {
  check
  if [ "$status" -ne "$1" ]; then
    fail "$2: exit status $status, expected $1; output: $output"
  elif [ $# -gt 2 ] && [[ "$output" != *"$3"* ]]; then
    fail "$2: the output does not name $3: $output"
  fi
}

mkdir -p "$work/scripts" "$work/src"
cp "$source_dir/scripts/check-format" "$work/scripts/"
cp "$source_dir/.clang-format" "$work/"
printf '/build/\n' >"$work/.gitignore"
printf 'int Kept() { return 1; }\n' >"$work/src/kept.cpp"
(
  cd "$work" &&
    git init -q -b main &&
    git -c user.name=t -c user.email=t@t add -A &&
    git -c user.name=t -c user.email=t@t commit -qm base &&
    git checkout -qb work
) || {
  echo "FAILED: the test repository cannot be made" >&2
  exit 1
}

expect 0 "no change"

printf 'int  Fresh( ) {return 2;}\n' >"$work/src/fresh.cpp"
expect 1 "a new file never added to git, not formatted" "src/fresh.cpp"
printf 'int Fresh() { return 2; }\n' >"$work/src/fresh.cpp"
expect 0 "the same file formatted"

mkdir -p "$work/build"
printf 'int  Ignored( ) {return 3;}\n' >"$work/build/generated.cpp"
expect 0 "a file git ignores"

printf 'struct  Spaced{ };\n' >"$work/src/spaced name.h"
expect 1 "a new file whose name holds a space" "spaced"
rm "$work/src/spaced name.h"

printf 'int Kept() {return 1;}\n' >"$work/src/kept.cpp"
expect 1 "a changed line of a tracked file" "src/kept.cpp"

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "check-format: every case passed"
