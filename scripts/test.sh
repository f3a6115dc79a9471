#!/usr/bin/env bash
# Installs what is missing, checks that every tracked source is formatted
# with the project's .clang-format, builds everything twice (g++, and clang
# with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz targets; both
# with warnings as errors) and runs every test of both builds headless, and
# checks the g++ build's install into a temporary prefix and a stage, and the
# install after the run command on a fresh copy of the tree; then builds the
# tests of the pages with a reader thread under ThreadSanitizer (warnings as
# errors too) and runs them (the live page's tests drive its reading session
# and its spreadsheet writer's thread against the fake office).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Every build treats every warning as an error.
cmake -S "$top" -B "$top/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIX_WERROR=ON
# The check lists the sources through git, so it needs a checkout.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  cmake --build "$top/build-test" --target format-check
fi
cmake --build "$top/build-test" -j "$jobs"
ctest --test-dir "$top/build-test" --output-on-failure --timeout 300 -j "$jobs"
"$top/scripts/check-install.sh" "$top/build-test"
"$top/scripts/check-install.sh" --run-command

CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORIX_SANITIZE=ON -DQUORIX_FUZZ=ON -DQUORIX_BENCH=OFF -DQUORIX_WERROR=ON
cmake --build "$top/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$top/build-asan" --output-on-failure --timeout 300 -j "$jobs"

CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORIX_TSAN=ON -DQUORIX_BENCH=OFF -DQUORIX_WERROR=ON
cmake --build "$top/build-tsan" -j "$jobs" --target toolpages_tests livereadings_tests
for tests in toolpages_tests livereadings_tests; do
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$top/tests/tsan.supp" \
    "$top/build-tsan/bin/$tests"
done
