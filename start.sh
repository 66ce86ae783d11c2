#!/usr/bin/env bash
# Builds Lorivane and starts it on the shipped content. Extra words are passed
# on: ./start.sh NT M
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/install-packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lorivane >/dev/null
exec ./build/app/lorivane "$@"
