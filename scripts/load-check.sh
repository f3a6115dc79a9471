#!/usr/bin/env bash
# The load check, run before each submission (not by the test command, for
# its time): every test of a build, as the test command runs them, several
# rounds in a row with one busy loop per core beside them, as on a machine
# that other work loads; it says how many tests failed in each round and
# which, and fails when any did. The goal: none.
#
# Usage: load-check.sh [--asan] [--rounds N]
#   the g++ build in build-test (--asan: the sanitizer build in build-asan),
#   both configured by the test command; 3 rounds unless told. The build is
#   brought up to date first, before the load starts. $QUORIX_JOBS caps the
#   jobs of the build and of the tests (default: one a core).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-test
rounds=3
while [ $# -gt 0 ]; do
  case $1 in
    --asan) build=$top/build-asan ;;
    --rounds)
      rounds=${2:?--rounds needs a number}
      shift
      ;;
    *)
      echo "usage: $0 [--asan] [--rounds N]" >&2
      exit 2
      ;;
  esac
  shift
done
[ -f "$build/CMakeCache.txt" ] || {
  echo "load-check: $build is not configured: run scripts/test.sh first" >&2
  exit 2
}
cmake --build "$build" -j "${QUORIX_JOBS:-$(nproc)}"

loops=()
stop_loops() {
  for pid in "${loops[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_loops EXIT
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  loops+=($!)
done

failures=0
failedNames=()
for round in $(seq "$rounds"); do
  log=$build/load-check-$round.log
  failedList=$build/Testing/Temporary/LastTestsFailed.log
  rm -f "$failedList"
  start=$SECONDS
  "$top/scripts/run-ctest.sh" "$build" >"$log" 2>&1 || true
  summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary: see $log")
  failed=()
  [ -f "$failedList" ] && mapfile -t failed < <(cut -d: -f2- "$failedList")
  echo "load-check: round $round of $rounds ($((SECONDS - start)) s): $summary"
  for name in "${failed[@]}"; do
    echo "load-check:   failed: $name (output in $log)"
  done
  failures=$((failures + ${#failed[@]}))
  failedNames+=("${failed[@]}")
done
echo "load-check: $failures failed in $rounds rounds of $build with $(nproc) busy loops beside them"
[ "$failures" -eq 0 ] || {
  printf '%s\n' "${failedNames[@]}" | sort | uniq -c | sed 's/^/load-check:   /'
  exit 1
}
