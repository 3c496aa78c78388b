#!/usr/bin/env bash
# Sets up, builds and runs every test twice: a normal build, then one under AddressSanitizer and
# UndefinedBehaviorSanitizer; then makes the Debian package from the normal build and checks it.
# Any of them failing fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The window toolkit's system libraries (fonts, display, OpenGL) keep allocations for the life of
# the process; only those libraries are named, so a leak of the game's own code is still reported.
export LSAN_OPTIONS="suppressions=$PWD/tests/ui/lsan.supp"

for kind in release asan; do
  echo "== $kind build"
  scripts/setup.sh "$kind"
  echo "== $kind tests"
  ctest --test-dir "build/$kind" --output-on-failure --parallel "$(nproc)"
done

echo "== Debian package (from the release build)"
deb=$(scripts/package.sh build/release)
echo "== package checks"
scripts/check_package.sh "$deb"
