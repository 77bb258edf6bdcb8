#!/usr/bin/env bash
# The benchmarks' main on the probe program (bench/probe/ProbeBench.cpp):
# which arguments run which benchmarks, and which runs fail.
#   BenchMainTest.sh PROBE
set -uo pipefail
probe=$1
failures=0

# arguments | exit code | a line the output must hold | a text it must not hold
cases=(
  "Passing --benchmark_min_time=0.01|0|BM_Passes|BM_FailsItsCheck"
  "Failing --benchmark_min_time=0.01|1|bench: failed: BM_FailsItsCheck: what it measured was wrong|BM_Passes"
  "--benchmark_min_time=0.01|1|bench: failed: BM_FailsItsCheck|no benchmark was selected"
  "Renamed|1|bench: no benchmark was selected|BM_Passes"
  "--benchmark_filter=^Nothing$|1|bench: no benchmark was selected|BM_Passes"
  "Unknown|2|no benchmark file 'Unknown' in this program; its files: Passing Failing Renamed|BM_Passes"
  "Passing --benchmark_filter=BM_Passes|2|give benchmark files or --benchmark_filter, not both|BM_Passes"
)
for c in "${cases[@]}"; do
  IFS='|' read -r args want_rc want_line unwanted <<<"$c"
  # shellcheck disable=SC2086
  out=$("$probe" $args 2>&1)
  rc=$?
  if [ "$rc" -ne "$want_rc" ]; then
    echo "FAIL: '$args' exited $rc, not $want_rc:"; echo "$out"; failures=$((failures + 1)); continue
  fi
  if ! grep -qF -- "$want_line" <<<"$out"; then
    echo "FAIL: '$args' printed no '$want_line':"; echo "$out"; failures=$((failures + 1)); continue
  fi
  if grep -qF -- "$unwanted" <<<"$out"; then
    echo "FAIL: '$args' printed '$unwanted':"; echo "$out"; failures=$((failures + 1)); continue
  fi
  echo "ok: '$args' exits $rc"
done
[ "$failures" -eq 0 ]
