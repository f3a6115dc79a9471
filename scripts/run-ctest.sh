#!/usr/bin/env bash
# Runs every test of a build as the test command does: headless, each with
# the time limit of the test command, $QUORIX_JOBS at a time (default: one a
# core), and in a sanitizer build (QUORIX_SANITIZE) with leak checks on and
# the first report ending the test. Usage: run-ctest.sh BUILD_DIR [CTEST_ARGS...]
set -euo pipefail
build=$1
shift
jobs=${QUORIX_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
if grep -q '^QUORIX_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
exec ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$jobs" "$@"
