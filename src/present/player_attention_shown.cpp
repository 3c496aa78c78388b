// Which parts of the game wait for the player.
#include "present/player_attention_shown.h"

#include "mechanics/buildings/buildings.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"

// All missions are walked without an early exit, because different missions may raise different
// flags.
TPlayerAttentionShown PlayerAttentionShown(TECSWorld& world) {
  TPlayerAttentionShown attention;
  for (auto [mission, status] : world.Each<TMissionStatus>()) {
    // Once one mission waits, the short circuit spares the rest this check.
    attention.MissionWaits = attention.MissionWaits || MissionNeedsAction(mission);
    attention.RocketNeeded = attention.RocketNeeded || status == TMissionStatus::SelectingRocket;
    attention.PayloadNeeded =
        attention.PayloadNeeded || status == TMissionStatus::SelectingPayload;
  }
  // Having no design at all raises the flag even when no mission is choosing one.
  attention.RocketNeeded = attention.RocketNeeded || world.Count<TRocketTemplate>() == 0;
  attention.PayloadNeeded = attention.PayloadNeeded || world.Count<TPayloadTemplate>() == 0;
  attention.NoResearch = world.Count<TCurrentResearch>() == 0;
  for (auto [building, level] : world.Each<TBuildingLevel>()) {
    (void)level;
    // One upgradable building settles the answer, so the loop stops there.
    if (CanUpgradeBuilding(world, building)) {
      attention.BuildingReady = true;
      break;
    }
  }
  attention.OfferAcceptable = OfferAcceptableNow(world);
  return attention;
}
