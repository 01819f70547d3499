#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web.sh), plays races with the autopilot in
# the headless game under node, then drives the page in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh

# The core on the web toolchain: three races driven by the autopilot, all of them finished
# and the progress written.
node_out=$(mktemp)
trap 'rm -f "$node_out"' EXIT
node --no-experimental-fetch build/web-node/crystalroad.js --headless --autopilot --races 3 \
    --seed 7 --data-dir /tmp/crystalroad-web-node >"$node_out"
races=$(grep -c '^race level=[0-9]* result=' "$node_out" || true)
if [ "$races" -ne 3 ]; then
    echo "web-node: expected 3 races, got $races:" >&2
    cat "$node_out" >&2
    exit 1
fi
echo "web-node: 3 races played"

# The page in headless chromium, driven by playwright-core (pointed at Debian's chromium).
cd tests/web
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules ]; then
    npm ci --no-audit --no-fund
fi
node --test browser.test.js
node --test phone.test.js
node --test tuning.test.js
