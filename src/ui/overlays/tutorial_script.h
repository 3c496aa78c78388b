// The game's tutorial: twenty steps from the welcome to the first launch, shown by the window's
// tutorial overlay. The steps name the controls they frame as a ui script does, and do the
// player's part through the engine's tutorial tasks.
#pragma once

#include <vector>

#include "ui/overlays/tutorial.h"

class TfmMain;

// The steps for the window as it is now: "Начните новую игру." only when no game runs.
std::vector<TTutorialStep> TutorialScript(TfmMain& main);
// Builds the steps and starts them on the window's overlay.
void StartTutorialScript(TfmMain& main);
