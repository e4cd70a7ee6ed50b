#!/usr/bin/env bash
# `--window` on a small desktop with a panel: the framed window lies inside the area the
# panel leaves, keeps the picture's 4:3 shape and is no larger than 1024x768.
#   window_fits_desktop.sh GAME WIDTHxHEIGHT
set -euo pipefail
GAME="$1"
source "$(dirname "$0")/desktop.sh"
need tint2 xprop

start_desktop "$2"
tint2 >"$work/tint2.log" 2>&1 &
pids+=($!)
sleep 1
start_game --frames 100000

# The usable area as the window manager publishes it, after the panel's share.
read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)
screen_h="${2#*x}"
[ "$ah" -lt "$screen_h" ] || { echo "FAIL: the panel took no room ($ah rows of $screen_h)"; exit 1; }

geometry="$(xwininfo -id "$game_window")"
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
read -r left right top bottom < <(xprop -id "$game_window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
echo "work area ${aw}x${ah}+${ax}+${ay}; picture ${w}x${h}+${x}+${y}; frame $left $right $top $bottom"

fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }
check '[ $((x - left)) -ge "$ax" ] && [ $((y - top)) -ge "$ay" ]' "the frame starts off the work area"
check '[ $((x + w + right)) -le $((ax + aw)) ] && [ $((y + h + bottom)) -le $((ay + ah)) ]' "the frame ends off the work area"
check '[ $((w * 3)) -eq $((h * 4)) ]' "not 4:3"
check '[ "$w" -le 1024 ] && [ "$h" -le 768 ]' "larger than the game's own size"
# As large as fits: one more 4x3 step would not fit beside the frame.
check '[ $((w + 4 + left + right)) -gt "$aw" ] || [ $((h + 3 + top + bottom)) -gt "$ah" ] || [ "$w" -eq 1024 ]' "not the largest that fits"
# Centred in the room the work area leaves (to a pixel).
check '[ $(( (x - left - ax) - (ax + aw - x - w - right) )) -ge -1 ] && [ $(( (x - left - ax) - (ax + aw - x - w - right) )) -le 1 ]' "not centred across"
exit "$fail"
