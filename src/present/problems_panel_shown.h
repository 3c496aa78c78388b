// What the problems panel shows of a saved design: its header (experience, ground testing), the
// discovered problems in the order the panel lists them, and one small record per problem card
// with every text and state the card draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"

// Where a problem's card stands: solved 0, danger not known 1, else 2 + danger (minor 2, major 3,
// catastrophic 4). The panel lists higher ranks first.
int32_t ProblemRank(TECSEntity problem);
// The design's discovered problems, highest rank first, ordered by an exchange sort over the
// design's list (not a stable one: equal ranks come out in the order the swaps leave them).
std::vector<TECSEntity> PanelProblems(TECSEntity design);
// The first problem of the design's list that is discovered and not solved; null when none.
TECSEntity FirstOpenProblem(TECSEntity design);

struct TProblemsPanelHeaderShown {
  std::string FirstSegment;    // "Ракета" for a rocket design, else "ПН"
  std::string Section;         // how many problems are discovered
  std::string Experience;      // the design's experience points
  bool Testing = false;        // under ground test (the lamp is lit)
  std::string TestText;        // what the test range does for the design
  std::string TestingCaption;  // the test button: stop or start
};
// The header of the panel for a design carrying problems.
TProblemsPanelHeaderShown ProblemsPanelHeaderShown(TECSEntity design);

// How a card is coloured: green for solved, the danger's colour once it is known, else grey.
enum class TProblemTone : uint8_t { Unknown, Minor, Major, Catastrophic, Solved };

struct TProblemCardShown {
  bool NameKnown = false;
  std::string Name;               // "Неизвестная проблема" until the name is known
  std::string Meta;               // danger (or a guess), chances, difficulty, instrumentation
  std::string Percent;            // the information, or "✓" once solved
  int32_t Info = 0;               // 0 .. 100, the bar's fill
  TProblemTone Tone = TProblemTone::Unknown;
  bool Solved = false;            // no buttons
  std::string TestCaption;        // ground test, or how long the running one still takes
  std::string FixCaption;         // estimated fix chance, or how long the running fix takes
  std::string InstrumentCaption;  // its price, or "Замечено ✓" once instrumented
  std::string Detail;             // the expanded card's facts ("\r\n" between lines)
  std::string Log;                // the problem's history; empty when none
};
// The card of one problem.
TProblemCardShown ProblemCardShown(TECSEntity problem);

// Width of the information bar's fill: width × info / 100, halves to even.
int32_t InfoBarFill(int32_t width, int32_t info);
