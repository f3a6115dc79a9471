# shellcheck shell=bash
# Sourced by the test command: what its run leaves behind. A process of the
# run is one that carries the run's mark in its environment (every process
# the run starts inherits it); a file of the run is one in the temporary
# folders (/tmp, and $TMPDIR when it names another) that was not there when
# the run began.
#
#   leftovers_private_tmp "$0" "$@"  as root, where the system lets it: runs
#                                    the script again with a /tmp of its own,
#                                    so that what others make in /tmp meanwhile
#                                    is not taken for the run's
#   leftovers_begin                  marks the run and notes the temporary folders
#   leftovers_check                  names what is left and ends the processes;
#                                    false when anything was left

leftovers_private_tmp() {
  if [ -n "${QUORIX_PRIVATE_TMP:-}" ]; then
    mount -t tmpfs -o mode=1777 quorix-test-tmp /tmp
    # The shared socket folders of a system's /tmp.
    mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix
    return
  fi
  if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
    exec env QUORIX_PRIVATE_TMP=1 unshare --mount bash "$@"
  fi
  echo "leftovers: /tmp is shared with the rest of the system: what others make there meanwhile is named too"
}

leftovers_list() {
  local folders=(/tmp) folder
  [ -n "${TMPDIR:-}" ] && [ "$(readlink -f "$TMPDIR")" != /tmp ] && folders+=("$TMPDIR")
  for folder in "${folders[@]}"; do
    find "$folder" "$folder/.X11-unix" "$folder/.ICE-unix" -mindepth 1 -maxdepth 1 2>/dev/null || true
  done
}

leftovers_begin() {
  QUORIX_TEST_RUN="$$-$(date +%s%N)"
  export QUORIX_TEST_RUN
  # Qt keeps its runtime files in XDG_RUNTIME_DIR, else in a folder of /tmp
  # that stays: the run gets one of its own, as a session has, and removes
  # it with what the session's programs kept there.
  leftovers_runtime=""
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    leftovers_runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR=$leftovers_runtime
  fi
  leftovers_before=$(leftovers_list | sort)
}

# The processes that carry the run's mark, but this shell and its subshells.
leftovers_processes() {
  local environ pid
  for environ in $(grep -lzx "QUORIX_TEST_RUN=$QUORIX_TEST_RUN" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ] && continue
    # A zombie has ended; what is left of it goes with its parent.
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = Z ] && continue
    echo "$pid"
  done
}

leftovers_check() {
  local pids=() pid left=0
  # A process that ends as the run ends gets 30 s to go.
  local until=$((SECONDS + 30))
  while mapfile -t pids < <(leftovers_processes) && [ ${#pids[@]} -gt 0 ] && [ $SECONDS -lt $until ]; do
    sleep 0.2
  done
  for pid in "${pids[@]}"; do
    echo "leftovers: a process of the run is left: $(ps -o pid=,args= -p "$pid" || echo "$pid")" >&2
    kill -KILL "$pid" 2>/dev/null || true
    left=1
  done
  local file
  while IFS= read -r file; do
    echo "leftovers: a file of the run is left: $(ls -ld "$file" 2>/dev/null || echo "$file")" >&2
    left=1
  done < <(comm -13 <(echo "$leftovers_before") <(leftovers_list | sort) | grep .)
  if [ -n "$leftovers_runtime" ]; then
    rm -rf "$leftovers_runtime"
  fi
  [ "$left" -eq 0 ]
}
