#!/usr/bin/env bash
# The demo as ./play.sh runs it, with a home folder of its own: nothing may land outside OUT_DIR,
# stderr carries no host chatter, and index.html shows every milestone's picture.
set -u
velmora=$1
work=$(mktemp -d /tmp/velmora-demo-home-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
out=$work/home/out
env -u XDG_PICTURES_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u VELMORA_LOG HOME="$work/home" \
  "$velmora" --demo "$out" >"$work/stdout" 2>"$work/stderr"
code=$?
fail() { echo "FAIL: $*"; echo "--- stdout"; tail -n 20 "$work/stdout"; echo "--- stderr"; head -n 20 "$work/stderr"; exit 1; }
[ $code -eq 0 ] || fail "demo exited $code"
stray=$(cd "$work/home" && find . -mindepth 1 -path ./out -prune -o -print)
[ -z "$stray" ] || fail "the demo wrote outside its folder: $stray"
[ -f "$out/data/velmora_store.sqlite" ] || fail "no store in $out/data"
grep -q 'host:' "$work/stderr" && fail "host messages on stderr"
tail -n 1 "$work/stdout" | grep -q "$out/index.html" || fail "the last line does not name index.html"
shots=$(find "$out" -maxdepth 1 -name '[0-9][0-9]_*.png' | wc -l)
[ "$shots" -gt 0 ] || fail "no screenshots"
for shot in "$out"/[0-9][0-9]_*.png; do
  grep -q "src=\"$(basename "$shot")\"" "$out/index.html" || fail "index.html misses $(basename "$shot")"
done
grep -q '<td>3 dress-up wardrobe</td><td>completed</td>' "$out/index.html" || fail "summary table lacks phase 3"
echo "demo kept to $out: $shots screenshots on index.html"
