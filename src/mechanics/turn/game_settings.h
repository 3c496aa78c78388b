// The few process-wide developer settings of the game, gathered in one object: the debug panel
// changes them and the rules read them.
#pragma once

#include <cstdint>

struct TGameSettings {
  // Rocket cost coefficient in percent, read by the rocket statistics ("Кстоим.ракет").
  int32_t RocketCostPercent = 50;
  // Contract frequency, read by the contract generator ("частота контрактов"); 100 is the
  // shortest offer period of each range, 500 the usual game.
  int32_t ContractFrequency = 500;
  // Contract offers expected per month, as the generator worked them out in the last turn.
  float ContractChance = 0;
};

// The one settings object of the process (starts with the defaults above).
TGameSettings& GameSettings();
