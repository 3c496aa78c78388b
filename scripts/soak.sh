#!/usr/bin/env bash
# Opt-in soak, not part of the test suite: the computer player plays long campaigns over several
# seeds in the AddressSanitizer + UndefinedBehaviorSanitizer build of the simulator, with the
# invariant check after every month. Any sanitizer report, invariant breach or early stop fails.
# Usage: scripts/soak.sh [MONTHS] [SEEDS]      (defaults: 2000 months, seeds "1 2 3 4 5")
# ZELVORA_SOAK_BUILD=DIR uses an existing sanitizer build in DIR instead of setting up build/asan.
set -euo pipefail
cd "$(dirname "$0")/.."

months="${1:-2000}"
seeds="${2:-1 2 3 4 5}"
build="${ZELVORA_SOAK_BUILD:-}"
if [[ -z "$build" ]]; then
  scripts/setup.sh asan
  build=build/asan
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for seed in ${seeds//,/ }; do
  echo "== seed $seed: $months months"
  out="$(printf 'new\nautoplay %s --check\n' "$months" | "$build/src/zelvora-sim" --seed "$seed" --no-autosave 2>&1)" ||
    { echo "$out"; echo "== seed $seed FAILED (exit status)"; failed=1; continue; }
  echo "$out" | grep -v '^>'
  if grep -q '^Stopped early' <<<"$out"; then
    echo "== seed $seed FAILED (stopped early)"
    failed=1
  fi
done
exit "$failed"
