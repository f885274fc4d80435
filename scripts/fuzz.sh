#!/usr/bin/env bash
# Builds the data readers' libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) and runs each for a bounded time. The normal build (g++) does not include them.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 60 seconds, every target
#
# Targets: the .cpp files in fuzz/data/ named <target>_fuzzer.cpp. Corpora grow in
# build/fuzz/corpus/<target>; inputs that fail are written to build/fuzz/artifacts/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
out=${FUZZ_OUT:-$root/build/fuzz}
cxx=${FUZZ_CXX:-clang++}
mkdir -p "$out/corpus" "$out/artifacts"

declare -A sources=(
  [xml_reader]="data/XMLNode.cpp data/XMLParser.cpp"
  [json_reader]="data/JSONValue.cpp data/JSON.cpp"
  [ad_settings]="ads/AdSettingsDocument.cpp"
  [brand_document]="ads/AdSettingsDocument.cpp"
  [language_sheet]="data/XMLNode.cpp data/XMLParser.cpp data/LanguageSheet.cpp data/StringExtensions.cpp data/LanguageCode.cpp data/LocalizationSettings.cpp data/Language.cpp"
)
# Libraries a target links beyond fmt.
declare -A libs=(
  [ad_settings]="-lpugixml"
  [brand_document]="-lpugixml"
)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/data/*_fuzzer.cpp; do
    name=$(basename "$f" _fuzzer.cpp)
    targets+=("$name")
  done
fi

status=0
for name in "${targets[@]}"; do
  src="$root/fuzz/data/${name}_fuzzer.cpp"
  [ -f "$src" ] || { echo "no fuzzer $name" >&2; exit 2; }
  bin="$out/${name}_fuzzer"
  files=()
  for s in ${sources[$name]}; do files+=("$root/$s"); done
  echo "== building $name"
  "$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" "$src" "${files[@]}" "$root/engine/core/Log.cpp" -lfmt ${libs[$name]:-} -o "$bin"
  mkdir -p "$out/corpus/$name"
  seeds=()
  [ -d "$root/fuzz/data/seeds/$name" ] && seeds+=("$root/fuzz/data/seeds/$name")
  echo "== running $name for ${seconds}s"
  # Inputs up to 256 KiB: long enough for nesting tens of thousands deep.
  if ! "$bin" -max_total_time="$seconds" -max_len=262144 -timeout=20 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="$out/artifacts/$name-" \
      "$out/corpus/$name" "${seeds[@]}" 2>"$out/$name.log"; then
    echo "!! $name found a failing input, see $out/$name.log and $out/artifacts/" >&2
    status=1
  fi
  grep -a -E "stat::number_of_executed_units|stat::peak_rss_mb|stat::new_units_added" "$out/$name.log" || true
done
exit $status
