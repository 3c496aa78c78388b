#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
if [[ -x build/release/src/zelvora ]]; then
  exec build/release/src/zelvora "$@"
fi
echo "The game has no window yet: the engine, its tests and benchmarks are built in build/release."
