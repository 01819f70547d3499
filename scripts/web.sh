#!/usr/bin/env bash
# The game for the browser: installs what is missing, builds with emscripten into
# build/web/ (index.html, crystalroad.js, crystalroad.wasm, crystalroad.data) and the
# headless game for node into build/web-node/. With --serve, serves build/web on
# 127.0.0.1 and prints the address to open.
#   scripts/web.sh [--serve] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
    --serve) serve=1 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: scripts/web.sh [--serve] [--port N]" >&2; exit 2 ;;
    esac
    shift
done
scripts/deps.sh --web
# emscripten's JavaScript optimiser needs Debian's node modules, whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset web "${launcher[@]}" >/dev/null
cmake --build --preset web -j "$(nproc)"
if [ "$serve" -eq 1 ]; then
    echo "Crystal Road: http://127.0.0.1:$port/"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
