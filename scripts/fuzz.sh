#!/usr/bin/env bash
# Opt-in fuzzing of save-file loading with libFuzzer (clang), seeded with valid saves: an empty
# world, a new game, a late game the computer player makes (600 months), the saves of earlier
# versions the tests keep in tests/data/saves (the games the monkey test starts from), and the new
# game with INT_MIN, INT_MAX, -2^30, NaN or an infinity in every number of one storage; the
# dictionary holds those numbers too.
# Usage: scripts/fuzz.sh [SECONDS [LIBFUZZER OPTIONS...]]   (default 120 seconds). Crashing inputs
# are left in build/fuzz/.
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
    src/ecs/persistence/regular_file.cpp src/ecs/persistence/binary_stream.cpp \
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
shift || true
jobs="${ZELVORA_FUZZ_JOBS:-2}"

missing=()
for p in clang libclang-rt-14-dev cmake ninja-build nlohmann-json3-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Line tables are enough for the sanitizers' reports and build far faster than full debug data.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
  -DZELVORA_TESTS=OFF -DZELVORA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build build/fuzz --target zelvora_engine -j "$jobs"
flags=(-std=c++20 -O1 -gline-tables-only -Isrc -fsanitize=address,undefined -fno-sanitize-recover=all)
libs=(build/fuzz/src/libzelvora_engine.a build/fuzz/src/libzelvora_ecs.a)
clang++ "${flags[@]}" tests/fuzz/make_seeds.cpp "${libs[@]}" -fsanitize=fuzzer-no-link -o build/fuzz/make_seeds
clang++ "${flags[@]}" -fsanitize=fuzzer tests/fuzz/load_world_fuzz.cpp "${libs[@]}" -o build/fuzz/load_world_fuzz

rm -rf build/fuzz/corpus build/fuzz/late && mkdir -p build/fuzz/corpus build/fuzz/late
build/fuzz/make_seeds build/fuzz/corpus
# The simulator of an ordinary build makes the late game (saves are the same in every build).
sim="${ZELVORA_SIM:-}"
for candidate in build/release/src/zelvora-sim build/dev/src/zelvora-sim; do
  [[ -z "$sim" && -x "$candidate" ]] && sim="$candidate"
done
if [[ -z "$sim" ]]; then
  cmake --build build/fuzz --target zelvora-sim -j "$jobs"
  sim=build/fuzz/src/zelvora-sim
fi
printf 'new\nautoplay 600\nsave "Слот 1"\n' |
  ASAN_OPTIONS=detect_leaks=0 "$sim" --seed 1 --no-autosave --saves build/fuzz/late - >/dev/null
cp "build/fuzz/late/Слот 1.sav" build/fuzz/corpus/late_game.sav
for kept in tests/data/saves/*.sav; do
  cp "$kept" "build/fuzz/corpus/kept_$(basename "$kept")"
done
# Inputs may grow to the size of the largest seed, and a little past it.
max_len=$(($(stat -c %s build/fuzz/corpus/* | sort -n | tail -1) * 5 / 4))

cd build/fuzz
./load_world_fuzz -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len="$max_len" \
  -dict=../../tests/fuzz/save.dict -print_final_stats=1 "$@" corpus
