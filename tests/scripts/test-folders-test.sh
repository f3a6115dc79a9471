#!/usr/bin/env bash
# Every stage of the test command (test.sh) runs its programs in a folder of
# the run, whatever folder the command is started from: started in the
# user's home, the programs that leave their start-up trace in the folder
# they run in (as the live page's tests do) leave nothing there, and the
# home check passes. test.sh and leftovers.sh in a tree of their own, the
# builds, ctest, the install check and the test programs fakes that note
# the folder they run in.
# Usage: test-folders-test.sh SCRIPTS_DIR
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/a tree"
user="$work/user home"
mkdir -p "$tree/scripts" "$tree/build-test" "$tree/build-asan" "$tree/build-tsan/bin" "$work/bin" "$user"
cp "$1/test.sh" "$1/leftovers.sh" "$1/run-ctest.sh" "$tree/scripts/"
touch "$tree/build-test/CMakeCache.txt" "$tree/build-asan/CMakeCache.txt"
printf '#!/bin/sh\n' >"$tree/scripts/install-deps.sh"
chmod +x "$tree/scripts/install-deps.sh"
# Each fake notes its name and folder, and leaves a trace where it runs.
fake() {
  cat >"$1" <<'FAKE'
#!/bin/bash
printf '%s\t%s\n' "${0##*/}" "$PWD" >>"$FAKE_FOLDERS"
echo trace >quorix-trace.log
FAKE
  [ "${1##*/}" != tsan_planted_race ] || cat >>"$1" <<'FAKE'
[ "$1" = handed-over ] || { echo "ThreadSanitizer: data race"; exit 66; }
FAKE
  chmod +x "$1"
}
for program in cmake ctest; do fake "$work/bin/$program"; done
fake "$tree/scripts/check-install.sh"
for program in toolpages_tests livereadings_tests livereadings_calc_tests tsan_planted_race; do
  fake "$tree/build-tsan/bin/$program"
done

rc=0
(cd "$user" && env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u CCACHE_DIR \
  HOME="$user" PATH="$work/bin:$PATH" FAKE_FOLDERS="$work/folders" QUORIX_JOBS=1 \
  bash "$tree/scripts/test.sh") >"$work/out" 2>&1 || rc=$?

failures=0
fail() {
  echo "not ok: $*" >&2
  failures=$((failures + 1))
}
[ "$rc" -eq 0 ] || fail "the run failed, exit $rc: $(cat "$work/out")"
[ -z "$(ls -A "$user")" ] || fail "the run left in the folder it was started from: $(ls -A "$user")"
# One folder for every program, below the run's own temporary folder.
folders=$(cut -f2 "$work/folders" | sort -u)
[ "$(wc -l <<<"$folders")" -eq 1 ] && [[ $folders == "${TMPDIR:-/tmp}"/quorix-test.* ]] ||
  fail "the programs ran elsewhere than in one folder of the run: $(cat "$work/folders")"
for program in cmake ctest check-install.sh toolpages_tests livereadings_tests livereadings_calc_tests \
               tsan_planted_race; do
  grep -q "^$program"$'\t' "$work/folders" || fail "$program did not run: $(cat "$work/out")"
done
[ "$failures" -eq 0 ] || exit 1
echo "test: every stage runs its programs in a folder of the run"
