// The tutorial's "След. ход" on a step, played on the game alone: the step's part, then the month
// when it asks for one, until its condition holds (at most a game year).
#pragma once

#include "mechanics/tutorial/tutorial_tasks.h"

// True when the step completed; false when it did not within a year or a month could not pass.
bool PlayTutorialTask(TGameSession& game, TTutorialTask task);
// Every step in order, from wherever the game stands; true when all completed.
bool PlayTutorialTasks(TGameSession& game);
