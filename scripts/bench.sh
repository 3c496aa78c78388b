#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks (release build). Extra arguments go to each benchmark,
# e.g. scripts/bench.sh --benchmark_filter=Filter
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
for b in build/release/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
