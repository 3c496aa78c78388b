// What the design cards of the fleets and the mission pages show, worked out once per card: the
// facts every saved design's card shares (experience, ground test, development, open problems)
// and the payload card's lines.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "mechanics/design/design_work.h"

struct TDesignCardShown {
  int32_t Xp = 0;
  bool Testing = false;      // under ground test
  int32_t XpNext = 0;        // the experience after this month's test
  bool InDevelopment = false;
  TDesignProgress Progress;  // while in development
  int32_t OpenProblems = 0;  // discovered and not solved
  int32_t CriticalProblems = 0;  // of those, known to be catastrophic
};
TDesignCardShown DesignCardShown(TECSEntity design);

// How a card colours its problems line and its fit line.
enum class TCardProblems : uint8_t { None, Open, Critical };
enum class TCardFit : uint8_t { Neutral, Fits, DoesNotFit };

struct TPayloadCardShown {
  std::string Name;   // the project name, + " (архив)"
  std::string Type;   // "class · mass", or the mass alone without a hull
  std::string Stats;  // "Приборы: …"
  // The experience label and the test button: only on a fleet card, one or the other.
  bool XpShown = false;
  std::string XpText;  // "xp🔧 -> next🔧" while under test
  bool TestShown = false;
  std::string TestText;  // "xp🔧"
  bool TestEnabled = false;
  TCardProblems Problems = TCardProblems::None;
  std::string ProblemsText;
  TCardFit Fit = TCardFit::Neutral;
  std::string FitText;
  std::string ActionText;
  bool ActionEnabled = false;
};
// The payload card of a saved design: the fleet's form with a null mission, else the mission
// page's form (does the design fit, may it still be chosen).
TPayloadCardShown PayloadCardShown(TECSEntity design, TECSEntity mission);
