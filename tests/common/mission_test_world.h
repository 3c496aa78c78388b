// A small world for mission and flight tests: the mini world with buildings that open ranges
// and mission slots, plus builders for bodies, hulls, devices, missions with stages, saved
// payload and rocket designs, and design problems with known chances.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/mini_world.h"

struct TTestMissionStage {
  std::string name;
  int32_t time = 0;
  int32_t percent = 100;
  TMissionStageKind kind = TMissionStageKind::mskOrbit;
  int32_t dv = 0;
  bool landing = false;
};

struct TMissionWorld : TMiniWorld {
  // Antenna at level 3 (up to the inner planets), administration 3 (three missions), launch pad
  // 1, no cosmonaut centre; a low-orbit body "Земля" with windows every 12 months.
  TMissionWorld();

  TECSEntity AddBody(const std::string& name, TSpaceRange range, TBodyDeltaV dv,
                     TLaunchWindows windows);
  // Researched hulls and devices carry no requirement; others need an incomplete node.
  TECSEntity AddHull(const std::string& name, TSCClass scClass, bool researched = true,
                     int32_t crew = 0);
  TECSEntity AddDevice(const std::string& name, bool researched = true);
  // A programme mission with its estimate payload (weight 500, cost 100, time 2), the given
  // stages (entities with `TMissionStage`, `TNeededDeltaV` and maybe `TStageLanding`), reward
  // {support 100, 50 science a month for 2 months, money 0} and the next mission number.
  TECSEntity AddMission(const std::string& name, std::vector<TTestMissionStage> stages,
                        TSCClass scClass = TSCClass::scSatellite, int32_t crew = 0,
                        TMissionKind kind = TMissionKind::mkOrbit);
  // A saved payload design of the hull with these devices, the test batteries and statistics.
  TECSEntity AddPayloadDesign(TECSEntity hull, std::vector<TECSEntity> devices = {},
                              TPartData part = {"Спутник-Т", 500, 120, 3},
                              int32_t reliability = 80);
  // A saved one-stage launcher of `engines` engines of a strong test engine; its statistics are
  // computed by the next refresh.
  TECSEntity AddRocketDesign(const std::string& name, int32_t engines = 1, int32_t payload = 1000);
  // A problem of the design with these chances, no difficulty (so information gains are exact).
  TECSEntity AddProblem(TECSEntity design, int32_t chance, int32_t failChance,
                        TProblemDanger danger = TProblemDanger::pdMajor,
                        TProblemEffect effect = TProblemEffect::peRollPenalty,
                        const std::string& name = "Тестовая проблема");

  // Puts the mission in `status` with the designs chosen (the payload copied onto the mission).
  void Prepare(TECSEntity mission, TMissionStatus status, TECSEntity payloadDesign,
               TECSEntity rocket = TECSEntity::Null());

  TECSEntity Earth;
  TECSEntity Hull;
  TECSEntity Batteries;
  TECSEntity Engine;
  int32_t NextMissionId = 2;
};
