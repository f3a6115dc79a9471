#!/usr/bin/env bash
# Installs what is missing, builds the programs, the library and what their
# install takes (everything but the tests and benchmarks), and starts QuorixS
# in the folder that holds its AppConfig.ini and Language.ini. $QUORIX_JOBS
# caps the jobs of the build (default: the build tool's own).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIX_TESTS=OFF -DQUORIX_BENCH=OFF
cmake --build "$top/build" ${QUORIX_JOBS:+-j "$QUORIX_JOBS"}
cd "$top/build/bin"
exec ./QuorixS "$@"
