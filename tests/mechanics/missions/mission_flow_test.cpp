// End-to-end scripts of the player's actions on a new game: designs made, the first programme
// mission accepted, built, launched and flown checkpoint by checkpoint, lost to a problem,
// offered again, flown to completion and cleaned up; and the same seed giving the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mechanics/actions/mission_actions.h"
#include "common/game_fixture.h"
#include "content/missions.h"
#include "mechanics/flight/launch_problems.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/design/design_work.h"
#include "mechanics/flight/launch_script.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/problems/problem_generation.h"
#include "mechanics/design/rocket_design.h"
#include "model/random_source.h"

namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

template <class T> TECSEntity NamedEntity(TECSWorld& world, std::string T::*field, const std::string& name) {
  auto& storage = world.Storage<T>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i)
    if (storage.Payload[size_t(i)].*field == name) return world.Unpack(storage.Dense[size_t(i)]);
  ADD_FAILURE() << "no " << name;
  return TECSEntity::Null();
}

// The player's side of a game: designing, preparing and flying, through the game's routines only.
struct TPlayer {
  TTestGame Game = NewTestGame();
  std::vector<std::string> Shown;  // every notification and flight line, in order

  TECSWorld& W() { return Game.W(); }
  void Turn() {
    const std::vector<std::string> shown = Game.NextTurn();
    Shown.insert(Shown.end(), shown.begin(), shown.end());
  }
  void TurnsUntil(auto done, int limit = 40) {
    for (int i = 0; i < limit && !done(); ++i) Turn();
    ASSERT_TRUE(done());
  }

  // A saved payload design of the test hull with the default batteries, under development.
  TECSEntity DesignTestPayload() {
    const TECSEntity project = NewPayloadProject(W());
    SetHullType(project, NamedEntity(W(), &TSCType::name, "Исследовательская ракета"));
    project.Put(TRequestCalculatePayloadStats{});
    Game.Refresh();
    EXPECT_TRUE(StartPayloadDesignWork(project));
    return W().Singleton<TUsedPayloadTemplate>().v;
  }

  // A saved one-stage rocket of four small research engines sized for the payload.
  TECSEntity DesignTestRocket(int32_t payloadMass) {
    ResearchNodeNamed(W(), "ОРМ-65").Add(TResearchComplete{});
    const TECSEntity project = NewRocketProject(W());
    TStagesData& stages = project.GetPtr<TStagesData>();
    stages.payload = payloadMass;
    stages.stages[0].Set(TStageData{NamedEntity(W(), &TEngineData::name, "ОРМ-65"), 4});
    project.Put(TRequestCalculateStageStats{});
    Game.Refresh();
    EXPECT_TRUE(project.Get<TStageStats>().error.empty());
    EXPECT_TRUE(StartRocketDesignWork(project));
    return W().Singleton<TUsedTemplate>().v;
  }

  // Plays the running script as the launch screens do: one check per line, a fired problem
  // resolved at once, the script finished when exhausted.
  void PlayScript(TECSEntity mission) {
    while (mission.Has<TScript>()) {
      TScript script = mission.Get<TScript>();
      const std::string line = NextScriptLine(script);
      if (line.empty()) {
        FinishScript(mission);
        break;
      }
      mission.Set(script);
      const TFlightProblemRoll roll = RollFlightProblems(mission, script.atLaunch, script.count);
      if (roll.fired) {
        Shown.push_back(roll.text);
        Shown.push_back(ResolvePendingProblem(mission));
      }
    }
    Game.Refresh();
  }

  // From acceptance to the launch month: payload and rocket built, launch planned and due.
  void PrepareAndLaunch(TECSEntity mission, TECSEntity payload, TECSEntity rocket) {
    ASSERT_TRUE(AcceptMission(mission));
    SelectPayloadForMission(mission, payload);
    Game.Refresh();
    ASSERT_TRUE(BuildMissionPayload(mission));
    TurnsUntil([&] { return mission.Get<TMissionStatus>() == TMissionStatus::SelectingRocket; });
    mission.Put(TSelectedRocket{rocket});
    ASSERT_TRUE(BuildMissionRocket(mission));
    TurnsUntil([&] { return mission.Get<TMissionStatus>() == TMissionStatus::SelectingLaunch; });
    ASSERT_TRUE(PlanLaunch(mission, CurrentDate(W()) + 1));
    Turn();
    ASSERT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Launch);
    ASSERT_TRUE(MissionNeedsAction(mission));
    StartLaunchScript(mission);
    PlayScript(mission);
  }

  // Flies every stage that is ready, waiting out the months between them.
  void FlyStages(TECSEntity mission) {
    for (int guard = 0; guard < 20; ++guard) {
      TMissionStatus status;
      if (!mission.TryGet(status) || status != TMissionStatus::Flight) return;
      if (mission.Has<TFutureEvent>() || mission.Has<TMissionLinkLost>()) {
        Turn();
        continue;
      }
      ClearStageResult(mission);
      StartStageScript(mission);
      PlayScript(mission);
    }
  }
};

// Replaces the design's problems by one made from the named template, with the given chances.
TECSEntity OnlyProblem(TECSWorld& world, TECSEntity design, const std::string& templateName,
                       int32_t chance, int32_t failChance) {
  TProblems problems = design.Get<TProblems>();
  for (int32_t i = 0; i < problems.count; ++i)
    problems.items[size_t(i)].GetPtr<TProblemState>().solved = true;
  const TECSEntity problem =
      CreateProblemInstance(design, NamedEntity(world, &TProblemTemplate::name, templateName));
  problem.Set(TProblemChances{chance, failChance});
  problems.items[size_t(std::min(problems.count, 14))] = problem;
  problems.count = std::min(problems.count + 1, 15);
  design.Set(problems);
  return problem;
}

