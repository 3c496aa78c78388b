// The buildings screen's texts, read from a building's definition, level and upgrade.
#include "present/building_card_shown.h"

#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"

namespace {
// The description of a level; empty for an index outside the building's levels.
std::string LevelDesc(const TBuildingDef& def, int32_t level) {
  // The range is checked on the signed value before the cast, so a negative level can't turn into
  // a huge index. With three levels, 0 to 2 give a text, and -1 or 3 give an empty string.
  return level >= 0 && level < int32_t(def.levels.size()) ? def.levels[size_t(level)].desc
                                                          : std::string();
}
}  // namespace

std::string SupportHeaderText(TECSWorld& world) {
  const TECSEntity player = world.SingletonEntity<TCurrentPlayer>();
  return "Поддержка: " + std::to_string(SupportInUse(world)) + " занято из " +
         std::to_string(player.Get<TSupportPoints>().v);
}

// Components the building lacks leave their defaults, so the card is still filled in.
TBuildingCardShown BuildingCardShown(TECSEntity building) {
  TBuildingDef def;
  TBuildingLevel level;
  building.TryGet(def);
  building.TryGet(level);
  TBuildingCardShown view;
  view.name = def.name;
  view.level = "ур." + std::to_string(level.v);
  TBuildingUpgrade upgrade;
  // An upgrade under way takes over the card. The early return leaves nextDesc empty, which hides
  // that line.
  if (building.TryGet(upgrade)) {
    view.desc = "Строится ур." + std::to_string(upgrade.target) + ": " + LevelDesc(def, upgrade.target);
    TFutureEvent event;
    // The months left are the event's month minus the current one, so event 30 at date 27 gives 3;
    // a building with no event shows 0.
    const int32_t left = building.TryGet(event) ? event.v - CurrentDate(*building.World) : 0;
    view.button = "Строится: " + std::to_string(left) + " мес.";
    return view;
  }
  view.desc = LevelDesc(def, level.v);
  const int32_t next = level.v + 1;
  // Levels are indexed from 0, so with three levels a building at level 1 offers level 2, and one
  // at level 2 gets next = 3 and the maximum caption.
  if (next >= 1 && next < int32_t(def.levels.size())) {
    const TBuildingLevelInfo& info = def.levels[size_t(next)];
    view.nextDesc = "-> " + info.desc;
    view.button = "Улучшить -> " + std::to_string(info.support) + "❤ " +
                  std::to_string(info.money) + "К🪙 " + std::to_string(info.time) + " мес.";
  } else {
    view.button = "Макс. уровень";
  }
  return view;
}
