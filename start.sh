#!/usr/bin/env bash
# Builds Lorivane and starts it on the shipped content: it runs in the folder of
# sample articles and texts, so the file requester opens there. Extra words are
# passed on: ./start.sh NT M
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/install-packages

if [ -f build/CMakeCache.txt ]; then
  echo "Building Lorivane..."
else
  echo "Building Lorivane (first run: a few minutes)..."
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The build's progress on one line that each step overwrites, so the terminal
# holds no more than a line or two when the trainer takes it over; on a
# failure the whole log is shown.
show_progress() {
  local line
  while IFS= read -r line; do
    case "$line" in
      "["*"%]"*) printf '\r\033[K%s' "${line:0:79}" ;;
    esac
  done
  printf '\r\033[K'
}

if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build build -j"$(nproc)" --target lorivane; } 2>&1 < /dev/null | tee "$log" | show_progress; then
  cat "$log"
  exit 1
fi
rm -f "$log"  # exec ends this shell without running its traps

cd data/samples
exec ../../build/app/lorivane "$@"
