// The process-wide developer settings object.
#include "mechanics/turn/game_settings.h"

TGameSettings& GameSettings() {
  static TGameSettings settings;
  return settings;
}