TEST(MissionFlow, TestLaunchIsLostThenFlownAgainToCompletion) {
  SeedRandom(2024);
  TPlayer p;
  TECSWorld& w = p.W();
  w.SingletonRef<TMoney>().v = 5000;  // as if saved up
  const TECSEntity payload = p.DesignTestPayload();
  const TECSEntity rocket = p.DesignTestRocket(payload.Get<TPartData>().weight);
  p.TurnsUntil([&] { return !payload.Has<TDesigning>() && !rocket.Has<TDesigning>(); });

  // The launch vehicle's vibration always strikes and is always contained; the payload's
  // decompression always strikes and is always fatal.
  const TECSEntity vibration = OnlyProblem(w, rocket, "Вибрация на участке выведения", 1000, 0);
  const TECSEntity leak = OnlyProblem(w, payload, "Разгерметизация приборного отсека", 1000, 0);

  const TECSEntity mission = ProgrammeMission(w, 2);
  const TECSEntity next = ProgrammeMission(w, 3);
  EXPECT_FALSE(MissionOffered(next));
  p.PrepareAndLaunch(mission, payload, rocket);
  EXPECT_TRUE(Contains(p.Shown, "Проблема: Вибрация на участке выведения. ЦУП предпринимает меры..."));
  EXPECT_TRUE(Contains(p.Shown, "Проблема \"Вибрация на участке выведения\" локализована, миссия продолжается."));
  ASSERT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Flight);
  EXPECT_EQ(mission.Get<TCurrentStage>().index, 1);
  EXPECT_TRUE(vibration.Get<TProblemInfo>().known.Contains(TProblemFact::pfName));

  p.FlyStages(mission);
  EXPECT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Failed);
  EXPECT_TRUE(Contains(p.Shown, "Миссия потеряна из-за проблемы \"Разгерметизация приборного отсека\"."));
  EXPECT_EQ(w.SingletonRef<TSupportPoints>().v, 50);  // nothing earned

  // The next turn cleans the lost mission up: it is offered again, its choices kept.
  const int32_t rocketXP = rocket.Get<TDesignXP>().xp;
  p.Turn();
  EXPECT_FALSE(mission.Has<TMissionStatus>());
  EXPECT_TRUE(MissionOffered(mission));
  EXPECT_EQ(rocket.Get<TDesignXP>().xp, rocketXP + 2);
  EXPECT_EQ(mission.Get<TSelectedPayload>().v, payload);

  // The leak is fixed; an overheating the control centre cannot contain finds no device to
  // break, and the flight goes on.
  leak.GetPtr<TProblemState>().solved = true;
  OnlyProblem(w, payload, "Перегрев аппарата", 1000, 100);
  p.PrepareAndLaunch(mission, payload, rocket);
  p.FlyStages(mission);
  ASSERT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Complete);
  EXPECT_TRUE(Contains(p.Shown, "Проблема \"Перегрев аппарата\" не привела к потере миссии."));
  EXPECT_EQ(w.SingletonRef<TSupportPoints>().v, 150);  // the whole reward of 100
  EXPECT_FALSE(MissionNeedsAction(mission));

  const int32_t finishedOn = CurrentDate(w);
  p.Turn();
  EXPECT_EQ(mission.Get<TPrimaryFinished>().when, finishedOn);
  EXPECT_FALSE(mission.Has<TMissionStatus>());
  EXPECT_FALSE(MissionOffered(mission));
  EXPECT_TRUE(MissionOffered(next));
}

// A game played by a fixed script whose random draws decide the problems and their outcomes.
std::vector<uint8_t> PlayedGame(uint64_t seed, std::vector<std::string>& shown) {
  SeedRandom(seed);
  TPlayer p;
  p.W().SingletonRef<TMoney>().v = 5000;
  const TECSEntity payload = p.DesignTestPayload();
  const TECSEntity rocket = p.DesignTestRocket(payload.Get<TPartData>().weight);
  p.TurnsUntil([&] { return !payload.Has<TDesigning>() && !rocket.Has<TDesigning>(); });
  const TECSEntity mission = ProgrammeMission(p.W(), 2);
  for (int flight = 0; flight < 3 && !mission.Has<TPrimaryFinished>(); ++flight) {
    p.PrepareAndLaunch(mission, payload, rocket);
    // A launch whose link was lost is played again once the link returns.
    for (int wait = 0; wait < 10 && mission.Get<TMissionStatus>() == TMissionStatus::Launch; ++wait) {
      if (mission.Has<TMissionLinkLost>()) {
        p.Turn();
      } else {
        StartLaunchScript(mission);
        p.PlayScript(mission);
      }
    }
    p.FlyStages(mission);
    p.Turn();
  }
  for (int i = 0; i < 6; ++i) p.Turn();
  shown = p.Shown;
  return CanonicalDump(p.W());
}

TEST(MissionFlow, TheSameSeedGivesTheSameGame) {
  std::vector<std::string> first, second, other;
  const std::vector<uint8_t> a = PlayedGame(77, first);
  const std::vector<uint8_t> b = PlayedGame(77, second);
  const std::vector<uint8_t> c = PlayedGame(78, other);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);  // other draws, other problems
}

}  // namespace
