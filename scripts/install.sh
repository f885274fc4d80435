#!/usr/bin/env bash
# Builds the game's Debian package and installs it with apt-get, which brings in the libraries
# it needs; the game is then in the desktop's application menu ("Bicycle Traffic Ride").
set -euo pipefail
cd "$(dirname "$0")/.."
package="$(bash scripts/package.sh)"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "$package"
echo "Installed $(basename "$package"): start it from the application menu or with bicycle-ride"
