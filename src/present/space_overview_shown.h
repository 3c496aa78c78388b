// What the space overview shows: whether its "Базы" button is there, the coming events, the
// strip of bodies with their red dots and counts, and the cards of the list its filter buttons
// choose, for the body picked on the strip. The screen keeps only which list and which body the
// player picked, and whether the events are opened out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "mechanics/contracts/science_experiments.h"

// The card list the filter buttons choose ("Активные", "Базы", "Миссии", "Эксперименты").
enum class TSpaceView : uint8_t { svActive, svBases, svMissions, svExperiments };

// A body tile of the strip.
struct TBodyTileShown {
  TECSEntity Body;
  bool Offer = false;    // the red dot: one of its missions is on offer (MissionOnOffer)
  int32_t UnderWay = 0;  // its accepted missions that are not complete
  bool operator==(const TBodyTileShown&) const = default;
};

// A base card: a finished station, or one of its finished modules (indented under it).
struct TBaseCardShown {
  TECSEntity Station;
  bool Module = false;
  bool operator==(const TBaseCardShown&) const = default;
};

// The cards of one list for one body (null body: every body).
struct TSpaceCardsShown {
  // "Активные": the accepted missions not complete; "Миссии": the missions on offer, programme
  // missions first; both in storage order.
  std::vector<TECSEntity> Missions;
  // "Базы": every finished station, each followed by its finished modules.
  std::vector<TBaseCardShown> Bases;
  std::vector<TExperimentInfo> Experiments;  // "Эксперименты": as ExperimentList gives them
  std::string Hint;  // an empty "Активные" list says where the next mission comes from
};

struct TSpaceOverviewShown {
  std::string Date;
  bool BasesShown = false;  // some base module's research is complete
  // The list and body the cards are for: "Базы" falls back to "Активные" while it is not shown,
  // and a body no longer on the strip (another game was started) to every body.
  TSpaceView View = TSpaceView::svActive;
  uint32_t Body = TECSEntity::NullId;
  // "date message" of every coming event, soonest first (events of one month as stored).
  std::vector<std::string> Events;
  // The bodies in an allowed range, in storage order.
  std::vector<TBodyTileShown> Tiles;
  TSpaceCardsShown Cards;
};

// The overview with the card list `view` and the body `body` (an entity id, NullId for none)
// picked.
TSpaceOverviewShown SpaceOverviewShown(TECSWorld& world, TSpaceView view, uint32_t body);
// The cards alone, for a new pick of list or body between refreshes.
TSpaceCardsShown SpaceCardsShown(TECSWorld& world, TSpaceView view, uint32_t body);
