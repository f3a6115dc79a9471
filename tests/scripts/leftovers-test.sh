#!/usr/bin/env bash
# The test command's home check (leftovers.sh) on a user's home of its own
# (a path with a space): the run's programs get a home of the run's own and
# write nothing into the user's; a name of the project's that is new there is
# named, also one the run wrote through a path of its own (as a program that
# asks the system for the home does), and so is a file the run adds to,
# changes in or removes from the programs' settings and data folders; what
# the builds keep there (ccache's cache), the run folders (the user's TMPDIR
# in the home, two runs at once) and what the user's session makes or
# changes meanwhile is not the run's.
# Usage: leftovers-test.sh SCRIPTS_DIR
set -euo pipefail
scripts=$1
work=$(mktemp -d)
session=""
trap '[ -z "$session" ] || kill "$session" 2>/dev/null || true; rm -rf "$work"' EXIT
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

# A fresh user's home in $user, with a session's XDG folders and settings,
# a documents folder of the name user-dirs.dirs gives, the user's TMPDIR, and
# the settings and the data folder of the programs, used before.
fresh_home() {
  user="$work/user home"
  rm -rf "$user"
  mkdir -p "$user/.cache/ccache/0" "$user/.local/share" "$user/.config/ccache" "$user/Dokumente/Quorix/data" \
    "$user/tmp" "$user/.config/Quorix"
  # shellcheck disable=SC2016 # the file holds $HOME itself
  echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumente"' >"$user/.config/user-dirs.dirs"
  echo "[Settings]" >"$user/.config/Quorix/Settings.ini"
  echo "data" >"$user/Dokumente/Quorix/data/old.dat"
  echo "[FileDialog]" >"$user/.config/QtProject.conf"
  echo "ls" >"$user/.bash_history"
  touch "$user/.gitconfig"
}

# A process of the user's session, not of the run: once told through the
# FIFO $work/session, it makes what a window manager and a desktop's
# settings make in a home when a session starts, and answers through the
# same FIFO when done.
start_session() {
  rm -f "$work/session"
  mkfifo "$work/session"
  (
    read -r _ <"$work/session"
    mkdir -p "$user/.cache/openbox" "$user/.cache/dconf" "$user/.config/dconf"
    echo log >"$user/.cache/openbox/openbox.log"
    echo user >"$user/.cache/dconf/user"
    echo settings >"$user/.config/dconf/user"
    echo errors >"$user/.xsession-errors"
    echo done >"$work/session"
  ) &
  session=$!
}

# Runs the commands in $1 (a shell's text) as a program of a run that begins
# in the user's home, its TMPDIR there, and checks what is left; its messages
# in $work/out, its status in rc. SESSION_MEANWHILE in the commands lets the
# session make its names and waits until it did.
run() {
  rc=0
  (
    export HOME=$user XDG_CONFIG_HOME=$user/.config XDG_CACHE_HOME=$user/.cache TMPDIR=$user/tmp
    unset CCACHE_DIR CCACHE_CONFIGPATH GIT_CONFIG_GLOBAL
    # shellcheck source=../../scripts/leftovers.sh
    source "$scripts/leftovers.sh"
    leftovers_begin
    LEFTOVERS=$scripts/leftovers.sh USER_HOME=$user \
      SESSION_MEANWHILE="echo go >\"$work/session\" && read -r _ <\"$work/session\"" bash -c "$1"
    leftovers_check
  ) >"$work/out" 2>&1 || rc=$?
}

# What the run's programs find, and what they write into the run's home.
fresh_home
run 'set -e
  for folder in "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"; do
    case $folder in "${TMPDIR%/tmp}/"*) ;; *) echo "not in the run'"'"'s folder: $folder" ;; esac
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
  # A second run at once writes into its own home; the folder of a third,
  # begun meanwhile, stays.
  HOME=$USER_HOME XDG_CONFIG_HOME=$USER_HOME/.config XDG_CACHE_HOME=$USER_HOME/.cache TMPDIR=$USER_HOME/tmp \
    bash -c "source \"\$LEFTOVERS\"
    leftovers_begin; echo state >\"\$XDG_CONFIG_HOME/QtProject.conf\"; leftovers_check"
  mkdir -p "$USER_HOME/tmp/quorix-test.AbC123/tmp"'
[ "$rc" -eq 0 ] && [ ! -s "$work/out" ] || fail "a run that keeps to its home: exit $rc: $(cat "$work/out")"

# The user's session makes names of its own meanwhile; the run writes nothing.
fresh_home
start_session
run 'eval "$SESSION_MEANWHILE"'
[ -s "$user/.cache/dconf/user" ] || fail "the session made nothing"
[ "$rc" -eq 0 ] && [ ! -s "$work/out" ] || fail "a run beside a session: exit $rc: $(cat "$work/out")"

# What the run writes into the user's home while the session makes its own
# names: the run's named, the session's not.
cases=(
  "trace in the home it ran in|echo x >\"\$USER_HOME/quorix-trace.log\"|quorix-trace.log"
  "settings rewritten|echo x >>\"\$USER_HOME/.config/Quorix/Settings.ini\"|.config/Quorix/Settings.ini"
  "settings added|echo x >\"\$USER_HOME/.config/Quorix/Other.ini\"|.config/Quorix/Other.ini"
  "data file in the documents' data folder|echo x >\"\$USER_HOME/Dokumente/Quorix/data/new.dat\"|Dokumente/Quorix/data/new.dat"
  "data file removed|rm \"\$USER_HOME/Dokumente/Quorix/data/old.dat\"|Dokumente/Quorix/data/old.dat"
  "data folder in a documents folder of another name|mkdir -p \"\$USER_HOME/Documents/Quorix/data\"|Documents/Quorix"
  "a test's temporary folder|mkdir \"\$USER_HOME/.cache/quorix-transfer-x1Y2z3\"|.cache/quorix-transfer-x1Y2z3"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r label write path <<<"$entry"
  fresh_home
  start_session
  run "eval \"\$SESSION_MEANWHILE\"; $write"
  [ "$rc" -ne 0 ] || fail "$label: the check passed"
  grep -qF "user's home: $user/$path" "$work/out" || fail "$label: $path is not named: $(cat "$work/out")"
  [ "$(grep -c "user's home" "$work/out")" -eq 1 ] || fail "$label: more is named: $(cat "$work/out")"
done

[ "$failures" -eq 0 ] || exit 1
echo "leftovers: the run keeps to its own home, what it writes into the user's is named, the session's is not"
