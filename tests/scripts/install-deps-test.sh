#!/usr/bin/env bash
# install-deps.sh against a package database of its own: dpkg-query, id,
# apt-get and sudo are fakes on PATH. One package takes each state dpkg
# knows while all others are installed; each state is tried as root, as a
# user with sudo and as a user without it.
# Usage: install-deps-test.sh SCRIPTS_DIR
set -euo pipefail
script=$1/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package=desktop-file-utils

# The fakes. dpkg-query prints the states in $work/states for the package
# (one line each, as a package of several architectures has), "install ok
# installed" for any other; apt-get notes each call, as whom and with which
# frontend, and fails its update while $work/update-fails exists.
mkdir "$work/bin" "$work/sudo"
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/bash
# Both forms: -f='${Package} ${Status}\n' for the packages given, -f='${Status}' for one.
case $1/$2 in
  '-W/-f=${Package} ${Status}\n') named=1 ;;
  '-W/-f=${Status}'*) named="" ;;
  *) echo "dpkg-query: not faked: $*" >&2 && exit 2 ;;
esac
shift 2
rc=0
for name; do
  if [ "$name" != "$FAKE_PACKAGE" ]; then
    echo "${named:+$name }install ok installed"
  elif [ -s "$FAKE_WORK/states" ]; then
    sed "s/^/${named:+$name }/" "$FAKE_WORK/states"
  else
    echo "dpkg-query: no packages found matching $name" >&2
    rc=1
  fi
done
exit $rc
FAKE
cat >"$work/bin/id" <<'FAKE'
#!/bin/sh
echo "$FAKE_UID"
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "uid=$FAKE_UID frontend=${DEBIAN_FRONTEND:-} apt-get $*" >>"$FAKE_WORK/calls"
case " $* " in
  *" update "*) [ ! -e "$FAKE_WORK/update-fails" ] || exit 100 ;;
esac
FAKE
# As sudo does, it starts the command as root in an environment of its own
# and takes VAR=value before the command.
cat >"$work/sudo/sudo" <<'FAKE'
#!/bin/sh
exec env -i PATH="$PATH" FAKE_UID=0 FAKE_WORK="$FAKE_WORK" "$@"
FAKE
chmod +x "$work/bin/"* "$work/sudo/sudo"
for tool in env grep sed; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done

failures=0
fail() {
  echo "not ok: $*" >&2
  failures=$((failures + 1))
}

# Runs the script as uid $1 with sudo on PATH or not ($2: sudo, none), the
# package in the states that follow; its output in $work/out, its calls
# of apt-get in $work/calls, its exit status in rc.
run() {
  local uid=$1 sudo=$2 path=$work/bin
  shift 2
  [ "$sudo" = none ] || path+=:$work/sudo
  printf '%s\n' "$@" | grep . >"$work/states" || true
  rm -f "$work/calls"
  touch "$work/calls"
  rc=0
  env -i PATH="$path" FAKE_UID="$uid" FAKE_WORK="$work" FAKE_PACKAGE="$package" \
    "$BASH" "$script" >"$work/out" 2>&1 || rc=$?
}

installs_it() {
  local label=$1 wait=" -o DPkg::Lock::Timeout="
  [ "$rc" -eq 0 ] || fail "$label: exit $rc: $(cat "$work/out")"
  grep -q "^uid=0 frontend=.* apt-get${wait}[0-9]* update$" "$work/calls" ||
    fail "$label: no apt-get update as root that waits for the lock: $(cat "$work/calls")"
  grep -q "^uid=0 frontend=noninteractive apt-get${wait}[0-9]* install -y --no-install-recommends $package$" \
    "$work/calls" || fail "$label: no apt-get install of $package alone as root: $(cat "$work/calls")"
  grep -q "$package" "$work/out" || fail "$label: the package to install is not named: $(cat "$work/out")"
}

installed_states=("install ok installed" "install ok triggers-pending" "install ok triggers-awaited"
                  "hold ok installed" "deinstall ok installed")
missing_states=("install ok half-configured" "install ok unpacked" "install ok half-installed"
                "deinstall ok config-files" "unknown ok not-installed" "install reinstreq half-installed")
for state in "${installed_states[@]}"; do
  for who in "0 none" "1000 sudo" "1000 none"; do
    # shellcheck disable=SC2086
    run $who "$state"
    [ "$rc" -eq 0 ] && [ ! -s "$work/calls" ] || fail "'$state' as uid/sudo $who: exit $rc, apt-get: $(cat "$work/calls") $(cat "$work/out")"
  done
done
# A package of two architectures is installed when one of them is.
run 1000 none "deinstall ok config-files" "install ok installed"
[ "$rc" -eq 0 ] && [ ! -s "$work/calls" ] || fail "one architecture installed: exit $rc: $(cat "$work/out")"

# "": a package dpkg does not know.
for state in "${missing_states[@]}" ""; do
  run 0 none "$state"
  installs_it "'$state' as root"
  run 1000 sudo "$state"
  installs_it "'$state' as a user with sudo"
  run 1000 none "$state"
  [ "$rc" -ne 0 ] && [ ! -s "$work/calls" ] || fail "'$state' without root or sudo: exit $rc, apt-get: $(cat "$work/calls")"
  grep -q "apt-get install --no-install-recommends $package$" "$work/out" ||
    fail "'$state' without root or sudo: the command that installs $package is not given: $(cat "$work/out")"
done

# Lists that cannot be updated now (another apt run holds their lock): the
# install goes on from the lists at hand.
touch "$work/update-fails"
run 0 none ""
installs_it "update failing"
rm "$work/update-fails"

[ "$failures" -eq 0 ] || exit 1
echo "install-deps: every state as root, with sudo and without it"
