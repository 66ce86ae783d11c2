#!/usr/bin/env bash
# Builds the trainer for a web browser into build-web/site/: index.html, the
# page's script, lorivane.js, lorivane.wasm and lorivane.data (the shipped
# word list, title image, articles and texts). --serve then serves the folder
# on 127.0.0.1 with Python's http.server.
#
#   ./build-web.sh [--serve] [--port N]
#
# LORIVANE_WEB_BUILD names another build folder (the browser tests use one in
# their build tree). Needs Debian's emscripten; installs the packages of
# .ci/packages that are missing.
set -euo pipefail
cd "$(dirname "$0")"
source_dir=$PWD
out=${LORIVANE_WEB_BUILD:-$source_dir/build-web}
serve=no
port=8021
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=yes ;;
    --port) port=$2; shift ;;
    *) echo "usage: $0 [--serve] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

[ -n "${LORIVANE_SKIP_PACKAGES:-}" ] || bash .ci/install-packages
# Debian's emscripten runs its optimizer under node with Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# 1. Natively, the code point table the browser build has in place of ICU.
cmake -S . -B "$out/host" -DCMAKE_BUILD_TYPE=Release -DLORIVANE_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$out/host" -j"$(nproc)" --target make_code_point_table >/dev/null
"$out/host/platform/web/make_code_point_table" > "$out/code_point_table.cpp.new"
cmp -s "$out/code_point_table.cpp.new" "$out/code_point_table.cpp" 2>/dev/null ||
  mv "$out/code_point_table.cpp.new" "$out/code_point_table.cpp"
rm -f "$out/code_point_table.cpp.new"

# 2. The program for the browser.
emcmake cmake -S . -B "$out/wasm" -DCMAKE_BUILD_TYPE=MinSizeRel -DLORIVANE_TESTS=OFF \
  -DLORIVANE_CODE_POINT_TABLE="$out/code_point_table.cpp" "${launcher[@]}" >/dev/null
cmake --build "$out/wasm" -j"$(nproc)" --target lorivane

# 3. The site: a static folder, no server code.
site=$out/site
mkdir -p "$site"
cp platform/web/page/index.html platform/web/page/lorivane-page.js "$site/"
cp "$out/wasm/app/lorivane.js" "$out/wasm/app/lorivane.wasm" "$out/wasm/app/lorivane.data" "$site/"
echo "site: $site"
for f in lorivane.wasm lorivane.js lorivane.data; do
  printf '  %-14s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$site/$f")" "$(gzip -9c "$site/$f" | wc -c)"
done

if [ "$serve" = yes ]; then
  echo "serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
