#!/usr/bin/env bash
# run.sh's build takes the cap of $QUORIX_JOBS, and the build tool's own
# number without it: run.sh in a tree of its own (a path with a space) with
# a fake cmake on PATH, what it installs and starts stubbed.
# Usage: run-jobs-test.sh SCRIPTS_DIR
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/a tree"
mkdir -p "$tree/scripts" "$tree/build/bin" "$work/bin"
cp "$1/run.sh" "$tree/scripts/"
printf '#!/bin/sh\n' >"$tree/scripts/install-deps.sh"
printf '#!/bin/sh\n' >"$tree/build/bin/QuorixS"
cat >"$work/bin/cmake" <<'FAKE'
#!/bin/bash
[ "$1" != --build ] || echo "$*" >>"$FAKE_BUILDS"
FAKE
chmod +x "$tree/scripts/"*.sh "$tree/build/bin/QuorixS" "$work/bin/cmake"

failures=0
for jobs in 3 ""; do
  rm -f "$work/builds"
  env -u QUORIX_JOBS ${jobs:+QUORIX_JOBS=$jobs} PATH="$work/bin:$PATH" FAKE_BUILDS="$work/builds" \
    bash "$tree/scripts/run.sh"
  expected="--build $tree/build${jobs:+ -j $jobs}"
  if [ "$(cat "$work/builds")" != "$expected" ]; then
    echo "not ok: QUORIX_JOBS='$jobs': the build ran as 'cmake $(cat "$work/builds")', not 'cmake $expected'" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "run: the build takes QUORIX_JOBS, and its own default without it"
