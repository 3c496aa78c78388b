// A mission in flight for the damage-rule tests: a body, a hull, a payload whose devices the
// test fits, optional required devices and stages, and a rocket whose ΔV the mission can use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/problem_test_world.h"

struct TEffectTestWorld : TProblemTestWorld {
  // A satellite hull of energy 10 on an orbit mission in Flight at a body with flyby 3000,
  // orbit 4000 and landing 6000 m/s; no devices, stages or rocket yet.
  TEffectTestWorld();

  TECSEntity Fit(TECSEntity device);  // onto the mission's payload, returns the device
  void Require(TECSEntity device);    // the mission needs it
  TECSEntity Instrument(const std::string& name, int32_t energy = 0, bool orbitOnly = false);
  TECSEntity Reserve(const std::string& name, TProblemEffects effects, int32_t energy = 0);
  // A payload problem of its own template with this effect and magnitude, no difficulty (so
  // information gains are exact).
  TECSEntity Problem(TProblemEffect effect, int32_t magnitude = 0,
                     const std::string& name = "Тестовый сбой");

  // Stages by percent share; `landingLast` tags the last one as a landing.
  void SetStages(TMissionKind kind, const std::vector<int32_t>& percents, bool landingLast = false);
  // Selects a computed one-stage rocket; returns the ΔV it gives the mission (requirements are
  // set first, with `neededDv`).
  int32_t GiveRocket(int32_t neededDv);
  void SetBodyDeltaV(int32_t flyby, int32_t orbit, int32_t land);

  TMissionStatus Status() { return Mission.Get<TMissionStatus>(); }
  std::vector<TECSEntity> Effects();  // of the mission, in storage order
  std::vector<TECSEntity> StageList();

  TECSEntity Body;
  TECSEntity Hull;
  TECSEntity Payload;
  TECSEntity Mission;
};

class TEffectTest : public ::testing::Test, public TEffectTestWorld {};
