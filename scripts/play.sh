#!/usr/bin/env bash
# Plays the game: installs what is missing, builds the Release executable and starts it.
# In a desktop session it opens the window; without a display it runs headless with the
# autopilot and prints one line per race. Extra arguments go to crystalroad.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target crystalroad
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/crystalroad "$@"
fi
exec build/release/crystalroad --headless --autopilot --frames 36000 "$@"
