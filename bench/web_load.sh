#!/usr/bin/env bash
# The web page's load to the main menu beside a trivial page, in one headless
# chromium run, with the sizes of the .wasm, .js and data package:
#   bench/web_load.sh [ROUNDS]
# Builds the site with build-web.sh first (build-web/ or $LORIVANE_WEB_BUILD).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LORIVANE_WEB_BUILD:-$root/build-web}
mkdir -p "$build"
LORIVANE_WEB_BUILD="$build" "$root/build-web.sh" > "$build/build-web.log" 2>&1 || { tail -40 "$build/build-web.log"; exit 1; }
export LORIVANE_NODE_MODULES=$("$root/tests/web/install-puppeteer.sh" "$build/npm")
export LORIVANE_SITE="$build/site"
node "$root/tests/web/load_benchmark.mjs" "${1:-5}"
