// Test builder: a world holding a complete new game.
#include "new_game_fixture.h"

#include "content/new_game.h"

std::unique_ptr<TECSWorld> MakeNewGame() {
  auto world = std::make_unique<TECSWorld>();
  CreateNewGame(*world);
  return world;
}
