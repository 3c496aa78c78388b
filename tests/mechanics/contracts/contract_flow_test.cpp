// A contract played through the game's routines: offered by a turn, accepted, built, launched,
// flown and paid, then counted on its template and cleared away.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mechanics/actions/mission_actions.h"
#include "common/game_fixture.h"
#include "common/watched_game.h"
#include "content/missions.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/flight/launch_problems.h"
#include "mechanics/turn/calendar.h"
#include "common/contract_test_world.h"
#include "mechanics/turn/game_settings.h"
#include "mechanics/flight/launch_script.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/design/rocket_design.h"
#include "model/random_source.h"

namespace {

constexpr char BallisticTest[] = "Протестировать баллистическую ракету средней дальности";

// Adds to the watched game the two long procedures the test needs: developing a rocket from
// nothing and playing a script to its end. Both go through the game's own routines and check their
// progress on the way, so a failure shows up at the step that caused it.
struct TContractPlayer : TWatchedGame {

  // A saved one-stage rocket of one first-stage engine, developed, with every problem it was
  // born with already fixed so the flight is clean.
  TECSEntity DevelopRocket(int32_t payloadMass) {
    // The engine's research is marked complete directly, which spares the test the turns of
    // researching it.
    ResearchNodeNamed(W(), "РД-101").Put(TResearchComplete{});
    const TECSEntity project = NewRocketProject(W());
    TStagesData& stages = project.GetPtr<TStagesData>();
    stages.payload = payloadMass;
    TECSEntity engine;
    for (TECSEntity e : W().Storage<TEngineData>().Entities())
      if (e.Get<TEngineData>().name == "РД-101") engine = e;
    stages.stages[0].Set(TStageData{engine, 1});
    // Stage figures are worked out on request: the component asks for them and the refresh carries
    // it out. The error can be read only after that, and design work starts from a project without
    // one.
    project.Put(TRequestCalculateStageStats{});
    Game.Refresh();
    EXPECT_EQ(project.Get<TStageStats>().error, "");
    EXPECT_TRUE(StartRocketDesignWork(project));
    const TECSEntity rocket = W().Singleton<TUsedTemplate>().v;
    // The limit of 40 turns keeps a design that never finishes from hanging the test; the check
    // after the loop reports it instead.
    for (int i = 0; i < 40 && rocket.Has<TDesigning>(); ++i) Turn();
    EXPECT_FALSE(rocket.Has<TDesigning>());
    TProblems problems;
    // The problem list is a local copy, but its items are entities, so setting solved through them
    // changes the rocket's real problems.
    if (rocket.TryGet(problems))
      for (int32_t i = 0; i < problems.count; ++i)
        problems.items[size_t(i)].GetPtr<TProblemState>().solved = true;
    // A pad as large as the rocket needs, as if built earlier.
    const int32_t pad = int32_t(rocket.Get<TAddStagesStats>().need_launchpad) + 1;
    TBuildingLevel& level = FindBuilding(W(), TBuildingKind::bkLaunchPad).GetPtr<TBuildingLevel>();
    // The need is cut to a whole number and raised by one, so 3.4 gives level 4 and exactly 3 also
    // gives 4. Taking the maximum keeps a pad that is already larger.
    level.v = std::max(level.v, pad);
    return rocket;
  }

  // Plays the script line by line until an empty line marks the end, rolling for flight problems
  // after each line. None may fire, because DevelopRocket has solved those the rocket had.
  void PlayScript(TECSEntity mission) {
    while (mission.Has<TScript>()) {
      TScript script = mission.Get<TScript>();
      if (NextScriptLine(script).empty()) {
        FinishScript(mission);
        break;
      }
      // The script was advanced in a local copy. Without writing it back, the next pass would read
      // the old position again and the loop would not end.
      mission.Set(script);
      EXPECT_FALSE(RollFlightProblems(mission, script.atLaunch, script.count).fired);
    }
    Game.Refresh();
  }
};

}  // namespace

TEST(ContractFlow, MilitaryContractIsOfferedFlownAndPaid) {
  // The offer's arrival, the payload's mass and the reward are all random; the fixed seed makes
  // the run repeatable.
  SeedRandom(4242);
  const TDefaultSettingsAfter defaults;
  TContractPlayer p;
  TECSWorld& w = p.W();
  w.SingletonRef<TMoney>().v = 20000;
  // The template is modelled on programme mission 2 and is not offered until that mission is
  // finished.
  ProgrammeMission(w, 2).Put(TPrimaryFinished{0});
  TECSEntity contractTemplate;
  for (TECSEntity t : w.Storage<TContractTemplate>().Entities())
    if (t.Get<TContractTemplate>().name == BallisticTest) contractTemplate = t;

  // The customer's payload weighs at most 1500 kg; the rocket is ready before the offer comes.
  const TECSEntity rocket = p.DevelopRocket(1500);
  TECSEntity contract;
  // A suborbital template comes up in about one month out of five, so 60 turns are ample. The
  // assertion after the loop stops the test if no offer came.
  for (int i = 0; i < 60 && contract.IsNull(); ++i) {
    p.Turn();
    for (TECSEntity e : w.Storage<TContractSource>().Entities())
      if (e.Get<TContractSource>().template_ == contractTemplate) contract = e;
  }
  ASSERT_FALSE(contract.IsNull());
  EXPECT_TRUE(p.Saw("Новый заказ доступен для: Земля"));
  // The number and the reward are copied now because the contract entity is gone by the time they
  // are compared at the end.
  const int32_t number = contract.Get<TMissionId>().v;
  const TMissionReward reward = contract.Get<TMissionReward>();

  ASSERT_TRUE(AcceptMission(contract));
  ASSERT_TRUE(BuildMissionPayload(contract));  // the payload is the customer's: nothing to build
  EXPECT_EQ(contract.Get<TMissionStatus>(), TMissionStatus::SelectingRocket);
  contract.Put(TSelectedRocket{rocket});
  ASSERT_TRUE(BuildMissionRocket(contract));
  // Waits for the rocket to be built. If 20 turns are not enough, the status is still wrong and
  // planning the launch fails at the next assertion.
  for (int i = 0; i < 20 && contract.Get<TMissionStatus>() != TMissionStatus::SelectingLaunch; ++i)
    p.Turn();
  ASSERT_TRUE(PlanLaunch(contract, CurrentDate(w) + 1));
  p.Turn();
  ASSERT_EQ(contract.Get<TMissionStatus>(), TMissionStatus::Launch);

  StartLaunchScript(contract);
  p.PlayScript(contract);
  ASSERT_EQ(contract.Get<TMissionStatus>(), TMissionStatus::Flight);
  // Read after the rocket and the launch are behind and before the flight stage is played, so that
  // the difference is the reward alone.
  const int32_t money = w.SingletonRef<TMoney>().v;
  ClearStageResult(contract);
  StartStageScript(contract);
  p.PlayScript(contract);
  ASSERT_EQ(contract.Get<TMissionStatus>(), TMissionStatus::Complete);
  EXPECT_EQ(w.SingletonRef<TMoney>().v, money + reward.money);

  // Payment comes when the stage script ends, but counting and removal wait for the next turn,
  // hence one more turn before the last checks.
  p.Turn();
  EXPECT_FALSE(MissionExists(w, number)) << "a paid contract leaves the game";
  EXPECT_EQ(contractTemplate.Get<TContractCompletions>(),
            (TContractCompletions{reward.MonthScience > 0 ? 1 : 0, reward.support > 0 ? 1 : 0}));
}
