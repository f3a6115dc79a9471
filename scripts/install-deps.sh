#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need
# that are missing: as root, or through sudo. Without either it names them
# and the command that installs them.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libusb-dev
  googletest libgtest-dev libgmock-dev
  clang libclang-rt-dev clang-format git
  xdg-utils
  libreoffice-calc python3-uno
  xvfb openbox x11-utils libxtst-dev
  desktop-file-utils libglib2.0-bin
)
# Installed: unpacked and configured without error, whatever triggers it
# waits for (an apt run elsewhere leaves them pending until it ends) and
# whatever is wanted of it; dpkg gives a line for each architecture it has,
# and none for a package it does not know.
installed=" "
while read -r name _ flag state; do
  case "$flag $state" in
    "ok installed" | "ok triggers-pending" | "ok triggers-awaited") installed+="$name " ;;
  esac
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=(env)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: as root, install them with: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "install-deps: installing the missing packages: ${missing[*]}"
# While another apt run holds the package lock, apt-get waits for it. The
# lists' lock it does not wait for: then the lists at hand serve.
apt_get=(apt-get -o DPkg::Lock::Timeout=1200)
"${as_root[@]}" "${apt_get[@]}" update ||
  echo "install-deps: the package lists were not updated; installing from the lists at hand" >&2
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
