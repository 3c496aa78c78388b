// Every player action that says no leaves the world as it was: each action runs on every target
// of its kind (and on the wrong kinds, the null handle and impossible numbers) over a game the
// computer player has played for years, and every refusal is checked against the save's bytes
// from just before it. Actions that succeed simply carry the game on, so later calls meet the
// states they leave (a new working copy, a design in development, a mission moved on).
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/actions/building_actions.h"
#include "mechanics/actions/design_actions.h"
#include "mechanics/actions/mission_actions.h"
#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/actions/problem_actions.h"
#include "mechanics/actions/research_actions.h"
#include "mechanics/actions/rocket_designer_actions.h"
#include "mechanics/debug/debug_actions.h"
#include "mechanics/session/game_session.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/random_source.h"
#include "tools/autoplay/autoplay.h"

namespace {

using TCall = std::function<TActionResult()>;

struct TSweep {
  explicit TSweep(TGameSession& game) : Game(game) {}

  TGameSession& Game;
  std::set<TRefusal> Seen;            // the refusals met
  std::vector<std::string> Changed;  // the refused calls that changed the world

  TECSWorld& W() { return Game.World(); }

  // Entities holding T, in storage order, then the null handle and one entity of another kind.
  template <class T>
  std::vector<TECSEntity> Targets() {
    std::vector<TECSEntity> all;
    for (auto [e, value] : W().Each<T>()) {
      (void)value;
      all.push_back(e);
    }
    all.push_back(TECSEntity::Null());
    all.push_back(Game.Player());
    return all;
  }

  // The designers' working copies and the saved designs of both kinds: what designer actions
  // and fleet actions are given.
  std::vector<TECSEntity> Designs() {
    std::vector<TECSEntity> all = Targets<TRocketTemplate>();
    for (TECSEntity e : Targets<TPayloadTemplate>()) all.push_back(e);
    for (TECSEntity e : W().Storage<TSelectedRocketDesign>().Entities()) all.push_back(e);
    for (TECSEntity e : W().Storage<TSelectedPayloadDesign>().Entities()) all.push_back(e);
    return all;
  }

  void Run(const std::string& what, const TCall& call) {
    const std::vector<uint8_t> before = DumpBytes(W());
    const TActionResult result = call();
    if (result) return;
    Seen.insert(result.Code);
    if (DumpBytes(W()) != before) Changed.push_back(what);
  }
  // `action` on every target in turn; the targets are read afresh for each action because a
  // success may replace them.
  template <class F>
  void Each(const std::string& what, const std::vector<TECSEntity>& targets, F&& action) {
    for (TECSEntity e : targets) Run(what + " #" + std::to_string(e.Id), [&] { return action(e); });
  }

  void Research() {
    Each("StartResearch", Targets<TResearchNode>(), [](TECSEntity e) { return StartResearch(e); });
  }

  void Buildings() {
    Each("UpgradeBuilding", Targets<TBuildingDef>(),
         [](TECSEntity e) { return UpgradeBuilding(e); });
  }

  void Missions() {
    const std::vector<TECSEntity> missions = Targets<TMission>();
    Each("AcceptMission", missions, [](TECSEntity m) { return AcceptMission(m); });
    for (TECSEntity design : Designs()) {
      Each("ChooseMissionPayload", missions,
           [&](TECSEntity m) { return ChooseMissionPayload(m, design); });
      Each("ChooseMissionRocket", missions,
           [&](TECSEntity m) { return ChooseMissionRocket(m, design); });
      Each("ChooseKickStage", missions, [&](TECSEntity m) { return ChooseKickStage(m, design); });
    }
    Each("BuildMissionPayload", missions, [](TECSEntity m) { return BuildMissionPayload(m); });
    Each("BuildMissionRocket", missions, [](TECSEntity m) { return BuildMissionRocket(m); });
    const int32_t now = CurrentDate(W());
    for (int32_t date : {now - 1, now, now + 1, now + 3, now + 24, now + 25})
      Each("PlanLaunch", missions, [&](TECSEntity m) { return PlanLaunch(m, date); });
    Each("WithdrawLaunch", missions, [](TECSEntity m) { return WithdrawLaunch(m); });
    Each("RemoveMission", missions, [](TECSEntity m) { return RemoveMission(m); });
    Each("CancelMission", missions, [](TECSEntity m) { return CancelMission(m); });
  }

  void Fleet() {
    Each("OpenRocketDesign", Designs(), [](TECSEntity d) { return OpenRocketDesign(d); });
    Each("OpenPayloadDesign", Designs(), [](TECSEntity d) { return OpenPayloadDesign(d); });
    Each("ArchiveDesign", Designs(), [](TECSEntity d) { return ArchiveDesign(d); });
    Each("UnarchiveDesign", Designs(), [](TECSEntity d) { return UnarchiveDesign(d); });
    Each("ToggleDesignArchive", Designs(), [](TECSEntity d) { return ToggleDesignArchive(d); });
    Each("ToggleDesignTest", Designs(), [](TECSEntity d) { return ToggleDesignTest(d); });
  }

