// Bringing a new game to a mission ready for launch, for the flight and interpreter tests.
#include "common/flight_test_game.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "mechanics/actions/mission_actions.h"
#include "content/content_lookup.h"
#include "content/missions.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/problems/problem_generation.h"
#include "mechanics/design/rocket_design.h"

namespace {

// Checks the condition before each turn, so one that already holds costs no turn; otherwise it
// plays at most 40. A failed assertion leaves only this helper, and the caller goes on with its
// next step.
void TurnsUntil(TGameSession& game, auto done) {
  for (int i = 0; i < 40 && !done(); ++i) game.NextTurn(std::nullopt);
  ASSERT_TRUE(done());
}

}  // namespace

TLaunchReadyGame GameWithMissionAtLaunch() {
  TLaunchReadyGame g{TGameSession::NewGame(), {}, {}, {}};
  TECSWorld& w = g.W();
  w.SingletonRef<TMoney>().v = 5000;

  const TECSEntity payloadProject = NewPayloadProject(w);
  SetHullType(payloadProject, FindByName(w, &TSCType::name, "Исследовательская ракета"));
  payloadProject.Put(TRequestCalculatePayloadStats{});
  // The refresh has to come between the request and the start of design work, since it is what
  // answers the request for statistics.
  g.Game.Refresh();
  EXPECT_TRUE(StartPayloadDesignWork(payloadProject));
  g.Payload = w.Singleton<TUsedPayloadTemplate>().v;

  FindByName(w, &TResearchNode::Name, "ОРМ-65").Add(TResearchComplete{});
  const TECSEntity rocketProject = NewRocketProject(w);
  TStagesData& stages = rocketProject.GetPtr<TStagesData>();
  // The launcher is sized from the saved payload's weight, which is why the payload design comes
  // first.
  stages.payload = g.Payload.Get<TPartData>().weight;
  stages.stages[0].Set(TStageData{FindByName(w, &TEngineData::name, "ОРМ-65"), 4});
  rocketProject.Put(TRequestCalculateStageStats{});
  g.Game.Refresh();
  EXPECT_TRUE(StartRocketDesignWork(rocketProject));
  g.Rocket = w.Singleton<TUsedTemplate>().v;
  // Both designs are worked on over the same turns, and the mission is accepted only once neither
  // still carries TDesigning.
  TurnsUntil(g.Game, [&] { return !g.Payload.Has<TDesigning>() && !g.Rocket.Has<TDesigning>(); });

  g.Mission = ProgrammeMission(w, 2);
  EXPECT_TRUE(AcceptMission(g.Mission));
  SelectPayloadForMission(g.Mission, g.Payload);
  g.Game.Refresh();
  EXPECT_TRUE(BuildMissionPayload(g.Mission));
  TurnsUntil(g.Game,
             [&] { return g.Mission.Get<TMissionStatus>() == TMissionStatus::SelectingRocket; });
  g.Mission.Put(TSelectedRocket{g.Rocket});
  EXPECT_TRUE(BuildMissionRocket(g.Mission));
  TurnsUntil(g.Game,
             [&] { return g.Mission.Get<TMissionStatus>() == TMissionStatus::SelectingLaunch; });
  // Planned for the next month, so the single turn below brings the mission to Launch.
  EXPECT_TRUE(PlanLaunch(g.Mission, CurrentDate(w) + 1));
  g.Game.NextTurn(std::nullopt);
  EXPECT_EQ(g.Mission.Get<TMissionStatus>(), TMissionStatus::Launch);
  return g;
}

TECSEntity OnlyProblem(TECSEntity design, const std::string& templateName, int32_t chance,
                       int32_t failChance) {
  // This is a copy of the list: the solved marks go straight to the problem entities, but the new
  // entry and count reach the design only through the final Set.
  TProblems problems = design.Get<TProblems>();
  for (int32_t i = 0; i < problems.count; ++i)
    problems.items[size_t(i)].GetPtr<TProblemState>().solved = true;
  const TECSEntity problem = CreateProblemInstance(
      design, FindByName(*design.World, &TProblemTemplate::name, templateName));
  problem.Set(TProblemChances{chance, failChance});
  // The list is kept to 15 entries. With 3 problems the new one takes index 3 and the count
  // becomes 4; with 15 it replaces the one at index 14 and the count stays 15.
  problems.items[size_t(std::min(problems.count, 14))] = problem;
  problems.count = std::min(problems.count + 1, 15);
  design.Set(problems);
  return problem;
}
