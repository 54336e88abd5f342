#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
cmake --build "$root/build" -j"$(nproc)"
cd "$root/build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$(nproc)" "$@"
