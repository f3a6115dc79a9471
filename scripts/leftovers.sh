# shellcheck shell=bash
# Sourced by the test command: what its run leaves behind. The run gets a
# temporary folder of its own, its TMPDIR, which the builds, the tests and
# every program they start make their temporary files in, and a mark in its
# environment, which every process it starts inherits. A file of the run is
# one left in that folder, a process of the run one that carries the mark;
# what other programs make in /tmp meanwhile is not the run's. Not seen
# here: the sockets that the office and the X server keep in /tmp whatever
# TMPDIR says (the tests that start an office check its pipe's file; the X
# server removes its own as it ends).
#
#   leftovers_begin   marks the run, gives it its temporary folder (and a
#                     runtime folder when the session has none)
#   leftovers_check   names what is left, ends the processes and removes the
#                     folders; false when anything was left

leftovers_begin() {
  QUORIX_TEST_RUN="$$-$(date +%s%N)"
  export QUORIX_TEST_RUN
  leftovers_folder=$(mktemp -d -t quorix-test.XXXXXX)
  leftovers_tmp=$leftovers_folder/tmp
  mkdir "$leftovers_tmp"
  export TMPDIR=$leftovers_tmp
  # Qt keeps its runtime files in XDG_RUNTIME_DIR, else in a folder of /tmp
  # that stays: the run gets one of its own, as a session has, and removes
  # it with what the session's programs kept there.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 700 "$leftovers_folder/runtime"
    export XDG_RUNTIME_DIR=$leftovers_folder/runtime
  fi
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
  rm -rf "$leftovers_folder"
  [ "$left" -eq 0 ]
}
