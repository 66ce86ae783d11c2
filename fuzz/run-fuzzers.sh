#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build-fuzz) and runs each for a
# short fixed time, starting from its committed corpus under fuzz/corpus/.
# New inputs go to a scratch directory; the committed corpus is not changed.
# Exits non-zero when a target finds a crash or a broken property.
#   FUZZ_SECONDS  seconds per target (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-20}"
targets=(plain_format magazine_format line_index key_decoder utf8_reader word_list question_file markdown_import
  html_import)

cmake -S . -B build-fuzz \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLORIVANE_SANITIZE=ON -DLORIVANE_FUZZ=ON -DLORIVANE_TESTS=OFF >/dev/null
cmake --build build-fuzz -j2 --target "${targets[@]/#/fuzz_}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target" build-fuzz/artifacts
  echo "== fuzz_$target for ${seconds}s"
  if ! build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$target"- \
        "$scratch/$target" "fuzz/corpus/$target" 2>"$scratch/$target.log"; then
    tail -n 40 "$scratch/$target.log"
    echo "fuzz_$target failed; the input is in build-fuzz/artifacts/" >&2
    status=1
  else
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^Done" "$scratch/$target.log" || true
  fi
done
exit "$status"
