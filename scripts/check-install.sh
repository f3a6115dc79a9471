#!/usr/bin/env bash
# Checks the install as README.md "Install and run" gives it.
#   check-install.sh BUILD_DIR      the install of that build
#   check-install.sh --run-command  a copy of the tree as a new user has it:
#                                   the run command (started offscreen, closed
#                                   once its window is up; started again, it
#                                   builds nothing), then its install
# Each install goes into a temporary prefix (cmake --install BUILD --prefix P)
# and into a stage (DESTDIR=S cmake --install BUILD). Checked: every path of
# the README's table, install_manifest.txt listing every file and link put
# into the prefix, the stage holding the same tree under the build's own
# prefix and nothing beside it, the library's soname, a small C caller built
# and linked through pkg-config, the installed QuorixS started (offscreen)
# through its link in bin/ from a folder without settings and finding its
# settings beside itself, and the desktop entry accepted by
# desktop-file-validate, naming a square icon of the theme, and started as a
# desktop starts it (GLib's launcher parses its Exec) from an install whose
# prefix holds every character the entry's rules quote, and from one whose
# prefix holds "=": QuorixS runs in the home folder and finds its settings
# beside itself.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
program=""
# What start_until_window started runs in a process group of its own, so
# that a build still running goes with it.
stop_started() {
  if [ -n "$program" ]; then
    kill -- -"$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    program=""
  fi
}
cleanup() {
  stop_started
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

# Starts a command in folder in the background as the user's session would
# (HOME in the temporary folder, none of the caller's XDG folders of
# settings, caches, data and state, nor preloads, offscreen) and waits until
# its start-up trace says the window comes, while the command runs, or what
# it started (a launcher ends once it started the program; the program stays
# in the process group the command began) and for at most limit seconds.
start_until_window() {
  local trace=$1 limit=$2 folder=$3
  shift 3
  mkdir -p "$work/home"
  (cd "$folder" && exec setsid env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    -u XDG_DOCUMENTS_DIR -u LD_PRELOAD HOME="$work/home" QT_QPA_PLATFORM=offscreen "$@" >"$work/started.log" 2>&1 \
    </dev/null) &
  program=$!
  local waited=0
  until grep -q "Before launching app dialog" "$trace" 2>/dev/null; do
    kill -0 "$program" 2>/dev/null || kill -0 -- -"$program" 2>/dev/null ||
      fail "$* ended before its window came: $(tail -20 "$work/started.log")"
    [ "$waited" -lt $((limit * 10)) ] || fail "no window of $* after $limit s: $(tail -20 "$work/started.log")"
    sleep 0.1
    waited=$((waited + 1))
  done
}

# Files and links below a folder, by their paths relative to it.
tree_of() { (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort); }

check_install() {
  local build=$1
  local prefix="$work/prefix" stage="$work/stage"
  rm -rf "$prefix" "$stage" "$work/home"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install $build failed: $(tail -20 "$work/install.log")"
  diff <(sed "s|^$prefix/||" "$build/install_manifest.txt" | sort) <(tree_of "$prefix") >&2 ||
    fail "install_manifest.txt does not list what the install put into the prefix (<: listed only, >: installed only)"

  # The stage, under the prefix the build was configured with.
  local own
  own=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
  DESTDIR="$stage" cmake --install "$build" >"$work/install.log" 2>&1 ||
    fail "DESTDIR=$stage cmake --install $build failed: $(tail -20 "$work/install.log")"
  [ -z "$(find "$stage" \( -type f -o -type l \) ! -path "$stage$own/*")" ] ||
    fail "the stage holds files outside $stage$own: $(find "$stage" -type f ! -path "$stage$own/*")"
  diff <(tree_of "$prefix") <(tree_of "$stage$own") >&2 ||
    fail "the stage differs from the prefix (<: prefix only, >: stage only)"
  local path
  while read -r path; do
    if [ -L "$prefix/$path" ]; then
      [ "$(readlink "$prefix/$path")" = "$(readlink "$stage$own/$path")" ] || fail "the link $path differs in the stage"
    elif [ "$path" = share/applications/quorixs.desktop ]; then
      # The entry names the program by its path below the prefix.
      cmp -s <(sed "s|$prefix|$own|g" "$prefix/$path") "$stage$own/$path" || fail "$path differs in the stage"
    else
      cmp -s "$prefix/$path" "$stage$own/$path" || fail "$path differs in the stage"
    fi
  done < <(tree_of "$prefix")

  local libdir folder="$prefix/lib/quorix"
  libdir=$(sed -n 's/^libdir=${prefix}\///p' "$build/commlib/varnlink.pc")
  for path in "$folder/QuorixS" "$folder/Zentas_DL_File_Converter" "$folder/AppConfig.ini" \
              "$folder/Language.ini" "$folder/QuorixLogo.bmp" "$prefix/bin/QuorixS" \
              "$prefix/bin/Zentas_DL_File_Converter" "$prefix/$libdir/libVarnlink.so" \
              "$prefix/$libdir/libVarnlink.so.1" "$prefix/include/Varnlink.h" \
              "$prefix/$libdir/pkgconfig/varnlink.pc" "$prefix/lib/udev/rules.d/70-quorix-gauge.rules" \
              "$prefix/share/applications/quorixs.desktop" \
              "$prefix/share/icons/hicolor/scalable/apps/quorixs.svg"; do
    [ -e "$path" ] || fail "$path is missing"
  done
  local name
  for name in QuorixS Zentas_DL_File_Converter; do
    [ -L "$prefix/bin/$name" ] && [ "$(readlink -f "$prefix/bin/$name")" = "$(readlink -f "$folder/$name")" ] ||
      fail "bin/$name is no link to $folder/$name"
  done
  [ "$(readlink "$prefix/$libdir/libVarnlink.so")" = libVarnlink.so.1 ] ||
    fail "lib/libVarnlink.so is no link to libVarnlink.so.1"
  readelf -d "$prefix/$libdir/libVarnlink.so.1" | grep -q 'Library soname: \[libVarnlink.so.1\]' ||
    fail "libVarnlink.so.1 does not carry the soname libVarnlink.so.1"

  # Another program finds the library through pkg-config and records its soname.
  cat >"$work/caller.c" <<'C'
#include <Varnlink.h>
#include <stdio.h>

int main(void) {
    VarnlinkFreeMem(NULL);
    printf("%d\n", CloseUSB());
    return 0;
}
C
  # shellcheck disable=SC2046
  PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" cc -Wall -Werror -o "$work/caller" "$work/caller.c" \
    $(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs varnlink)
  readelf -d "$work/caller" | grep -q 'Shared library: \[libVarnlink.so.1\]' ||
    fail "the C caller does not need libVarnlink.so.1"
  LD_LIBRARY_PATH="$prefix/$libdir" "$work/caller" >/dev/null || fail "the C caller did not run"

  # Started through its link from a folder without settings, as the desktop
  # entry starts it: it reads the settings beside itself and writes its trace
  # into the start folder.
  local trace="$work/home/quorix-trace.log"
  start_until_window "$trace" 120 "$work/home" "$prefix/bin/QuorixS"
  grep -qF "Before reading config file: $(readlink -f "$folder")/AppConfig.ini" "$trace" ||
    fail "QuorixS did not read the settings beside itself: $(cat "$trace")"
  stop_started

  local entry="$prefix/share/applications/quorixs.desktop"
  desktop-file-validate "$entry"
  grep -qx "Icon=quorixs" "$entry" || fail "the desktop entry does not name its icon by the theme name quorixs"
  grep -qE '<svg [^>]*width="([0-9]+)" height="\1"' "$prefix/share/icons/hicolor/scalable/apps/quorixs.svg" ||
    fail "the icon is not square"
  check_desktop_starts "$build"
}

# The desktop entry of an install into a prefix with an apostrophe, blanks,
# a percent sign, a dollar sign, double quotes and backquotes (a backslash
# cmake's install takes for a folder's end), and of one with "=" in it,
# started by GLib's launcher from a folder that is not the home; a prefix
# with both "%" and "=" is refused with a message.
check_desktop_starts() {
  local build=$1
  check_desktop_start "$build" "$work/bob's \"apps\" 100% \$HOME \`id\`"
  check_desktop_start "$build" "$work/opt=1 \$HOME"
  local both="$work/100% opt=1"
  ! cmake --install "$build" --prefix "$both" >"$work/install.log" 2>&1 ||
    fail "cmake --install $build --prefix $both wrote an entry that names no program"
  grep -qF "cannot name a program whose path holds both % and =" "$work/install.log" ||
    fail "cmake --install $build --prefix $both failed without saying why: $(tail -20 "$work/install.log")"
}

check_desktop_start() {
  local build=$1 prefix=$2 elsewhere="$work/elsewhere"
  rm -rf "$work/home" "$elsewhere"
  mkdir -p "$elsewhere"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install $build --prefix $prefix failed: $(tail -20 "$work/install.log")"
  local entry="$prefix/share/applications/quorixs.desktop"
  desktop-file-validate "$entry"
  local trace="$work/home/quorix-trace.log"
  start_until_window "$trace" 120 "$elsewhere" gio launch "$entry"
  grep -qF "Before reading config file: $(readlink -f "$prefix/lib/quorix")/AppConfig.ini" "$trace" ||
    fail "QuorixS started by its desktop entry in $prefix did not read the settings beside itself: $(cat "$trace")"
  stop_started
  [ -z "$(ls -A "$elsewhere")" ] || fail "QuorixS started by its desktop entry wrote where the menu runs: $(ls -A "$elsewhere")"
}

# The run command on a copy of the tree (the files of a checkout as a clone
# has them, or the whole tree without its build folders); its build is left
# in run_build.
run_command() {
  local tree="$work/tree"
  mkdir -p "$tree"
  if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$top" && git ls-files -z -c -o --exclude-standard |
      tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$tree"
  else
    (cd "$top" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$tree"
  fi
  # As long as the build takes: it ends with the window or with its failure.
  start_until_window "$tree/build/bin/quorix-trace.log" 14400 "$tree" bash scripts/run.sh
  stop_started
  # The second start configures again and builds nothing: no configure
  # rewrites an input of a build step that has not changed.
  rm -f "$tree/build/bin/quorix-trace.log"
  start_until_window "$tree/build/bin/quorix-trace.log" 600 "$tree" bash scripts/run.sh
  stop_started
  grep -q "^ninja: no work to do\.$" "$work/started.log" ||
    fail "the run command's second start built again: $(grep -E '^\[[0-9]+/[0-9]+\]|^ninja explain' "$work/started.log")"
  run_build="$tree/build"
}

if [ "${1:-}" = --run-command ]; then
  run_command
  check_install "$run_build"
  echo "check-install: the run command's build of a fresh tree installs whole, staged too, and runs"
else
  check_install "$1"
  echo "check-install: the install of $1 is whole, staged too, and runs"
fi
