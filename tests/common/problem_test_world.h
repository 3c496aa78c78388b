// A small world for the problem and flight-damage rule tests: the date, the player, the 28
// problem templates of the campaign, and builders for hulls, devices and saved designs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

struct TProblemTestWorld {
  TProblemTestWorld();
  TProblemTestWorld(const TProblemTestWorld&) = delete;
  TProblemTestWorld& operator=(const TProblemTestWorld&) = delete;

  int32_t& Date() { return World.SingletonRef<TGameDate>().v; }
  TTotalGlobalBonuses& Bonuses() { return Player.GetPtr<TTotalGlobalBonuses>(); }

  // The campaign template with this name (fails the test when absent).
  TECSEntity Template(const std::string& name);
  TECSEntity AddHull(TSCClass scClass, int32_t energy = 0, int32_t reliability = 80);
  TECSEntity AddDevice(const std::string& name, int32_t energy = 0);
  // Saved designs with the given reliability and no problems yet.
  TECSEntity AddPayloadDesign(TSCClass scClass, int32_t reliability);
  TECSEntity AddRocketDesign(int32_t reliability, bool kickStage = false);
  // A problem of the design made from the named template and put into its list.
  TECSEntity AddProblem(TECSEntity design, const std::string& templateName);
  int32_t& XP(TECSEntity design);

  TECSWorld World;
  TECSEntity Player;
  int32_t NextDesign = 1;
};

class TProblemWorldTest : public ::testing::Test, public TProblemTestWorld {};

// The texts of all pending notifications, oldest first.
std::vector<std::string> Notifications(TECSWorld& world);
// The mission-log lines of one mission, oldest first.
std::vector<std::string> MissionLog(TECSEntity mission);
