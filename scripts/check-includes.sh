#!/usr/bin/env bash
# Fails when a source file includes a folder that comes later in the README's list "Folders,
# lowest first": the engine never includes the game's folders or content/, and every folder
# includes only itself and the folders listed before it. A folder of sources missing from the
# list fails too, so the list keeps up with the tree. Only the engine includes SDL: the game's
# folders reach the platform through engine/platform. tests/, bench/ and fuzz/ may include
# anything.
#
# Usage: scripts/check-includes.sh [TREE]   (TREE defaults to this source tree)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

if [ ! -f README.md ]; then
  echo "check-includes: no README.md in $(pwd)" >&2
  exit 2
fi
order=$(awk '
  /^### Folders, lowest first/ { on = 1; next }
  on && /^#/ { exit }
  on && match($0, /^[0-9]+\. `[^`]+`/) {
    name = substr($0, RSTART, RLENGTH)
    sub(/^[0-9]+\. `/, "", name)
    sub(/\/?`$/, "", name)
    print name
  }' README.md)
if [ -z "$order" ]; then
  echo "check-includes: README.md has no numbered list under \"### Folders, lowest first\"" >&2
  exit 2
fi

sources=$(find . \( -path ./.git -o -path './build*' -o -path ./tests -o -path ./bench -o -path ./fuzz \) -prune -o \
  -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print | sed 's|^\./||' | sort)
if [ -z "$sources" ]; then
  echo "check-includes: no sources found in $(pwd)" >&2
  exit 2
fi

# One line per quoted include: FILE<TAB>LINE<TAB>INCLUDED PATH, after one line per file: FILE.
{
  printf '%s\n' "$sources"
  echo "--includes--"
  printf '%s\n' "$sources" | tr '\n' '\0' |
    xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("|<SDL)' 2>/dev/null |
    sed -E -e 's/^([^:]+):([0-9]+):[^"<]*"([^"]*)".*/\1\t\2\t\3/' \
      -e 's/^([^:]+):([0-9]+):[^"<]*<([^>]*)>.*/\1\t\2\t<\3>/' || true
} | awk -v order="$order" '
  BEGIN {
    FS = "\t"
    n = split(order, list, "\n")
    for (i = 1; i <= n; ++i) rank[list[i]] = i
  }
  # The listed folder a path lies in; the longest match wins (engine/core before engine).
  function owner(path,   best, f) {
    best = ""
    for (f in rank)
      if ((index(path, f "/") == 1 || path == f) && length(f) > length(best)) best = f
    return best
  }
  $0 == "--includes--" { includes = 1; next }
  !includes {
    if (owner($0) == "") { print $0 ": its folder is not in the README list \"Folders, lowest first\""; bad = 1 }
    next
  }
  {
    file = $1; line = $2; inc = $3
    from = owner(file)
    if (from == "") next             # reported above
    if (index(inc, "<") == 1) {
      if (index(from, "engine/") != 1) {
        print file ":" line ": includes " inc ": only the engine calls SDL (engine/platform has the platform calls)"
        bad = 1
      }
      next
    }
    if (index(inc, "/") == 0) next  # beside the file, in its own folder
    to = owner(inc)
    if (to == "") {
      print file ":" line ": includes \"" inc "\", which is in no folder of the README list"
      bad = 1
    } else if (index(from, "engine/") == 1 && index(to, "engine/") != 1 && to != "engine") {
      print file ":" line ": includes \"" inc "\": the engine never includes the game or content/"
      bad = 1
    } else if (rank[to] > rank[from]) {
      print file ":" line ": includes \"" inc "\": " to "/ comes after " from "/ in the README list, and a folder includes only folders before it"
      bad = 1
    }
  }
  END { exit bad ? 1 : 0 }'
