#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build/release/build.ninja ]; then
  cmake --preset release >/dev/null
fi
cmake --build --preset release --target bicycle-ride
exec ./build/release/app/bicycle-ride "$@"
