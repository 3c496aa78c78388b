// The computer player at the launch screens: every launch and stage that is ready is played,
// and what each flight ended in is counted for the summary.
#pragma once

#include "tools/autoplay/player.h"

// Plays every launch and mission stage that waits for the player, as often as they come ready.
void FlyMissions(TPlayer& player);

// After a turn: missions that ended during it (a link that never came back) are counted.
void CountTurnOutcomes(TPlayer& player);

// The next-turn button stopped at a mission that cannot be flown (its link is lost, so the
// launch screen offers only "Завершить миссию"): the player closes it. False when the mission
// is not such a one.
bool CloseUnflyableMission(TPlayer& player, TECSEntity mission);
