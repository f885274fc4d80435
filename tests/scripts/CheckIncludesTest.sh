#!/usr/bin/env bash
# The include-direction check on a small tree of its own: the tree as written passes, and each
# planted wrong include (or unlisted folder) fails with a line naming the file and the rule.
# Usage: CheckIncludesTest.sh PATH/TO/check-includes.sh
set -uo pipefail
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_tree() {
  local t="$1"
  mkdir -p "$t/engine/math" "$t/engine/core" "$t/core" "$t/ride" "$t/content" "$t/tests/ride"
  cat >"$t/README.md" <<'README'
# A game

### Folders, lowest first

1. `engine/math/` vectors
2. `engine/core/` objects
3. `core/` settings
4. `ride/` the ride
5. `content/` scenes

### Next section

6. `tests/` not part of the list
README
  printf '#pragma once\n' >"$t/engine/math/Vec.h"
  printf '#pragma once\n#include "engine/math/Vec.h"\n#include <SDL.h>\n' >"$t/engine/core/Object.h"
  printf '#pragma once\n#include "engine/core/Object.h"\n#include <vector>\n' >"$t/core/Keys.h"
  printf '#pragma once\n#include "core/Keys.h"\n' >"$t/ride/Bike.h"
  printf '#include "ride/Bike.h"\n#include "Bike.h"\n' >"$t/ride/Bike.cpp"
  printf '#include "ride/Bike.h"\n#include "engine/core/Object.h"\n' >"$t/content/Scene.cpp"
  printf '#include "content/Scene.h"\n' >"$t/tests/ride/BikeTest.cpp"  # tests may include anything
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

make_tree "$work/good"
if ! out=$(bash "$check" "$work/good" 2>&1); then fail "the tree as written: $out"; fi

# file to plant in | line planted | a fragment the report must hold
cases=(
  'engine/core/Object.h|#include "ride/Bike.h"|engine/core/Object.h:4: includes "ride/Bike.h": the engine never includes'
  'engine/core/Object.h|  #  include "content/Scene.h"|the engine never includes the game or content/'
  'engine/math/Vec.h|#include "engine/core/Object.h"|engine/core/ comes after engine/math/'
  'core/Keys.h|#include "ride/Bike.h"|core/Keys.h:4: includes "ride/Bike.h": ride/ comes after core/'
  'ride/Bike.cpp|#include "shop/Shop.h"|which is in no folder of the README list'
  'shop/Shop.cpp|#include "core/Keys.h"|shop/Shop.cpp: its folder is not in the README list'
  'ride/Bike.cpp|#include <SDL_locale.h>|ride/Bike.cpp:3: includes <SDL_locale.h>: only the engine calls SDL'
)
i=0
for c in "${cases[@]}"; do
  IFS='|' read -r file planted expected <<<"$c"
  tree="$work/case$i"
  i=$((i + 1))
  make_tree "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$planted" >>"$tree/$file"
  out=$(bash "$check" "$tree" 2>&1)
  rc=$?
  [ "$rc" -eq 1 ] || fail "$file with '$planted': exit $rc, expected 1"
  [[ "$out" == *"$expected"* ]] || fail "$file with '$planted': report lacks '$expected': $out"
done

# Without the list there is nothing to hold the tree to: that is an error of its own.
make_tree "$work/nolist"
sed -i 's/^### Folders, lowest first$/### Folders/' "$work/nolist/README.md"
out=$(bash "$check" "$work/nolist" 2>&1)
rc=$?
[ "$rc" -eq 2 ] || fail "a README without the list: exit $rc, expected 2"
[[ "$out" == *'no numbered list under "### Folders, lowest first"'* ]] || fail "a README without the list: $out"

[ "$failures" -eq 0 ] && echo "include check: all cases behave" && exit 0
exit 1
