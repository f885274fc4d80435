#!/usr/bin/env bash
# Builds the game's Debian package from the release preset and prints the package's path.
# Quick when nothing changed: the release build folder is reused and only the game is built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
if [ ! -f build/release/build.ninja ]; then
  cmake --preset release >/dev/null
fi
cmake --build --preset release --target bicycle-ride >&2
cd build/release
rm -f bicycle-traffic-ride_*.deb
cpack -G DEB >&2
ls "$PWD"/bicycle-traffic-ride_*.deb
