#!/usr/bin/env bash
# A first language pick killed at each of the store's writes and syncs: the next launch shows either
# the device language or the picked one, never a language nobody chose.
set -u
velmora=$1
work=$(mktemp -d /tmp/velmora-pick-crash-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$velmora" --headless --no-render --lang en --data-dir "$1" --script "$2" 2>/dev/null; }

printf 'frames 1\n' >"$work/launch"
printf 'wait 2.7\ntapnode languageButton\nwait 0.6\ntapnode cells[5]\nframes 3\n' >"$work/pick"
printf 'globals\n' >"$work/look"

# The store exists before the pick, as it does after any first launch.
run "$work/template" "$work/launch" >/dev/null || fail "cannot launch"
cp -r "$work/template" "$work/clean"
run "$work/clean" "$work/pick" >/dev/null || fail "the pick does not run"
run "$work/clean" "$work/look" | grep -q '"LanguageID": 5,' || fail "a clean pick does not choose language 5"

cp -r "$work/template" "$work/counted"
strace -f -qq -o "$work/calls" -e trace=pwrite64,fdatasync,fsync "$velmora" --headless --no-render --lang en \
  --data-dir "$work/counted" --script "$work/pick" >/dev/null 2>&1

kills=0
for call in pwrite64 fdatasync fsync; do
  count=$(grep -c "$call(" "$work/calls")
  for ((n = 1; n <= count; n++)); do
    rm -rf "$work/data" && cp -r "$work/template" "$work/data"
    code=$(strace -f -qq -o /dev/null -e trace=$call -e inject=$call:signal=SIGKILL:when=$n "$velmora" --headless \
      --no-render --lang en --data-dir "$work/data" --script "$work/pick" >/dev/null 2>&1; echo $?)
    [ "$code" -eq 137 ] || fail "$call number $n did not kill the game"
    kills=$((kills + 1))
    language=$(run "$work/data" "$work/look" | sed -n 's/.*"LanguageID": \([0-9-]*\),.*/\1/p')
    case "$language" in
      13 | 5) ;;
      *) fail "killed at $call number $n, the next launch shows language '$language'" ;;
    esac
  done
done
[ $kills -gt 0 ] || fail "the pick made no writes to kill"
echo "killed the pick at $kills writes and syncs; every next launch showed language 13 or 5"
