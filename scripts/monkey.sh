#!/usr/bin/env bash
# Opt-in long monkey run, not part of the test suite: the window's monkey test (random taps,
# selections and hostile typing over a new game and the computer player's 120- and 600-month
# games, months played in between) over more seeds and actions than the suite's, in the
# AddressSanitizer + UndefinedBehaviorSanitizer build. Any sanitizer report, exception reaching
# the window, broken invariant or save that does not load back fails it, naming the seed, the game
# and the last actions.
# Usage: scripts/monkey.sh [ACTIONS] [SEEDS]   (defaults: 3000 actions per game, seeds "1 2 3 4 5")
# ZELVORA_MONKEY_BUILD=DIR uses an existing build in DIR (a release build runs it faster).
set -euo pipefail
cd "$(dirname "$0")/.."

actions="${1:-3000}"
seeds="${2:-1 2 3 4 5}"
build="${ZELVORA_MONKEY_BUILD:-}"
if [[ -z "$build" ]]; then
  scripts/setup.sh asan
  build=build/asan
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/ui/lsan.supp"
seeds="${seeds// /,}"
seeds="${seeds//,,/,}"
ZELVORA_MONKEY_SEEDS="$seeds" ZELVORA_MONKEY_ACTIONS="$actions" \
  "$build/tests/ui_tests" --gtest_filter='Monkey.*' 2>&1 | grep -Ev '^(message|confirm|input|error): '
exit "${PIPESTATUS[0]}"
