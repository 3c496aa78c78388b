// Writes valid saves to seed the LoadWorld fuzzer: a new game and the same game a few turns on.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/new_game.h"
#include "ecs/persistence/world_file.h"

static void Write(const TECSWorld& world, const std::filesystem::path& path) {
  TBinaryWriter writer;
  DumpWorld(world, writer);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(writer.Data().data()), std::streamsize(writer.Data().size()));
}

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
  return 0;
}
