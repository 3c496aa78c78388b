// The game side of the tutorial: the first mission it follows ("Испытательный запуск"), and for
// each of its steps that waits on the game what completes it and what it does for the player.
// The window's tutorial shows the texts and frames the controls; everything it does to the game
// goes through here, so the walk from a new game to a ready launch is tested without a window.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "mechanics/session/game_session.h"

// The steps that wait on the game, in the tutorial's order.
enum class TTutorialTask : uint8_t {
  AcceptTestMission,  // the test mission has a status
  DesignPayload,      // a payload design exists
  ResearchEngine,     // "ОРМ-65" current or done
  FinishFirstWork,    // "ОРМ-65" researched and the payload design developed
  TestPayload,        // the payload design is on the test range
  ResearchSatellite,  // "ПС-1" current or done
  BuildPayload,       // the mission's payload is chosen and being built
  DesignRocket,       // a rocket design exists
  ResearchCamera,     // "Камера" current or done
  BuildRocket,        // the mission's rocket is chosen and being built, "2 ступени" current or done
  WaitForRocket,      // the rocket is built
  PlanLaunch,         // the launch is planned (or the mission is past it)
  WaitForLaunch,      // launch day has come (or the mission is over)
};

// The mission the tutorial prepares; the null handle when the game has none of that name.
TECSEntity TutorialMission(TECSWorld& world);
// The research node of that name; the null handle when there is none.
TECSEntity ResearchNamed(TECSWorld& world, const std::string& name);
// The designs the tutorial follows: the one open in the designer when it is a saved design,
// else the newest saved one; the null handle when there is none.
TECSEntity TutorialPayloadDesign(TECSWorld& world);
TECSEntity TutorialRocketDesign(TECSWorld& world);

// The test mission has flown: it is finished, or launched and past its launch day. The steps
// that prepare it then have nothing left to show.
bool TutorialLaunchPast(TECSWorld& world);

// The step's condition holds (a missing mission, design or research never completes it).
bool TutorialTaskDone(TECSWorld& world, TTutorialTask task);

enum class TTutorialNext : uint8_t { Check, TakeTurn };
// The player's part of the step, done for them: accepting, designing, choosing, building,
// planning. TakeTurn when the step can only go on once a month has passed (money, research or
// work still short); the caller then takes the turn with the next-turn button's rules.
TTutorialNext DoTutorialTask(TGameSession& game, TTutorialTask task);
