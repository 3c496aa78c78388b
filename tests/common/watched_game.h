// A new game whose turns keep everything they showed, for tests that play many months and then
// ask whether a notification appeared.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/game_fixture.h"

struct TWatchedGame {
  TTestGame Game = NewTestGame();
  std::vector<std::string> Shown;

  TECSWorld& W() { return Game.W(); }
  void Turn() {
    const std::vector<std::string> shown = Game.NextTurn();
    Shown.insert(Shown.end(), shown.begin(), shown.end());
  }
  bool Saw(const std::string& text) const {
    return std::find(Shown.begin(), Shown.end(), text) != Shown.end();
  }
};
