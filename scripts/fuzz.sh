#!/usr/bin/env bash
# Opt-in fuzzing of save-file loading with libFuzzer (clang), seeded with valid saves.
# Usage: scripts/fuzz.sh [SECONDS]   (default 120). Crashing inputs are left in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

# --- OBJ model reader: scripts/fuzz.sh obj [SECONDS] (default 120) ------------------------------
# Fuzzes the nozzle model reader on its own, seeded with the generated nozzle and the face forms.
# Crashing inputs are left in build/fuzz-obj/.
if [[ "${1:-}" == obj ]]; then
  seconds="${2:-120}"
  for p in clang libclang-rt-14-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      apt-get update -qq
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
      break
    fi
  done
  out=build/fuzz-obj
  mkdir -p "$out"
  flags=(-std=c++20 -O1 -g -Isrc -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  clang++ "${flags[@]}" tests/fuzz/obj_loader_fuzz.cpp src/launch3d/obj_loader.cpp \
    src/launch3d/scene_graph.cpp src/launch3d/scene_math.cpp -o "$out/obj_loader_fuzz"
  clang++ -std=c++20 -O1 src/launch3d/art/make_nozzle.cpp -o "$out/make_nozzle"
  rm -rf "$out/corpus" && mkdir -p "$out/corpus"
  "$out/make_nozzle" "$out/corpus/nozzle.obj"
  printf 'v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 1\nvn 0 0 1\nf 1 2 3\nf 1/1 2/1 3/1\nf 1//1 2//1 3//1\nf -3/1/1 -2/1/1 -1/1/1\n' \
    >"$out/corpus/forms.obj"
  cd "$out"
  ./obj_loader_fuzz -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=1000000 corpus
  exit 0
fi
# ------------------------------------------------------------------------------------------------
seconds="${1:-120}"

missing=()
for p in clang libclang-rt-14-dev cmake ninja-build; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELVORA_TESTS=OFF -DZELVORA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build build/fuzz --target zelvora_engine
flags=(-std=c++20 -O1 -g -Isrc -fsanitize=address,undefined -fno-sanitize-recover=all)
clang++ "${flags[@]}" tests/fuzz/make_seeds.cpp build/fuzz/src/libzelvora_engine.a build/fuzz/src/libzelvora_ecs.a \
  -fsanitize=fuzzer-no-link -o build/fuzz/make_seeds
clang++ "${flags[@]}" -fsanitize=fuzzer tests/fuzz/load_world_fuzz.cpp build/fuzz/src/libzelvora_engine.a \
  build/fuzz/src/libzelvora_ecs.a -o build/fuzz/load_world_fuzz
rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus
build/fuzz/make_seeds build/fuzz/corpus
cd build/fuzz
./load_world_fuzz -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=300000 corpus
