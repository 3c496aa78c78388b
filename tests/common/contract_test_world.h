// A new game for the contract, station and science tests, with finders for its content and
// short-cuts that play a mission's end the way the turn does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/ecs.h"
#include "model/components.h"

// Puts the developer settings back to their defaults when a test ends, so that no other test
// plays with a changed contract frequency.
struct TDefaultSettingsAfter {
  TDefaultSettingsAfter();
  ~TDefaultSettingsAfter();
  TDefaultSettingsAfter(const TDefaultSettingsAfter&) = delete;
  TDefaultSettingsAfter& operator=(const TDefaultSettingsAfter&) = delete;
};

struct TContractTestWorld {
  TContractTestWorld();

  TECSWorld& W() { return *World; }
  int32_t& Date() { return World->SingletonRef<TGameDate>().v; }
  int32_t MissionCounter() { return World->Singleton<TGlobalMissionId>().v; }

  // Content by name: a programme mission by number, a contract template (the first one modelled
  // on programme mission `missionId`, or on any when 0), a body, a device.
  TECSEntity Programme(int32_t id);
  TECSEntity Template(const std::string& name, int32_t missionId = 0);
  TECSEntity RepairTemplate();
  TECSEntity ResupplyTemplate();
  TECSEntity Body(const std::string& name);
  TECSEntity Device(const std::string& name);

  // The programme mission counts as completed for good.
  void Finish(int32_t id);
  // Gives the template a fixed ΔV factor so stage needs and rewards can be worked out exactly.
  void FixFactor(TECSEntity contractTemplate, float factor);
  // The mission ends with this status and is cleaned up as the turn does; whether it stays.
  bool EndMission(TECSEntity mission, TMissionStatus status = TMissionStatus::Complete);
  // A base or module contract made from the template, flown and left as a finished installation.
  TECSEntity Install(TECSEntity contractTemplate);
  // A saved payload design with these devices in a capsule hull.
  TECSEntity PayloadDesign(const std::vector<TECSEntity>& devices);

  // The texts of the pending notifications, which are then dropped as after a refresh.
  std::vector<std::string> TakeNotifications();

  TDefaultSettingsAfter Settings;
  std::unique_ptr<TECSWorld> World;
};

class TContractWorldTest : public ::testing::Test, public TContractTestWorld {};

// Runs one system once over the world, as its group would.
template <class S>
void RunSystem(TECSWorld& world) {
  S system(world);
  system.Init();
  if (auto filter = system.Filter())
    for (TECSEntity e : *filter) system.Process(e);
  system.Execute();
}

// Some entity carries this mission number (handles of destroyed missions may be reused).
bool MissionExists(TECSWorld& world, int32_t missionId);
// The mission's stage entities in flight order.
std::vector<TECSEntity> StagesOf(TECSEntity mission);
// Entities carrying component T that point at `target` through their `target` field.
template <class T>
std::vector<TECSEntity> MissionsAimedAt(TECSWorld& world, TECSEntity target) {
  std::vector<TECSEntity> found;
  for (TECSEntity e : world.Storage<T>().Entities())
    if (e.Get<T>().target == target) found.push_back(e);
  return found;
}
