// The small rule-test world.
#include "common/mini_world.h"


// Creates the player, date, mission limit and budget timer as plain entities, to which a test adds
// buildings and research nodes before Start moves the world into a game session. Moving the
// pointer leaves the world itself in place, so the World reference and the entity handles stay
// usable. Refresh and NextTurn need Start first, because Session is empty until then.
TMiniWorld::TMiniWorld() {
  Player = World.NewEntity();
  Player.Add(TMoney{200});
  Player.Add(TResearchPoints{0});
  Player.Add(TSupportLevel{1});
  Player.Add(TSupportPoints{50});
  Player.Add(TAllowedRanges{TSpaceRanges{TSpaceRange::Suborbital, TSpaceRange::LowOrbit}});
  Player.Add(TUnlockedRocketTypes{TRocketTypes{TRocketType::Stages1}});
  Player.Add(TTotalGlobalBonuses{});
  Player.Add(TPermanentGlobalBonuses{});
  Player.Add(TCurrentPlayer{});
  World.NewEntity().Add(TGameDate{0});
  World.NewEntity().Add(TMaxMissions{1});
  BudgetTimer = World.NewEntity();
  BudgetTimer.Add(TRecalcBudget{});
  BudgetTimer.Add(TFutureEvent{60, "Пересмотр бюджета"});
}

TECSEntity TMiniWorld::AddBuilding(TBuildingKind kind, const std::string& name, int32_t level,
                                       std::vector<TBuildingLevelInfo> levels) {
  const TECSEntity e = World.NewEntity();
  // The level goes into both the definition and the building's current level, so the two begin
  // equal.
  e.Add(TBuildingDef{kind, name, level, std::move(levels)});
  e.Add(TBuildingLevel{level});
  return e;
}

TECSEntity TMiniWorld::AddFreeBuilding(TBuildingKind kind, int32_t level) {
  // The entries run from "0" to "3", so the level passed should lie in that range.
  return AddBuilding(kind, "Здание", level,
                     {{"0", 0, 0, 0}, {"1", 0, 0, 0}, {"2", 0, 0, 0}, {"3", 0, 0, 0}});
}

TECSEntity TMiniWorld::AddNode(const std::string& name, int32_t cost, TECSEntity required) {
  const TECSEntity e = World.NewEntity();
  e.Add(TResearchNode{name, "", cost});
  // Without a prerequisite the component is left off instead of holding a null entity.
  if (!required.IsNull()) e.Add(TResearchRequired{required});
  return e;
}

TECSEntity TMiniWorld::AddPlus(int32_t needed, const std::vector<TECSEntity>& requires_list) {
  TResearchMultiRequire multi;
  // Three nodes with needed 2 give count 3 and needed 2.
  multi.count = int32_t(requires_list.size());
  multi.needed = needed;
  for (size_t i = 0; i < requires_list.size(); ++i) multi.requires_[i] = requires_list[i];
  const TECSEntity e = World.NewEntity();
  e.Add(multi);
  return e;
}

// Call it once: FBuilt is empty after the move.
void TMiniWorld::Start() { Session.emplace(TGameSession::Start(std::move(FBuilt))); }

std::vector<std::string> TMiniWorld::Refresh() { return Session->Refresh(); }

std::vector<std::string> TMiniWorld::NextTurn() {
  Session->TakeTurn();
  return Session->Refresh();
}
