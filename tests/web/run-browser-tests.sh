#!/usr/bin/env bash
# The browser tests: builds the site into BUILD (build-web.sh), installs
# puppeteer-core there, runs tests/web/browser_test.mjs in headless chromium.
#   run-browser-tests.sh BUILD [REFERENCE_RENDERER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
mkdir -p "$build"
LORIVANE_WEB_BUILD="$build" LORIVANE_SKIP_PACKAGES=1 "$here/../../build-web.sh" > "$build/build-web.log" 2>&1 ||
  { tail -40 "$build/build-web.log"; exit 1; }
grep -A3 '^site:' "$build/build-web.log"
export LORIVANE_NODE_MODULES=$("$here/install-puppeteer.sh" "$build/npm")
export LORIVANE_SITE="$build/site"
export LORIVANE_SHOTS="$build"
[ $# -ge 2 ] && export LORIVANE_REFERENCE_RENDERER=$2
node --test --test-concurrency=1 "$here/browser_test.mjs"
