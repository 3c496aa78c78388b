// What the space overview shows, read from the world on every refresh.
#include "present/space_overview_shown.h"

#include <algorithm>
#include <utility>

#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// Builds the records the space overview draws by reading the world afresh on each call.
// SpaceOverviewShown gathers the date, the events and the body tiles, then settles which list and
// body are valid and passes those to SpaceCardsShown. That function can also be called alone, and
// then takes the view and body as given. The helpers keep no state between calls, so the result
// depends on the world and the two arguments.
bool RangeAllowed(TECSWorld& world, TECSEntity body) {
  TSpaceRange range;
  return body.TryGet(range) && world.Singleton<TAllowedRanges>().v.Contains(range);
}

bool BasesShown(TECSWorld& world) {
  for (auto [item, module] : world.Each<TBaseModule>()) {
    (void)module;
    if (item.Has<TResearchComplete>()) return true;
  }
  return false;
}

std::vector<std::string> ComingEvents(TECSWorld& world) {
  std::vector<std::pair<int32_t, std::string>> dated;
  for (auto [holder, event] : world.Each<TFutureEvent>()) {
    (void)holder;
    dated.emplace_back(event.v, FormatGameDate(event.v) + " " + event.message);
  }
  // Compares dates alone, so the sort must be stable to keep storage order within a date: dates 5,
  // 3, 5 come out as 3, then the two 5s as stored.
  std::stable_sort(dated.begin(), dated.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  lines.reserve(dated.size());
  for (auto& line : dated) lines.push_back(std::move(line.second));
  return lines;
}

std::vector<TBodyTileShown> BodyTiles(TECSWorld& world) {
  std::vector<TBodyTileShown> tiles;
  for (auto [body, data] : world.Each<TSpaceBody>()) {
    (void)data;
    if (RangeAllowed(world, body)) tiles.push_back({body});
  }
  for (auto [mission, m] : world.Each<TMission>()) {
    const auto tile = std::find_if(tiles.begin(), tiles.end(),
                                   [&](const TBodyTileShown& t) { return t.Body == m.body; });
    // A mission to a body outside the allowed ranges has no tile to count on.
    if (tile == tiles.end()) continue;
    TMissionStatus status;
    // Having a status separates accepted missions from the rest. Two missions in work and one
    // complete give UnderWay 2; one without a status can only set the dot, and is not tested once
    // the dot is on.
    if (mission.TryGet(status))
      tile->UnderWay += status != TMissionStatus::Complete ? 1 : 0;
    else if (!tile->Offer)
      tile->Offer = MissionOnOffer(mission);
  }
  return tiles;
}

// A mission, station or module stands on the list of the picked body (every body for none).
bool OfBody(TECSEntity mission, uint32_t body) {
  // Tested before the mission is read, so with no body picked even an entity without TMission
  // passes.
  if (body == TECSEntity::NullId) return true;
  TMission m;
  return mission.TryGet(m) && m.body.Id == body;
}

}  // namespace

TSpaceCardsShown SpaceCardsShown(TECSWorld& world, TSpaceView view, uint32_t body) {
  TSpaceCardsShown cards;
  switch (view) {
    case TSpaceView::svActive:
      for (auto [mission, m] : world.Each<TMission>()) {
        (void)m;
        TMissionStatus status;
        if (mission.TryGet(status) && status != TMissionStatus::Complete && OfBody(mission, body))
          cards.Missions.push_back(mission);
      }
      if (cards.Missions.empty())
        cards.Hint = std::string(body == TECSEntity::NullId ? "Нет миссий в работе."
                                                            : "Нет миссий к этому телу.") +
                     "\nНажмите «Миссии» выше и примите одну из предложенных.";
      break;
    case TSpaceView::svMissions:
      // Two passes put primary missions first while each group keeps its storage order.
      for (const bool primary : {true, false})
        for (auto [mission, m] : world.Each<TMission>()) {
          (void)m;
          if (mission.Has<TIsPrimary>() == primary && MissionOnOffer(mission) &&
              OfBody(mission, body))
            cards.Missions.push_back(mission);
        }
      break;
    case TSpaceView::svBases:
      for (auto [station, base] : world.Each<TIsBase>()) {
        (void)base;
        // Skipping here also leaves out the modules of an unfinished station.
        if (!station.Has<TPrimaryFinished>()) continue;
        if (OfBody(station, body)) cards.Bases.push_back({station, false});
        for (auto [module, link] : world.Each<TStationModule>())
          if (link.base == station && module.Has<TPrimaryFinished>() && OfBody(module, body))
            cards.Bases.push_back({module, true});
      }
      break;
    case TSpaceView::svExperiments:
      cards.Experiments = ExperimentList(
          world, body == TECSEntity::NullId ? TECSEntity::Null() : world.Unpack(body));
      break;
  }
  return cards;
}

TSpaceOverviewShown SpaceOverviewShown(TECSWorld& world, TSpaceView view, uint32_t body) {
  TSpaceOverviewShown shown;
  shown.Date = FormatGameDate(world.Singleton<TGameDate>().v);
  shown.BasesShown = BasesShown(world);
  // Settled before the cards are built, since they must match the view reported here.
  shown.View = !shown.BasesShown && view == TSpaceView::svBases ? TSpaceView::svActive : view;
  shown.Events = ComingEvents(world);
  shown.Tiles = BodyTiles(world);
  // Needs the tiles filled above: a picked body without a tile falls back to NullId, which lists
  // every body.
  const bool bodyShown =
      std::any_of(shown.Tiles.begin(), shown.Tiles.end(),
                  [&](const TBodyTileShown& tile) { return tile.Body.Id == body; });
  shown.Body = bodyShown ? body : TECSEntity::NullId;
  shown.Cards = SpaceCardsShown(world, shown.View, shown.Body);
  return shown;
}
