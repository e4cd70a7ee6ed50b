#!/usr/bin/env bash
# What the game costs a player's machine: the whole program in a window under a virtual
# X server (1280x1024x24 with a window manager), sound written to a wave file that is
# /dev/null. For each scene the process's CPU time over SECONDS (after a short settling
# time) is read from /proc/PID/stat and printed as a share of one core, with the
# resident memory at the end. A headless run of 600 frames of play gives the memory
# without any window system.
#
#   bench/window_cost.sh [SECONDS] [PROGRAM]
#
# SECONDS defaults to 12, PROGRAM to build/kelvarin beside this folder. Extra
# environment passes through (SDL_RENDER_DRIVER=software, for instance).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-12}"
game="${2:-$root/build/kelvarin}"
settle=3

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "window_cost: $tool is not installed" >&2; exit 1; }
done
[ -x "$game" ] || { echo "window_cost: no program at $game (build it first)" >&2; exit 1; }
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "window_cost: SECONDS must be a positive whole number" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# OpenAL Soft's wave writer stands in for a sound card; its file is /dev/null.
printf '[general]\ndrivers = wave\n[wave]\nfile = /dev/null\n' >"$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf" ALSOFT_DRIVERS=wave
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"
ticks="$(getconf CLK_TCK)"

cpuTicks() {  # utime + stime of a process, in clock ticks
    # The command name in field 2 may hold spaces: count fields after its closing ')'.
    local stat
    stat="$(cat "/proc/$1/stat")"
    stat="${stat##*) }"
    set -- $stat
    echo $(( ${12} + ${13} ))
}
statusKb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

# measure NAME COMMAND... : runs COMMAND in the background and prints its figures.
measure() {
    local name="$1"; shift
    "$@" >"$work/out.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    sleep "$settle"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "window_cost: $name ended early:" >&2; cat "$work/out.log" >&2; return 1
    fi
    local before after
    before="$(cpuTicks "$pid")"
    sleep "$seconds"
    after="$(cpuTicks "$pid")"
    local rss hwm
    rss="$(statusKb "$pid" VmRSS)"
    hwm="$(statusKb "$pid" VmHWM)"
    # Asked to end as a player closing the window would (so its trace is written); a
    # scripted run reads no window events and is killed after a moment.
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v n="$name" -v d="$((after - before))" -v t="$ticks" -v s="$seconds" -v r="$rss" -v h="$hwm" -v c="$showCpu" \
        'BEGIN { cpu = c ? sprintf("%6.1f %% of a core", 100 * d / t / s) : sprintf("%18s", "")
                 printf "%-36s %s   RSS %4.0f MB (peak %4.0f MB)\n", n, cpu, r / 1024, h / 1024 }'
}

pause="$work/pause.txt"
printf '30 key down P\n32 key up P\n' >"$pause"
trace="$work/trace.txt"

showCpu=1
echo "$seconds s per scene after ${settle} s settling, Xvfb 1280x1024x24 + openbox, OpenAL to /dev/null"
measure "title, window" "$game" --window --trace "$trace"
grep -m1 " presenter " "$trace" | sed 's/^[0-9]* /  /' || true
measure "play level 12, window" "$game" --window --play --level 12
measure "play level 12 paused, window" "$game" --window --play --level 12 --input "$pause"
if command -v lbreakout2 >/dev/null; then
    measure "LBreakout2 menu (installed)" lbreakout2
fi

# Headless, unpaced: 600 frames of play, then paused (P at frame 600) so that the memory
# can be read while the game still runs.
export -n DISPLAY
printf '600 key down P\n602 key up P\n' >"$work/pause600.txt"
showCpu=  # unpaced: it takes all it gets
measure "play level 12, headless, frame 600" "$game" --headless --play --level 12 --input "$work/pause600.txt"
