#!/usr/bin/env bash
# The gallery and share copies killed at each of their writes and syncs: no picture under the user's
# pictures folder is ever empty or cut short, and a finished copy is the whole picture.
set -u
probe=$1
work=$(mktemp -d /tmp/velmora-copy-crash-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/data"
head -c 300000 /dev/urandom >"$work/data/Image_Save.png"
kills=0
for kind in gallery share; do
  folder=$work/pictures/Velmora
  [ $kind = share ] && folder=$folder/Shared
  rm -rf "$work/pictures"
  "$probe" $kind "$work/data" "$work/pictures" Image_Save.png 2>/dev/null || fail "a clean $kind copy fails"
  strace -f -qq -o "$work/calls" -e trace=write,fsync,fdatasync,renameat2,link \
    "$probe" $kind "$work/data" "$work/pictures" Image_Save.png 2>/dev/null || fail "a traced $kind copy fails"
  for call in write fsync renameat2; do
    count=$(grep -c "^[0-9 ]*$call(" "$work/calls")
    for ((n = 1; n <= count; n++)); do
      code=$(strace -f -qq -o /dev/null -e trace=$call -e inject=$call:signal=SIGKILL:when=$n \
        "$probe" $kind "$work/data" "$work/pictures" Image_Save.png 2>/dev/null >/dev/null 2>&1; echo $?)
      [ "$code" -eq 137 ] || fail "$kind: $call number $n did not kill the copy"
      kills=$((kills + 1))
    done
  done
  for picture in "$folder"/Velmora-*; do
    cmp -s "$picture" "$work/data/Image_Save.png" || fail "$kind: $(basename "$picture") is not the whole picture"
  done
done
[ $kills -gt 0 ] || fail "the copies made no writes to kill"
echo "killed the copies at $kills writes and syncs; every picture left is whole"
