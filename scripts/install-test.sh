#!/usr/bin/env bash
# The install check: builds the Debian package, unpacks it into a temporary root and starts the
# installed game there headless for a few frames, so a file missing from the install fails.
# It also checks the desktop entry and icons, that nothing but the game is installed, and that
# every library the game links against comes from a package the package depends on.
set -euo pipefail
cd "$(dirname "$0")/.."
package="$(bash scripts/package.sh)"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

dpkg -x "$package" "$root"
usr="$root/usr"
[ -x "$usr/bin/bicycle-ride" ] || fail "no bicycle-ride in the package's bin folder"
extra="$(ls "$usr/bin" | grep -vx bicycle-ride || true)"
[ -z "$extra" ] || fail "the package holds more than the game in bin: $extra"
strays="$(cd "$root" && find . -ipath '*test*' -o -ipath '*bench*' -o -name 'ride-headless')"
[ -z "$strays" ] || fail "the package holds tests, benchmarks or developer tools: $(echo "$strays" | head -3)"

# Every packed resource is installed: some are read only later in play (another language).
data="$usr/share/BicycleTrafficRide/assets"
missing="$(comm -23 <(cd assets && find . -type f | sort) <( (cd "$data" 2>/dev/null && find . -type f) | sort))"
[ -z "$missing" ] || fail "resources missing from the install: $(echo "$missing" | head -5 | tr '\n' ' ')"

desktop="$usr/share/applications/bicycle-ride.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
for size in 16 32 48 64 128 256; do
  [ -s "$usr/share/icons/hicolor/${size}x${size}/apps/bicycle-ride.png" ] || fail "no ${size}px icon"
done
[ -s "$usr/share/icons/hicolor/scalable/apps/bicycle-ride.svg" ] || fail "no scalable icon"

# Every shared library the game needs belongs to a package named in Depends.
depends="$(dpkg-deb -f "$package" Depends)"
for lib in $(objdump -p "$usr/bin/bicycle-ride" | awk '/NEEDED/ {print $2}'); do
  # The file the loader picks here (this architecture's), then the package that holds it, under
  # either of the paths a merged /usr gives it.
  path="$(ldd "$usr/bin/bicycle-ride" | awk -v lib="$lib" '$1 == lib {print $3}')"
  [ -n "$path" ] || fail "$lib is not found on this machine"
  owner="$( (dpkg -S "$path" || dpkg -S "${path#/usr}" || dpkg -S "/usr$path") 2>/dev/null | head -1 | cut -d: -f1)"
  [ -n "$owner" ] || fail "no installed package holds $lib ($path)"
  echo "$depends" | tr ',' '\n' | sed 's/(.*//; s/ //g' | grep -qx "$owner" ||
    fail "$lib comes from $owner, which the package does not depend on"
done

# The installed game, headless, with a home of its own; it must read the installed data.
home="$root/home"
mkdir -p "$home"
log="$root/game.log"
if ! (unset DISPLAY WAYLAND_DISPLAY; cd /; HOME="$home" XDG_DATA_HOME="$home/.local/share" \
      SDL_VIDEODRIVER=offscreen "$usr/bin/bicycle-ride" --frames 180) 2>"$log"; then
  cat "$log" >&2
  fail "the installed game did not run"
fi
grep -qF "The game's data: $data" "$log" ||
  { cat "$log" >&2; fail "the installed game did not read the installed data"; }
if grep -q '^\[error\]' "$log"; then
  grep '^\[error\]' "$log" >&2
  fail "the installed game logged errors"
fi
echo "install check: $(basename "$package") installs and runs"
