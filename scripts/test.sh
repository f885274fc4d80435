#!/usr/bin/env bash
# Installs what is missing, builds everything (debug, with tests) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Folders include only the folders below them in the README list; a wrong include fails at once.
bash scripts/check-includes.sh
# Every C++ file follows the tree's .clang-format; `bash scripts/check-format.sh --fix` mends it.
bash scripts/check-format.sh
if [ ! -f build/debug/build.ninja ]; then
  cmake --preset debug >/dev/null
fi
cmake --build --preset debug
# Drawing tests render offscreen on Mesa's software renderer; no display is needed.
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=offscreen
ctest --preset debug -j "$(nproc)" "$@"
# The game as players install it: the Debian package, unpacked into a temporary root and started.
bash scripts/install-test.sh
