#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, then configures and builds.
#
#   scripts/setup.sh [--tests] BUILD_DIR [extra cmake arguments]
#
# Without --tests only what the game needs to build and run is installed; --tests adds
# what the test suite and the benchmarks need. KV_WERROR=ON in the environment makes
# warnings errors (CI and developers); a player's build only shows them.
set -euo pipefail

game_packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libopenal-dev
               libmpg123-dev libmp3lame-dev libpng-dev fonts-dejavu-extra)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth xdotool openbox tint2 x11-utils
               desktop-file-utils appstream groff-base)

packages=("${game_packages[@]}")
if [ "${1:-}" = "--tests" ]; then
    packages+=("${test_packages[@]}")
    shift
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}" >&2
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?build folder}"
shift
werror=()
if [ -n "${KV_WERROR:-}" ]; then werror=(-DKV_WERROR="$KV_WERROR"); fi
cmake -S "$root" -B "$build" "${werror[@]}" "$@"
cmake --build "$build" -j"$(nproc)"
