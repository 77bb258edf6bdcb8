#!/usr/bin/env bash
# The compile-time check of literal formats, on small programs built with the
# project's compiler: well-formed literals and formats that are not literals
# compile; a literal with a placeholder past its arguments or a brace that is
# neither escaped nor a placeholder stops the build, naming the fault, in
# Corvane::Format and in the log's formatted forms alike.
#
#   FormatCheckTest.sh CXX SOURCE_DIR
set -uo pipefail
cxx=$1
source_dir=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# compile NAME EXPECTED BODY: EXPECTED is "ok" or the fault the error names.
compile() {
  local name=$1 expected=$2 body=$3
  printf '#include "common/Log.h"\n#include <string>\nvoid Check(const std::string& fromServer) {\n  (void)fromServer;\n  %s;\n}\n' \
    "$body" >"$work/$name.cpp"
  local output status
  output=$("$cxx" -std=c++20 -fsyntax-only -I"$source_dir" "$work/$name.cpp" 2>&1)
  status=$?
  if [ "$expected" = ok ]; then
    if [ $status -ne 0 ]; then
      echo "FAIL $name: does not compile:" >&2
      printf '%s\n' "$output" | head -20 >&2
      failures=$((failures + 1))
    fi
  elif [ $status -eq 0 ]; then
    echo "FAIL $name: compiles, but its format is wrong ($expected)" >&2
    failures=$((failures + 1))
  elif ! printf '%s\n' "$output" | grep -q "$expected"; then
    echo "FAIL $name: the error does not name $expected:" >&2
    printf '%s\n' "$output" | head -20 >&2
    failures=$((failures + 1))
  fi
}

compile well_formed ok \
  'Corvane::Format("{0} of {1} {{{0:0.0#}}}", 1, 2.5); Tolvar::Log::Info("T", "{1:00}:{0}", 3, "x")'
compile not_a_literal ok \
  'Corvane::Format(fromServer, 1); Tolvar::Log::Warn("T", fromServer, 1, 2); Tolvar::Log::Assert(true, fromServer, 1)'
compile format_missing_argument PlaceholderWithoutItsArgument 'Corvane::Format("{0} and {1}", 1)'
compile log_missing_argument PlaceholderWithoutItsArgument 'Tolvar::Log::Error("T", "{2}", 1, 2)'
compile assert_missing_argument PlaceholderWithoutItsArgument 'Tolvar::Log::Assert(false, "{1}", 1)'
compile lone_closing_brace LoneClosingBraceWriteItTwice 'Tolvar::Log::Info("T", "{0}}", 1)'
compile lone_opening_brace OpeningBraceStartsNoPlaceholderWriteItTwice 'Corvane::Format("{ {0}", 1)'
compile unclosed_placeholder OpeningBraceStartsNoPlaceholderWriteItTwice 'Corvane::Format("{0:00", 1)'

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed" >&2
  exit 1
fi
echo "every case passed"
