// The developer tools of the Saves tab's "Отладка" group and of the command-line switches: they
// unlock research, build every building, reveal problems, pick the most troubled design and
// list the programme's progress by year. They act on the running game like the player's
// actions, without a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

class TGameSession;

// "Unlock all" is refused, changing nothing, when an unfinished research item already carries
// progress: the tool adds progress to every one and the core refuses a second copy.
TActionResult CanUnlockAll(TECSWorld& world);
// "Unlock all": money 1000000, every unfinished research item made current with progress
// 100000, then a whole month and the refresh's update.
TActionResult UnlockAll(TGameSession& game);
// "Build all": every building at its last level, its upgrade and the upgrade's event dropped,
// then a whole month and the refresh's update.
TActionResult BuildAll(TGameSession& game);

// "Problems": every problem of every design fully known (information 100, every fact).
void RevealAllProblems(TECSWorld& world);
// The staged reveal that shows each look of a problem card, by position in a design's list: a
// solved problem fully known; the first known by name and danger at 25; the second fully known
// and its template made catastrophic (for every design that shares it); the fifth fully known
// and solved; every other one unknown.
void RevealProblemsStaged(TECSWorld& world);

// The design with the most problems among the not archived rocket (or payload) templates, the
// first met on a tie; the archived ones count only when no other has problems. Null when none.
TECSEntity MostTroubledDesign(TECSWorld& world, bool payload);
// The design experience the developer tools give a design they open, at least.
inline constexpr int32_t DebugDesignXP = 12;
// Raises the design's experience to DebugDesignXP when it is lower.
void GiveDebugDesignXP(TECSEntity design);

// "Лог этапов": for every January from the first month to the current one, its date and the
// number of programme steps finished before it.
std::vector<std::string> StageLogLines(TECSWorld& world);

// The contract chance of the debug group: percent with at most two decimals, as short as it
// goes ("12.5%", "0%").
std::string ContractChanceText(float chance);
