#!/usr/bin/env bash
# Builds the program (installing what it needs) and starts it.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
cmake --build "$root/build" --target kestrel -j"$(nproc)"
exec "$root/build/kestrel" "$@"
