#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks the install: every file
# in its place, a small C caller built and linked through pkg-config, the
# installed QuorixS started (offscreen) through its link in bin/ from a folder
# without settings, finding its settings beside itself, and the desktop entry
# accepted by desktop-file-validate. Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
program=""
cleanup() {
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
prefix="$work/prefix"
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(sed -n 's/^libdir=${prefix}\///p' "$build/commlib/varnlink.pc")
folder="$prefix/lib/quorix"
for file in "$folder/QuorixS" "$folder/Zentas_DL_File_Converter" "$folder/AppConfig.ini" \
            "$folder/Language.ini" "$folder/QuorixLogo.bmp" "$prefix/bin/QuorixS" \
            "$prefix/bin/Zentas_DL_File_Converter" "$prefix/$libdir/libVarnlink.so" \
            "$prefix/include/Varnlink.h" "$prefix/$libdir/pkgconfig/varnlink.pc" \
            "$prefix/lib/udev/rules.d/70-quorix-gauge.rules" \
            "$prefix/share/applications/quorixs.desktop" \
            "$prefix/share/icons/hicolor/256x256/apps/quorixs.png"; do
  [ -e "$file" ] || fail "$file is missing"
done
for name in QuorixS Zentas_DL_File_Converter; do
  [ "$(readlink -f "$prefix/bin/$name")" = "$(readlink -f "$folder/$name")" ] ||
    fail "bin/$name does not lead to $folder/$name"
done

# Another program finds the library through pkg-config.
cat >"$work/caller.c" <<'C'
#include <Varnlink.h>
#include <stdio.h>

int main(void) {
    VarnlinkFreeMem(NULL);
    printf("%d\n", CloseUSB());
    return 0;
}
C
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
# shellcheck disable=SC2046
cc -Wall -Werror -o "$work/caller" "$work/caller.c" $(pkg-config --cflags --libs varnlink)
LD_LIBRARY_PATH="$prefix/$libdir" "$work/caller" >/dev/null || fail "the C caller did not run"

# Started through its link from a folder without settings, as the desktop
# entry starts it: it reads the settings beside itself and writes its trace
# into the start folder.
mkdir -p "$work/home"
(cd "$work/home" && exec env -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR -u LD_PRELOAD HOME="$work/home" \
  QT_QPA_PLATFORM=offscreen "$prefix/bin/QuorixS" >/dev/null 2>&1) &
program=$!
trace="$work/home/quorix-trace.log"
for _ in $(seq 1 300); do
  grep -q "Before launching app dialog" "$trace" 2>/dev/null && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
grep -q "Before launching app dialog" "$trace" 2>/dev/null || fail "QuorixS did not start: $(cat "$trace" 2>&1)"
grep -qF "Before reading config file: $(readlink -f "$folder")/AppConfig.ini" "$trace" ||
  fail "QuorixS did not read the settings beside itself: $(cat "$trace")"

desktop-file-validate "$prefix/share/applications/quorixs.desktop"
echo "check-install: the install into a temporary prefix is whole and runs"
