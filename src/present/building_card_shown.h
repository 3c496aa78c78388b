// What the buildings screen shows: the support header and, per building, its card's texts.
// Whether the upgrade button is enabled, and why not, is the upgrade action's check.
#pragma once

#include <string>

#include "ecs/ecs.h"

// "Поддержка: <in use> занято из <support points>".
std::string SupportHeaderText(TECSWorld& world);

struct TBuildingCardShown {
  std::string name;
  std::string level;        // "ур.<level>"
  std::string desc;         // what the level gives, or the level being built
  std::string nextDesc;     // "-> " and what the next level gives; empty: the line is hidden
  std::string button;       // the upgrade button's caption
  bool operator==(const TBuildingCardShown&) const = default;
};
TBuildingCardShown BuildingCardShown(TECSEntity building);
