// What the missions tab shows of an accepted mission: the missions listed, the page a status
// opens, the designs each preparation page offers, and the texts, bars and states of the
// payload, rocket and launch-preparation pages. The pages only draw these records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

// The accepted missions (with a status), in storage order.
std::vector<TECSEntity> AcceptedMissions(TECSWorld& world);
// The mission kept selected: `kept` while it is still listed, else the first listed, else null.
TECSEntity KeptMission(const std::vector<TECSEntity>& missions, TECSEntity kept);

// The page a status opens: payload 0, rocket 1, launch preparation 2, launch and flight 3.
int32_t MissionStatusPage(TMissionStatus status);
// The furthest page the player may step to: the status page, and the launch preparation while
// the rocket is being built (to see the months the launch can be planned in).
int32_t MissionFurthestPage(TMissionStatus status);

// The designs the pages list, in storage order, neither archived nor still in development:
// payloads that fit the mission; launchers of two to four stages (one stage too for a suborbital
// mission); kick stages.
std::vector<TECSEntity> MissionPayloadDesigns(TECSEntity mission);
std::vector<TECSEntity> MissionRocketDesigns(TECSEntity mission);
std::vector<TECSEntity> MissionKickStageDesigns(TECSWorld& world);
// A kick stage can be chosen: a stage lasts longer than a month and the flight is not suborbital.
bool MissionTakesKickStage(TECSEntity mission);

// A build step's progress: hidden, or value of maximum.
struct TBuildProgress {
  bool Shown = false;
  int32_t Value = 0;
  int32_t Maximum = 100;
};

struct TMissionPayloadPageShown {
  std::string Hint;
  int32_t Reliability = 0;
  std::string CostText;
  bool BuildShown = false;
  std::string BuildText;  // "Собрать" or "Продолжить"
  TBuildProgress Progress;
  std::string PayloadNeeds;  // the payload requirements memo
  std::string RocketNeeds;   // the rocket requirements memo
};
TMissionPayloadPageShown MissionPayloadPageShown(TECSEntity mission);

struct TMissionRocketPageShown {
  bool ReliabilityKnown = false;  // a rocket is chosen
  int32_t Reliability = 0;
  std::string CostText;
  bool BuildShown = false;
  std::string Memo;  // the rocket check's error, or what is approved
  TBuildProgress Progress;
};
TMissionRocketPageShown MissionRocketPageShown(TECSEntity mission);

// One of the 24 months a launch can be planned in: its rating, and whether the payload and the
// rocket are built by then (from the months their construction ends; a step not yet started or a
// rocket not yet chosen is never ready).
struct TLaunchMonth {
  int32_t Month = 0;
  TLaunchDateRating Rating = TLaunchDateRating::ldrUnreachable;
  int32_t Penalty = 0;
  bool PayloadReady = false;
  bool RocketReady = false;
  std::string Text;  // "month year — rating", with what is not built yet
};
// The months after the current one, from the launch preparation on (empty before the rocket is
// being built).
std::vector<TLaunchMonth> LaunchMonths(TECSEntity mission);
// The month the payload or the rocket is built by; −1 while that is not known.
int32_t PayloadReadyMonth(TECSEntity mission);
int32_t RocketReadyMonth(TECSEntity mission);

struct TMissionPreparationPageShown {
  bool Active = false;  // the page shows a mission from the rocket's construction on
  std::string AvailableDv;  // "-" while it cannot be told
  std::string RequiredDv;
  std::string PayloadReliability;
  bool DatesEnabled = false;
  int32_t SelectedMonth = -1;  // the planned month, −1 for none
  bool ButtonShown = false;
  bool Planned = false;        // the button withdraws the plan
  std::string ButtonText;
  std::string LaunchpadWarning;  // empty when the pad is big enough
  std::string CrewWarning;       // empty when no cosmonaut centre is missing
  std::string MonthsText;
  TBuildProgress Progress;
};
// The page with `chosen` the month picked in the list (−1 for none; a plan overrides it).
TMissionPreparationPageShown MissionPreparationPageShown(TECSEntity mission, int32_t chosen);
