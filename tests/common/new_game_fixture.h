// Test builder: a world holding a complete new game.
#pragma once

#include <memory>

#include "ecs/ecs.h"

// A fresh world filled by CreateNewGame.
std::unique_ptr<TECSWorld> MakeNewGame();
