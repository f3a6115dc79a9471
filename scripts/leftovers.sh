# shellcheck shell=bash
# Sourced by the test command: what its run leaves behind. The run gets a
# temporary folder of its own, its TMPDIR, which the builds, the tests and
# every program they start make their temporary files in, a home of its own
# beside it, and a mark in its environment, which every process it starts
# inherits. A file of the run is one left in that folder, a process of the
# run one that carries the mark; what other programs make in /tmp meanwhile
# is not the run's. Not seen here: the sockets that the office and the X
# server keep in /tmp whatever TMPDIR says (the tests that start an office
# check its pipe's file; the X server removes its own as it ends).
#
#   leftovers_begin   marks the run, gives it its temporary folder, its home
#                     (and a runtime folder when the session has none) and a
#                     folder for its programs to run in (leftovers_work)
#   leftovers_check   names what is left, also in the user's home, ends the
#                     processes and removes the folders; false when anything
#                     was left

leftovers_begin() {
  QUORIX_TEST_RUN="$$-$(date +%s%N)"
  export QUORIX_TEST_RUN
  leftovers_folder=$(mktemp -d -t quorix-test.XXXXXX)
  leftovers_tmp=$leftovers_folder/tmp
  mkdir "$leftovers_tmp"
  export TMPDIR=$leftovers_tmp
  leftovers_work=$leftovers_folder/work
  mkdir "$leftovers_work"
  # Qt keeps its runtime files in XDG_RUNTIME_DIR, else in a folder of /tmp
  # that stays: the run gets one of its own, as a session has, and removes
  # it with what the session's programs kept there.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 700 "$leftovers_folder/runtime"
    export XDG_RUNTIME_DIR=$leftovers_folder/runtime
  fi
  leftovers_home
}

