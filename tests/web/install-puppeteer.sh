#!/usr/bin/env bash
# Installs puppeteer-core from npm into the folder given (the test's build
# tree), once; prints the folder's node_modules. It drives Debian's chromium,
# so it downloads no browser of its own.
set -euo pipefail
dir=$1
if [ ! -f "$dir/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-audit --no-fund --loglevel=error puppeteer-core@24 >&2
fi
echo "$dir/node_modules"
