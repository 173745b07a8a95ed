#!/usr/bin/env bash
# Two games on one data folder, both writing the store at once: every value either one acknowledged
# is on the disk afterwards (the second one says its values stay in memory instead of losing them).
set -u
velmora=$1
work=$(mktemp -d /tmp/velmora-two-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$velmora" --headless --no-render --data-dir "$work/data" --script "$1" 2>"$1.log"; }

for who in a b; do
  for ((i = 0; i < 300; i++)); do echo "store set ${who}_$i $i"; done >"$work/$who"
done
printf 'frames 1\n' >"$work/launch"
run "$work/launch" >/dev/null || fail "cannot launch"
run "$work/a" >"$work/a.out" &
run "$work/b" >"$work/b.out" &
wait

ok=0
: >"$work/check"
for who in a b; do
  [ "$(wc -l <"$work/$who.out")" -eq 300 ] || fail "$who did not answer every line"
  i=0
  while read -r answer; do
    if [[ $answer == *'"ok": true'* ]]; then
      echo "store get ${who}_$i" >>"$work/check"
      ok=$((ok + 1))
    elif [[ $answer != *'did not reach the disk'* ]]; then
      fail "$who: unexpected answer $answer"
    fi
    i=$((i + 1))
  done <"$work/$who.out"
done
[ $ok -ge 300 ] || fail "only $ok values acknowledged: one game at least must write all of its own"
lost=$(run "$work/check" | grep -c '"value": null')
[ "$lost" -eq 0 ] || fail "$lost of $ok acknowledged values are not on the disk"
grep -qh 'in use by another copy of the game' "$work/a.log" "$work/b.log" || echo "note: the two runs did not overlap"
echo "$ok acknowledged values, all on the disk"