  void Problems() {
    for (TECSEntity design : Designs()) {
      std::vector<TECSEntity> problems{TECSEntity::Null(), Game.Player()};
      TProblems list;
      if (design.TryGet(list))
        for (int32_t i = 0; i < list.count; ++i)
          problems.push_back(TECSEntity{&W(), list.items[size_t(i)].Id});
      Each("StartGroundTest", problems, [&](TECSEntity p) { return StartGroundTest(design, p); });
      Each("StartFix", problems, [&](TECSEntity p) { return StartFix(design, p); });
      Each("InstrumentProblem", problems,
           [&](TECSEntity p) { return InstrumentProblem(design, p); });
    }
  }

  // The payload designer on a new project, then on a saved design opened read-only.
  void PayloadDesigner() {
    const auto project = [&]() -> TECSEntity {
      return W().Count<TSelectedPayloadDesign>() == 0
                 ? TECSEntity::Null()
                 : W().SingletonEntity<TSelectedPayloadDesign>();
    };
    for (const std::string& name : {std::string(), std::string("Проба")})
      Run("StartPayloadDevelopment", [&] { return StartPayloadDevelopment(project(), name); });
    Each("SetPayloadHull", Targets<TSCType>(), [&](TECSEntity h) {
      return SetPayloadHull(project(), h);
    });
    for (int32_t slot = 0; slot <= 6; ++slot)
      Each("SetPayloadDevice slot " + std::to_string(slot), Targets<TDevice>(),
           [&](TECSEntity d) { return SetPayloadDevice(project(), slot, d); });
    Each("SetPayloadEnergySource", Targets<TEnergySource>(), [&](TECSEntity s) {
      return SetPayloadEnergySource(project(), s);
    });
    // The figures the start pays for come with the update.
    Game.RunUpdate();
    for (const std::string& name : {std::string(), std::string("Проба")})
      Run("StartPayloadDevelopment", [&] { return StartPayloadDevelopment(project(), name); });
  }

  void RocketDesigner() {
    const auto project = [&] { return RocketWorkingDesign(W()); };
    for (const std::string& name : {std::string(), std::string("Проба")})
      Run("StartRocketDevelopment", [&] { return StartRocketDevelopment(project(), name); });
    for (int32_t type = 0; type <= int32_t(TRocketType::RB); ++type)
      Run("SetRocketType", [&] { return SetRocketType(project(), TRocketType(type)); });
    for (int32_t stage = 0; stage <= 5; ++stage) {
      Each("SetStageEngine stage " + std::to_string(stage), Targets<TEngineData>(),
           [&](TECSEntity e) { return SetStageEngine(project(), stage, e); });
      for (int32_t count : {-1, 0, 1, 9})
        Run("SetStageEngineCount",
            [&] { return SetStageEngineCount(project(), stage, count); });
    }
    for (int32_t mass : {-5, 0, 500}) {
      Run("SetDesignPayload", [&] { return SetDesignPayload(project(), mass); });
      Run("SetKickStageMass", [&] { return SetKickStageMass(project(), mass); });
    }
    Game.RunUpdate();
    for (const std::string& name : {std::string(), std::string("Проба")})
      Run("StartRocketDevelopment", [&] { return StartRocketDevelopment(project(), name); });
  }

  void Everything() {
    Research();
    Buildings();
    Missions();
    Problems();
    // Fresh projects first: they accept edits, and their start may be refused for the money.
    Run("NewRocketDesign", [&] { return NewRocketDesign(W()); });
    RocketDesigner();
    Run("NewPayloadDesign", [&] { return NewPayloadDesign(W()); });
    PayloadDesigner();
    Fleet();
    // Fleet() left a saved design open in each designer: read-only copies refuse every edit.
    RocketDesigner();
    PayloadDesigner();
    Run("UnlockAll", [&] { return CanUnlockAll(W()) ? TActionResult::Done() : UnlockAll(Game); });
  }
};

TEST(RefusedActions, NoRefusedActionChangesTheWorld) {
  SeedRandom(3);
  TGameSession game = TGameSession::NewGame();
  ASSERT_EQ(Autoplay(game, 96, {}).monthsPlayed, 96);
  TSweep sweep(game);
  sweep.Everything();
  // The same again with no money and no design experience, where every paid step says no.
  game.Player().GetPtr<TMoney>().v = 0;
  for (auto [design, xp] : game.World().Each<TDesignXP>()) {
    (void)xp;
    design.GetPtr<TDesignXP>().xp = 0;
  }
  sweep.Everything();
  EXPECT_EQ(sweep.Changed, std::vector<std::string>{});
  // The sweep met the refusals of each theme, the ones that come late in an action among them.
  for (TRefusal code :
       {TRefusal::WrongTarget, TRefusal::NotEnoughMoney, TRefusal::AlreadyResearched,
        TRefusal::ReadOnlyDesign, TRefusal::EmptyName, TRefusal::SlotUnavailable,
        TRefusal::PartNotResearched, TRefusal::NoSuchStage, TRefusal::BadMass,
        TRefusal::NotAccepted, TRefusal::WrongStep, TRefusal::ProblemUnknown,
        TRefusal::NotEnoughExperience})
    EXPECT_TRUE(sweep.Seen.count(code)) << int(code);
}

}  // namespace
