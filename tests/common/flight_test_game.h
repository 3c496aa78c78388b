// A new game brought, through the game's own routines, to a test mission that waits for its
// launch: a test payload and a one-stage rocket designed, built and the launch month come.
#pragma once

#include <cstdint>
#include <string>

#include "mechanics/session/game_session.h"

struct TLaunchReadyGame {
  TGameSession Game;
  TECSEntity Mission;  // programme mission 2, in status Launch
  TECSEntity Payload;  // saved payload design
  TECSEntity Rocket;   // saved rocket design

  TECSWorld& W() { return Game.World(); }
};

TLaunchReadyGame GameWithMissionAtLaunch();

// Every problem of the design is marked solved, and one problem made from the named template
// with these chances is added: the only one that can fire in flight.
TECSEntity OnlyProblem(TECSEntity design, const std::string& templateName, int32_t chance,
                       int32_t failChance);
