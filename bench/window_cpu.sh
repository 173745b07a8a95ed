#!/usr/bin/env bash
# CPU the game takes in a real window while it waits on a screen: a private Xvfb display, software
# GL with LP_NUM_THREADS rasteriser threads, utime+stime from /proc/PID/stat over SECONDS after SETTLE.
#   bench/window_cpu.sh BINARY [SETTLE] [SECONDS] -- [game options...]
# Prints one line: "cpu: N% of a core over S s".
set -euo pipefail
binary=$1; shift
settle=${1:-8}; seconds=${2:-10}
[ "${3:-}" = "--" ] && shift 3 || shift $(( $# < 2 ? $# : 2 ))
display=:$(( 90 + RANDOM % 400 ))
work=$(mktemp -d /tmp/velmora-cpu-XXXXXX)
Xvfb "$display" -screen 0 1280x960x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
DISPLAY=$display LP_NUM_THREADS=${LP_NUM_THREADS:-2} SDL_AUDIODRIVER=dummy HOME=$work \
  "$binary" --data-dir "$work/data" "$@" >"$work/game.log" 2>&1 &
game=$!
sleep "$settle"
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); sleep "$seconds"; t1=$(ticks)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "cpu: %.1f%% of a core over %d s\n", (b - a) * 100 / hz / s, s }'
