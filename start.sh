#!/usr/bin/env bash
# Builds Lorivane and starts it on the shipped content: it runs in the folder of
# sample articles and texts, so the file requester opens there. Extra words are
# passed on: ./start.sh NT M
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/install-packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lorivane >/dev/null
cd data/samples
exec ../../build/app/lorivane "$@"
