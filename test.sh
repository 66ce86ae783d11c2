#!/usr/bin/env bash
# Builds Lorivane with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# the fuzz targets for a short fixed time, then every test.
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/install-packages
python3 tools/check_layers.py
cmake -S . -B build-check -DCMAKE_BUILD_TYPE=Debug -DLORIVANE_SANITIZE=ON -DLORIVANE_BENCH=ON
cmake --build build-check -j"$(nproc)"
if [ -f fuzz/run-fuzzers.sh ]; then
  bash fuzz/run-fuzzers.sh
fi
ctest --test-dir build-check --output-on-failure -j"$(nproc)"
