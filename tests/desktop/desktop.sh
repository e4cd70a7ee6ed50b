# Shared by the desktop tests: a virtual X server with a window manager (and, when asked,
# a panel), the game started in a window on it, and clean-up on exit. Sourced, not run.
# Exit status 77 tells CTest the test was skipped (a tool is missing).

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
}

need Xvfb openbox xdotool xwininfo timeout

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# start_desktop WIDTHxHEIGHT: a server on a free display number, with openbox.
start_desktop() {
    local n
    for n in $(seq 150 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
    done
    Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 0.5
    export XDG_CONFIG_HOME="$work/config"
    mkdir -p "$XDG_CONFIG_HOME"
}

# start_game ARGS...: the game in a window, without a sound device; sets $game_window.
start_game() {
    "$GAME" --window --no-sound "$@" >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    pids+=("$game_pid")
    game_window=""
    sleep 1  # the game may make its window again for its renderer
    for _ in $(seq 200); do
        game_window="$(xdotool search --onlyvisible --name '^Kelvarin$' 2>/dev/null | head -n1 || true)"
        [ -n "$game_window" ] && break
        sleep 0.05
    done
    [ -n "$game_window" ] || { echo "FAIL: no game window"; cat "$work/game.err"; exit 1; }
    sleep 1  # the window manager frames and places it, the game takes the first frames
}