# The run's home: HOME and the XDG folders of settings, caches, data and
# state, where every program of the run keeps what it would keep in the
# user's home (Qt's file dialog, the window manager's log, the office's
# profile). The user's home is seen as the run starts and checked at its
# end. What the builds take from there goes on: git's settings, and
# ccache's cache with its settings (its size limit above all, which its
# clean-up keeps to) where ccache finds them now, as its own variables.
leftovers_home() {
  leftovers_user_home=${HOME:-}
  if [ -n "$leftovers_user_home" ]; then
    local config
    if [ -z "${GIT_CONFIG_GLOBAL:-}" ]; then
      for config in "$HOME/.gitconfig" "${XDG_CONFIG_HOME:-$HOME/.config}/git/config"; do
        [ -f "$config" ] && export GIT_CONFIG_GLOBAL=$config && break
      done
    fi
    if [ -z "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null; then
      config=${XDG_CONFIG_HOME:-$HOME/.config}/ccache/ccache.conf
      [ ! -d "$HOME/.ccache" ] || config=$HOME/.ccache/ccache.conf
      export CCACHE_CONFIGPATH=${CCACHE_CONFIGPATH:-$config}
      if CCACHE_DIR=$(ccache -k cache_dir); then export CCACHE_DIR; else unset CCACHE_DIR; fi
    fi
    leftovers_user_settings=${XDG_CONFIG_HOME:-$HOME/.config}/Quorix
    leftovers_user_documents=$(leftovers_documents_folder)
    leftovers_home_listing >"$leftovers_folder/home-before"
  fi
  local home=$leftovers_folder/home
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
    XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
}

# The user's home as the check sees it: the names of the project's in it
# ("quorix" in any case: its tests' temporary folders, a data folder Quorix
# in a documents folder of any name), three levels deep; and whatever lies in
# its programs' own folders, the settings folder Quorix in the user's
# XDG_CONFIG_HOME (else .config) and the data
# folder Quorix in the user's documents folder, and their start-up traces
# quorix-trace.log (in the folder they start in: the home, from the desktop's
# menu), files with their size and time of change, so that a file the run
# adds to a folder that was there or rewrites is told as well. ccache's cache
# and the test command's own folders (where TMPDIR lies in the home: this
# run's, another's at once) left out. Only those, as only those tell the
# run's: its programs, given a home of their own, make nothing in the user's,
# and one that finds the user's home all the same makes there what it makes
# in any home; what the other programs of the run make (a window manager's
# cache, the desktop's settings) the user's session makes as well, and whose
# it is nothing tells. Names only elsewhere: what the user's session changes
# in files of its own meanwhile (a clone of the project among them) is not
# the run's. Paths below the home relative to it; sorted, each entry ended by
# a NUL, a file's size and time after its path and a tab.
leftovers_home_listing() {
  local home=${leftovers_user_home%/} entry
  {
    find -H "$home" -mindepth 1 -maxdepth 3 \( -path "${CCACHE_DIR:-/}" -o -name 'quorix-test.*' \) \
      -prune -o -iname '*quorix*' -printf '%P\0' || true
    # A folder that is not there lists nothing.
    find -H "$leftovers_user_settings" "$leftovers_user_documents/Quorix" -mindepth 1 \
      \( -type f -printf '%p\t%s %T@\0' -o -printf '%p\0' \) || true
    find -H "$home" -mindepth 1 -maxdepth 2 -name quorix-trace.log -type f -printf '%p\t%s %T@\0' || true
  } 2>/dev/null | while IFS= read -r -d '' entry; do
    [[ $entry == "$home/"* ]] && entry=${entry#"$home/"}
    printf '%s\0' "$entry"
  done | sort -z -u
}

# The user's documents folder, as its programs find it: XDG_DOCUMENTS_DIR,
# else the one user-dirs.dirs names (its value in double quotes, $HOME for
# the home), else Documents in the home.
leftovers_documents_folder() {
  local home=$leftovers_user_home line folder=${XDG_DOCUMENTS_DIR:-}
  if [ -z "$folder" ]; then
    line=$(grep -s '^XDG_DOCUMENTS_DIR=' "${XDG_CONFIG_HOME:-$home/.config}/user-dirs.dirs" | tail -n 1) || true
    folder=${line#XDG_DOCUMENTS_DIR=\"}
    folder=${folder%\"}
    # shellcheck disable=SC2016 # the file holds $HOME itself
    [[ $folder == '$HOME'* ]] && folder=$home${folder#'$HOME'}
    [[ $folder == /* ]] || folder=$home/Documents
  fi
  printf '%s' "$folder"
}

# True while process $1 runs and carries the run's mark: a zombie has ended
# (what is left of it goes with its parent), and a number reused by another
# program no longer carries the mark.
leftovers_marked() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ] && grep -qzx "QUORIX_TEST_RUN=$QUORIX_TEST_RUN" "/proc/$1/environ" 2>/dev/null
}

# The processes that carry the run's mark, into leftovers_pids: all but this
# shell and the shells it runs in, up to the test command's own.
leftovers_processes() {
  local own=" $$ " shell=$BASHPID parent key value listed environ pid
  while [ "$shell" != "$$" ] && [ "$shell" -gt 1 ]; do
    own+="$shell "
    parent=1
    while read -r key value; do
      [ "$key" = PPid: ] && parent=$value && break
    done 2>/dev/null <"/proc/$shell/status"
    shell=$parent
  done
  # The grep carries the mark too; it has ended once its list is in.
  listed=$(grep -lzx "QUORIX_TEST_RUN=$QUORIX_TEST_RUN" /proc/[0-9]*/environ 2>/dev/null) || true
  leftovers_pids=()
  for environ in $listed; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $own == *" $pid "* ]] && continue
    leftovers_marked "$pid" && leftovers_pids+=("$pid")
  done
}

leftovers_check() {
  local pid left=0
  # A process that ends as the run ends gets 30 s to go.
  local until=$((SECONDS + 30))
  leftovers_processes
  while [ ${#leftovers_pids[@]} -gt 0 ] && [ $SECONDS -lt $until ]; do
    sleep 0.2
    leftovers_processes
  done
  for pid in "${leftovers_pids[@]}"; do
    leftovers_marked "$pid" || continue
    echo "leftovers: a process of the run is left: $(ps -o pid=,args= -p "$pid" || echo "$pid")" >&2
    kill -KILL "$pid" 2>/dev/null || true
    left=1
  done
  local file
  while IFS= read -r -d '' file; do
    echo "leftovers: a file of the run is left: $(ls -ld "$file" 2>/dev/null || echo "$file")" >&2
    left=1
  done < <(find "$leftovers_tmp" -mindepth 1 -maxdepth 1 -print0)
  leftovers_check_home || left=1
  rm -rf "$leftovers_folder"
  [ "$left" -eq 0 ]
}

# False, naming each once, when the user's home holds an entry it did not
# hold as the run began (a file that changed among them), or lost one.
leftovers_check_home() {
  [ -n "$leftovers_user_home" ] || return 0
  local entry path left=0 after="$leftovers_folder/home-after"
  local -A present=() named=()
  leftovers_home_listing >"$after"
  while IFS= read -r -d '' entry; do present[${entry%$'\t'*}]=1; done <"$after"
  while IFS= read -r -d '' entry; do
    path=${entry%$'\t'*}
    [ -z "${named[$path]:-}" ] || continue
    named[$path]=1
    if [ -n "${present[$path]:-}" ]; then
      [[ $path == /* ]] || path=$leftovers_user_home/$path
      echo "leftovers: the run wrote into the user's home: $path" >&2
    else
      [[ $path == /* ]] || path=$leftovers_user_home/$path
      echo "leftovers: the run removed from the user's home: $path" >&2
    fi
    left=1
  done < <(comm -z -13 "$leftovers_folder/home-before" "$after"; comm -z -23 "$leftovers_folder/home-before" "$after")
  [ "$left" -eq 0 ]
}
