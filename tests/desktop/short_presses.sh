#!/usr/bin/env bash
# A player at a real window, driven by xdotool: a click of a few milliseconds starts a
# game from the title, and a name typed with 40 ms between the letters (KV_TYPING_GAP_MS)
# arrives whole in the best-players table.
#   short_presses.sh GAME
set -euo pipefail
GAME="$1"
source "$(dirname "$0")/desktop.sh"

start_desktop 1280x1024
# A table of low scores, so that any finished game wins a place.
mkdir -p "$XDG_CONFIG_HOME/kelvarin"
{
    printf '[HKEY_CURRENT_USER\\Software\\KVR\\reg]\n"played"="true"\n'
    for k in 0 1 2 3 4 5; do printf '"name%d"="AAA"\n' "$k"; done
    for k in 0 1 2 3 4 5; do printf '"High%d"="%d"\n' "$k" $((6 - k)); done
} >"$XDG_CONFIG_HOME/kelvarin/registry.reg"

start_game --level 12 --trace "$work/trace.txt" --record "$work/record.txt" --frames 3600
echo "window $game_window"
xdotool mousemove --window "$game_window" 200 200
sleep 0.3
echo "click"
xdotool mousedown 1
sleep 0.004
xdotool mouseup 1
sleep 1.5

# Finish level 12, the last: pause, hold K and W, resume.
xdotool key p
sleep 0.3
xdotool keydown k keydown w
sleep 0.2
xdotool key g
sleep 0.2
xdotool keyup k keyup w
sleep 2
echo "typing"
xdotool type --delay "${KV_TYPING_GAP_MS:-40}" zqx
sleep 0.3
xdotool key Return
sleep 1
xdotool key Escape
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "FAIL: Escape did not end the game"; cat "$work/game.err"; exit 1; fi
# The trace is written out when the game ends.
grep -q "screen play" "$work/trace.txt" || { echo "FAIL: a short click did not start a game"; exit 1; }
grep -q "screen gameover" "$work/trace.txt" || { echo "FAIL: the game did not end"; cat "$work/trace.txt"; exit 1; }
grep '"name0"' "$XDG_CONFIG_HOME/kelvarin/registry.reg"
grep -q '"name0"="ZQX"' "$XDG_CONFIG_HOME/kelvarin/registry.reg" || { echo "FAIL: the typed name did not arrive whole"; cat "$work/trace.txt" "$work/record.txt"; exit 1; }
