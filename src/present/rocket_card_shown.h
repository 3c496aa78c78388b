// What a rocket or kick-stage card shows, in its fleet form and on a mission's rocket page.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"

// Text colours of the design cards.
enum class TCardColour : uint8_t { White, Green, Red, Grey, DarkRed, Amber };

// Unsolved problems the player knows of, and of these the ones known to be catastrophic.
struct TOpenProblems {
  int32_t open = 0;
  int32_t critical = 0;
};
TOpenProblems OpenProblems(TECSEntity design);

// A rocket or kick-stage card: without a mission its fleet form, with one its form on the
// mission's rocket page.
struct TRocketCardShown {
  std::string name;
  std::string type;
  std::string stats;
  std::string fit;
  TCardColour fitColour = TCardColour::White;
  std::string action;
  bool actionEnabled = false;
  // Fleet form: experience and the test button.
  bool xpShown = false;
  std::string xp;
  bool testShown = false;
  std::string test;
  bool testEnabled = false;
  std::string problems;  // empty: hidden
  TCardColour problemsColour = TCardColour::Amber;
};
TRocketCardShown RocketCardShown(TECSEntity design, TECSEntity mission);
TRocketCardShown KickStageCardShown(TECSEntity design, TECSEntity mission);
