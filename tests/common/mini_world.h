// A small hand-built world for rule tests: the player with new-game values, the turn singletons,
// and whatever buildings and research nodes a test adds; both groups run over it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include <optional>

#include "mechanics/session/game_session.h"
#include "model/components.h"

struct TMiniWorld {
  TMiniWorld();
  TMiniWorld(const TMiniWorld&) = delete;
  TMiniWorld& operator=(const TMiniWorld&) = delete;

  TECSEntity AddBuilding(TBuildingKind kind, const std::string& name, int32_t level,
                         std::vector<TBuildingLevelInfo> levels);
  // A building of this kind with four levels that cost nothing and need no support.
  TECSEntity AddFreeBuilding(TBuildingKind kind, int32_t level);
  TECSEntity AddNode(const std::string& name, int32_t cost, TECSEntity required = TECSEntity::Null());
  TECSEntity AddPlus(int32_t needed, const std::vector<TECSEntity>& requires_list);

  // Builds and starts both groups (the update runs once), as a game start does.
  void Start();
  // Turn, then collect the notifications it made, then update; returns those notifications.
  std::vector<std::string> NextTurn();
  std::vector<std::string> Refresh();

  int32_t& Money() { return Player.GetPtr<TMoney>().v; }
  int32_t& Support() { return Player.GetPtr<TSupportPoints>().v; }
  int32_t& Points() { return Player.GetPtr<TResearchPoints>().v; }
  int32_t& Date() { return World.SingletonRef<TGameDate>().v; }

  // The world is built here, then handed to the game session that Start makes.
  std::unique_ptr<TECSWorld> FBuilt = std::make_unique<TECSWorld>();
  TECSWorld& World = *FBuilt;
  TECSEntity Player;
  TECSEntity BudgetTimer;
  std::optional<TGameSession> Session;
};

class TMiniWorldTest : public ::testing::Test, public TMiniWorld {};
