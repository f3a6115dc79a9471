#!/usr/bin/env bash
# The test command's home check (leftovers.sh) on a user's home of its own
# (a path with a space): the run's programs get a home of the run's own and
# write nothing into the user's; what is new there is named, also what the
# run wrote through a path of its own (as a program that asks the system for
# the home does); what the builds keep there (ccache's cache) and what the
# user's session changes in its own files meanwhile is not the run's.
# Usage: leftovers-test.sh SCRIPTS_DIR
set -euo pipefail
scripts=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A ccache that finds its cache in the user's home.
mkdir "$work/bin"
cat >"$work/bin/ccache" <<'FAKE'
#!/bin/bash
[ "$*" = "-k cache_dir" ] && echo "${XDG_CACHE_HOME:-$HOME/.cache}/ccache"
FAKE
chmod +x "$work/bin/ccache"
export PATH="$work/bin:$PATH"

failures=0
fail() {
  echo "not ok: $*" >&2
  failures=$((failures + 1))
}

# A fresh user's home in $user, with a session's XDG folders and settings.
fresh_home() {
  user="$work/user home"
  rm -rf "$user"
  mkdir -p "$user/.cache/openbox" "$user/.cache/ccache/0" "$user/.local/share" "$user/.config/ccache"
  echo "[FileDialog]" >"$user/.config/QtProject.conf"
  echo "ls" >"$user/.bash_history"
  touch "$user/.gitconfig"
}

# Runs the commands in $1 (a shell's text) as a program of a run that begins
# in the user's home and checks what is left; its messages in $work/out,
# its status in rc.
run() {
  rc=0
  (
    export HOME=$user XDG_CONFIG_HOME=$user/.config XDG_CACHE_HOME=$user/.cache
    unset CCACHE_DIR CCACHE_CONFIGPATH GIT_CONFIG_GLOBAL
    # shellcheck source=../../scripts/leftovers.sh
    source "$scripts/leftovers.sh"
    leftovers_begin
    LEFTOVERS=$scripts/leftovers.sh USER_HOME=$user bash -c "$1"
    leftovers_check
  ) >"$work/out" 2>&1 || rc=$?
}

# What the run's programs find, and what they write into the run's home.
fresh_home
run 'set -e
  for folder in "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"; do
    case $folder in "$USER_HOME"*) echo "in the user home: $folder" ;; esac
    [ -d "$folder" ] || echo "no folder: $folder"
  done
  [ "$CCACHE_DIR" = "$USER_HOME/.cache/ccache" ] || echo "ccache cache: $CCACHE_DIR"
  [ "$CCACHE_CONFIGPATH" = "$USER_HOME/.config/ccache/ccache.conf" ] || echo "ccache settings: $CCACHE_CONFIGPATH"
  [ "$GIT_CONFIG_GLOBAL" = "$USER_HOME/.gitconfig" ] || echo "git settings: $GIT_CONFIG_GLOBAL"
  echo state >>"$XDG_CONFIG_HOME/QtProject.conf"
  mkdir -p "$XDG_CACHE_HOME/openbox" && echo log >"$XDG_CACHE_HOME/openbox/openbox.log"
  echo object >"$CCACHE_DIR/0/object"
  # The session of the user meanwhile, in files of its own.
  echo "ls -l" >>"$USER_HOME/.bash_history"
  echo "[FileDialog] state" >"$USER_HOME/.config/QtProject.conf"
  # A second run at once writes into its own home.
  HOME=$USER_HOME XDG_CONFIG_HOME=$USER_HOME/.config XDG_CACHE_HOME=$USER_HOME/.cache bash -c "source \"\$LEFTOVERS\"
    leftovers_begin; echo state >\"\$XDG_CONFIG_HOME/QtProject.conf\"; leftovers_check"'
[ "$rc" -eq 0 ] && [ ! -s "$work/out" ] || fail "a run that keeps to its home: exit $rc: $(cat "$work/out")"

# What the run writes into the user's home, each named.
cases=(
  "new folder at the top|mkdir \"\$USER_HOME/.dbus\"|.dbus"
  "new file in the settings|echo x >\"\$USER_HOME/.config/Trolltech.conf\"|.config/Trolltech.conf"
  "new cache file|echo log >\"\$USER_HOME/.cache/openbox/openbox.log\"|.cache/openbox/openbox.log"
  "new data folder|mkdir \"\$USER_HOME/.local/share/office\"|.local/share/office"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r label write path <<<"$entry"
  fresh_home
  run "$write"
  [ "$rc" -ne 0 ] || fail "$label: the check passed"
  grep -qF "user's home: $user/$path" "$work/out" || fail "$label: $path is not named: $(cat "$work/out")"
done
# An empty ~/.config made where there was none.
fresh_home
rm -rf "$user/.config"
run 'mkdir -m 700 "$USER_HOME/.config"'
grep -qF "wrote into the user's home: $user/.config" "$work/out" || fail "a new ~/.config is not named: $(cat "$work/out")"

[ "$failures" -eq 0 ] || exit 1
echo "leftovers: the run keeps to its own home, and what it writes into the user's is named"
