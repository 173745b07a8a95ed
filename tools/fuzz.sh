#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each one, seeded from the shipped
# assets (build/assets, from the normal build) and the kept inputs in tests/fuzz/regressions/.
#   tools/fuzz.sh [--runs N | --time SECONDS] [TARGET...]      (default: 1000000 runs of every target)
# New crash inputs land in build-fuzz/findings/TARGET/; keep each one in tests/fuzz/regressions/TARGET/
# so the normal tests run it. Not part of ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-runs=1000000)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=(property_list particle_description shrink_request driver_commands json_text store_file picture_header)
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/bootstrap.sh installs it)"; exit 1; }
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON -DVELMORA_BUILD_ASSETS=OFF -DVELMORA_BUILD_TOOLS=OFF \
  -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j 4 >/dev/null

assets=build/assets
seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{property_list,particle_description,shrink_request,driver_commands,json_text,store_file,picture_header}
if [ -d "$assets" ]; then
  for plist in "$assets"/*.plist; do
    # The language tables are large; their first part shows the reader every construct they use.
    head -c 20000 "$plist" >"$seeds/property_list/$(basename "$plist")"
    grep -q maxParticles "$plist" && cp "$plist" "$seeds/particle_description/"
  done
  for picture in $(ls "$assets"/*.png | head -n 40); do head -c 4096 "$picture" >"$seeds/picture_header/$(basename "$picture")"; done
  if [ -x build/velmora ]; then
    store=$(mktemp -d)
    printf 'store set MyMultiLanguageID 19\nstore set IsLocalAppLanguage 1\nstore set sound_UI 0\n' |
      build/velmora --headless --no-render --data-dir "$store" --script - >"$seeds/json_text/answers.txt" 2>/dev/null || true
    cp "$store/velmora_store.sqlite" "$seeds/store_file/" 2>/dev/null || true
    rm -rf "$store"
  fi
else
  echo "fuzz: no $assets (build the game first for asset seeds); seeding from the kept inputs only"
fi
printf '80\n' >"$seeds/shrink_request/shrunk"; printf -- '-81' >"$seeds/shrink_request/bottom"
printf '99' >"$seeds/shrink_request/full"; printf ' +12abc' >"$seeds/shrink_request/text"
printf 'scene\nnode screen\ndump\nglobals\ntap 10 20\ntapnode screen\nback\nhost scale 80\nhost sharedone\nstore set k 1\nstore get k\nsounds\nhost\nlog\nmissing\nscreenshot /tmp/x.png\n# comment\n\n' \
  >"$seeds/driver_commands/every-command.txt"
printf '{"a": [1, -2.5e2, "x\\u00e9\\ud83d\\ude00"], "b": {"c": null}, "d": false}' >"$seeds/json_text/object.json"

for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $target"
  build-fuzz/fuzz/fuzz_$target "${limit[@]}" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$seeds/$target" tests/fuzz/regressions/$target \
    2>&1 | grep -E '^(Done|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|fuzz: )|artifact_prefix|Test unit written' || true
  echo "fuzz: $target findings: $(ls "$findings" | wc -l)"
done
