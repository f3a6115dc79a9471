#!/usr/bin/env bash
# Installs what is missing, builds QuorixS and starts it in the folder that
# holds its AppConfig.ini and Language.ini.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIX_TESTS=OFF -DQUORIX_BENCH=OFF
cmake --build "$top/build" --target QuorixS Zentas_DL_File_Converter
cd "$top/build/bin"
exec ./QuorixS "$@"
