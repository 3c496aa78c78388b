#!/usr/bin/env bash
# Builds the Debian package of the game (CPack) and prints where it is.
# Usage: scripts/package.sh [BUILD_FOLDER]   (default build/package, a build of the programs only)
# An existing build (the test command passes build/release) is reused: it is switched to the
# installed game's save folder for the package and switched back afterwards, which rebuilds only
# the two programs' entry points.
set -euo pipefail
cd "$(dirname "$0")/.."
# Standard output carries only the package's path; everything else goes to standard error.
exec 3>&1 1>&2
scripts/setup.sh packages
build="${1:-build/package}"

options=(-DZELVORA_XDG_SAVES=ON -DCMAKE_INSTALL_PREFIX=/usr)
if [[ -f "$build/CMakeCache.txt" ]]; then
  if ! grep -q '^ZELVORA_XDG_SAVES:BOOL=ON$' "$build/CMakeCache.txt"; then
    # A build whose programs keep their saves in "." (tests rely on it) gets them back.
    restore() {
      cmake -S . -B "$build" -DZELVORA_XDG_SAVES=OFF >/dev/null &&
        cmake --build "$build" --parallel "$(nproc)" --target zelvora zelvora-sim >/dev/null
    }
    trap restore EXIT
  fi
  cmake -S . -B "$build" "${options[@]}" >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVORA_TESTS=OFF \
    -DZELVORA_BENCH=OFF "${options[@]}" >/dev/null
fi
cmake --build "$build" --parallel
rm -f "$build"/zelvora_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/zelvora_*.deb)
echo "$deb" >&3
