#!/usr/bin/env bash
# Installs what is missing, checks that every tracked source is formatted
# with the project's .clang-format, builds everything twice (g++, and clang
# with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz targets; both
# with warnings as errors) and runs every test of both builds headless, and
# checks the g++ build's install into a temporary prefix and a stage, and the
# install after the run command on a fresh copy of the tree; then builds the
# tests of the pages with a reader thread under ThreadSanitizer (warnings as
# errors too) and runs them (the live page's tests drive its reading session
# and its spreadsheet writer's thread against the fake office and against
# LibreOffice Calc), with races planted where the window's thread reads,
# which the sanitizer must report.
# Every stage runs in a folder of the run's own. Last (also after a failure)
# it checks that the run left no process, no file in its own temporary folder
# and no name of the project's in the user's home (leftovers.sh). $QUORIX_JOBS caps the jobs
# of every build and of the tests (default: one a core), the run command's
# build in the install check too.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=leftovers.sh
source "$top/scripts/leftovers.sh"
"$top/scripts/install-deps.sh"
leftovers_begin
trap 'status=$?; leftovers_check || status=1; exit $status' EXIT
# Every stage runs its programs in a folder of the run: what a program leaves
# in the folder it runs in (the live page's tests, their start-up trace)
# stays out of the folder the command was started from, the home perhaps.
cd "$leftovers_work"
export QUORIX_JOBS=${QUORIX_JOBS:-$(nproc)}
jobs=$QUORIX_JOBS
export QT_QPA_PLATFORM=offscreen

# Every build treats every warning as an error.
cmake -S "$top" -B "$top/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIX_WERROR=ON
# The check lists the sources through git, so it needs a checkout.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  cmake --build "$top/build-test" -j "$jobs" --target format-check
fi
cmake --build "$top/build-test" -j "$jobs"
"$top/scripts/run-ctest.sh" "$top/build-test"
"$top/scripts/check-install.sh" "$top/build-test"
"$top/scripts/check-install.sh" --run-command

CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORIX_SANITIZE=ON -DQUORIX_FUZZ=ON -DQUORIX_BENCH=OFF -DQUORIX_WERROR=ON
cmake --build "$top/build-asan" -j "$jobs"
"$top/scripts/run-ctest.sh" "$top/build-asan"

CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORIX_TSAN=ON -DQUORIX_BENCH=OFF -DQUORIX_WERROR=ON
cmake --build "$top/build-tsan" -j "$jobs" --target toolpages_tests livereadings_tests livereadings_calc_tests tsan_planted_race
# Qt is not built with the sanitizer: what Qt's own code reads and writes is
# not seen (ignore_noninstrumented_modules; its thread pool would race with
# the window's thread in every paint, on a futex the sanitizer cannot see),
# what the project's code does on every thread is. tsan.supp lists what is
# left to suppress (its path quoted: the options end at a space).
tsan_options="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1"
tsan_options+=" suppressions='$top/tests/tsan.supp'"
for tests in toolpages_tests livereadings_tests livereadings_calc_tests; do
  TSAN_OPTIONS=$tsan_options "$top/build-tsan/bin/$tests"
done
# The gate can fail: a race planted on the window's thread is reported, and a
# hand-over to it is not.
planted=$top/build-tsan/planted-race.log
for race in timer-slot after-post; do
  if TSAN_OPTIONS=$tsan_options "$top/build-tsan/bin/tsan_planted_race" "$race" >"$planted" 2>&1 ||
    ! grep -q "ThreadSanitizer: data race" "$planted"; then
    cat "$planted"
    echo "test: the thread sanitizer did not report the race planted in $race" >&2
    exit 1
  fi
done
TSAN_OPTIONS=$tsan_options "$top/build-tsan/bin/tsan_planted_race" handed-over
