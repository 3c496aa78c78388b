// Writes valid saves to seed the LoadWorld fuzzer: an empty world and a new game, and the new game
// with the numbers no game reaches (INT_MIN, INT_MAX, -2^30; NaN and the infinities) in every
// 32-bit integer or float field of one storage's first component, one file per storage and value.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "content/new_game.h"
#include "ecs/persistence/world_file.h"

namespace {

void Write(const TECSWorld& world, const std::filesystem::path& path) {
  TBinaryWriter writer;
  DumpWorld(world, writer);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(writer.Data().data()), std::streamsize(writer.Data().size()));
}

// Sets every field of `kind` in the record, nested records and arrays included; the count of
// fields set.
int Spoil(void* record, const TRecordLayout& layout, TFieldKind kind, uint32_t bits) {
  int set = 0;
  for (const TFieldLayout& f : layout.Fields) {
    void* p = f.Addr(record);
    if (f.Kind == kind) {
      std::memcpy(p, &bits, 4);
      ++set;
    } else if (f.Kind == TFieldKind::Record) {
      set += Spoil(p, *f.Element, kind, bits);
    } else if (f.Kind == TFieldKind::FixedArray) {
      for (int32_t i = 0; i < f.Count; ++i)
        set += Spoil(static_cast<char*>(p) + size_t(i) * f.Stride, *f.Element, kind, bits);
    } else if (f.Kind == TFieldKind::DynArray) {
      for (int32_t i = 0; i < f.DynSize(p); ++i)
        set += Spoil(f.DynAt(p, i), *f.Element, kind, bits);
    }
  }
  return set;
}

template <class T> uint32_t Bits(T v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, 4);
  return bits;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  TECSWorld empty;
  Write(empty, dir / "empty.sav");
  TECSWorld game;
  CreateNewGame(game);
  Write(game, dir / "new_game.sav");

  const struct {
    const char* name;
    TFieldKind kind;
    uint32_t bits;
  } values[] = {
      {"int_min", TFieldKind::Int32, Bits(std::numeric_limits<int32_t>::min())},
      {"int_max", TFieldKind::Int32, Bits(std::numeric_limits<int32_t>::max())},
      {"minus_2_30", TFieldKind::Int32, Bits(-(int32_t(1) << 30))},
      {"nan", TFieldKind::Float32, Bits(std::numeric_limits<float>::quiet_NaN())},
      {"inf", TFieldKind::Float32, Bits(std::numeric_limits<float>::infinity())},
      {"minus_inf", TFieldKind::Float32, Bits(-std::numeric_limits<float>::infinity())},
  };
  int files = 0;
  for (size_t s = 0; s < game.Storages().size(); ++s) {
    const TGenericECSStorage* storage = game.Storages()[s];
    if (storage->DenseUsed == 0) continue;
    for (const auto& v : values) {
      TECSWorld spoilt;
      CreateNewGame(spoilt);
      TGenericECSStorage* target = spoilt.FindStorage(storage->StorageName());
      if (Spoil(const_cast<void*>(target->ComponentAt(0)), target->Layout(), v.kind, v.bits) == 0)
        continue;
      Write(spoilt, dir / (storage->ComponentName() + "." + v.name + ".sav"));
      ++files;
    }
  }
  std::printf("%d seeds with unreachable values\n", files);
  return 0;
}
