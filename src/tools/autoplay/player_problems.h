// The computer player at the problems panel and the test range: designs the missions use are
// tested for their hidden problems, and the experience they earn pays for ground tests and fixes.
#pragma once

#include "tools/autoplay/player.h"

// Keeps the test range busy with the designs that matter most (those the missions under way fly,
// with problems still to find), and spends design experience on the known problems: a fix when
// its chance is fair, a ground test to learn more first.
void ManageProblems(TPlayer& player);

// How much the known, unsolved problems of a saved design threaten a flight: the chance each
// strikes (10 while unknown) weighted by its danger (a catastrophe in full, unknown danger by
// half, a major one by 0.4, a minor one by 0.1).
double KnownRisk(TECSEntity design);
// Whether the player would rather design anew than fly this design again: its known risk is high
// and the money for a new design is there.
bool AvoidDesign(TPlayer& player, TECSEntity design);
