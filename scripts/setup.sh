#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [release|asan|packages]   (default: release; packages only installs)
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake ninja-build libgtest-dev libbenchmark-dev nlohmann-json3-dev
          qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev xvfb xauth libgl1-mesa-dri
          fonts-dejavu-core fonts-noto-color-emoji
          qt6-svg-dev desktop-file-utils appstream lintian dpkg-dev file fakeroot gzip)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

kind="${1:-release}"
case "$kind" in
  packages) exit 0 ;;
  release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  # -O1 keeps the sanitizers' reports exact and runs the tests several times faster; line tables
  # (-g1) are all a report's stack needs, and cost far less to build than full debug information.
  asan) options=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" -DZELVORA_SANITIZE=ON
                 -DZELVORA_BENCH=OFF -DZELVORA_QUICK_BUILD=ON) ;;
  *) echo "unknown build kind: $kind (release, asan or packages)" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" -G Ninja "${options[@]}" >/dev/null
cmake --build "build/$kind" --parallel "$(nproc)"
