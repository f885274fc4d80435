#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the tree's .clang-format style.
# Usage: scripts/check-format.sh        (check)
#        scripts/check-format.sh --fix  (rewrite the files in place)
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
log=$(mktemp)
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$log"; then
  grep -E '^[^ ].*: (error|warning):' "$log" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f "$log"
  echo "Run: bash scripts/check-format.sh --fix"
  exit 1
fi
rm -f "$log"
