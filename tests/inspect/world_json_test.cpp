// The world export, the game state line, the invariant check and the design dump.
#include "inspect/world_json.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mechanics/actions/mission_actions.h"
#include "common/game_fixture.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/research/research.h"
#include "model/components.h"
#include "model/random_source.h"
#include "common/flight_test_game.h"
#include "mechanics/session/flight_driver.h"

namespace {

// With no indent given, dump() writes the JSON as one line, so two exports can be compared as
// plain strings.
std::string Exported(TECSWorld& world) {
  return ExportWorld(world).dump();
}

// The first programme mission the player may accept at the start of a game.
TECSEntity FirstAvailableMission(TECSWorld& world) {
  // The first match in storage order wins, so which mission comes back depends on the order of the
  // TMission storage.
  for (TECSEntity mission : world.Storage<TMission>().Entities())
    if (mission.Has<TIsPrimary>() && MissionAvailable(mission)) return mission;
  // Null means that no mission qualifies, so callers have to check for it before they use the
  // result.
  return TECSEntity::Null();
}

// Research, a building upgrade and an accepted mission under way, then some months of turns;
// returns the accepted mission.
TECSEntity PlayAFewMonths(TTestGame& game, int32_t months) {
  TECSWorld& w = game.W();
  // A new game starts with 50 support points. The 600 is put in directly, before the orders below,
  // which are expected to succeed.
  w.SingletonRef<TSupportPoints>().v = 600;
  EXPECT_TRUE(SelectResearch(ResearchNodeNamed(w, "ОРМ-65")));
  EXPECT_TRUE(StartBuildingUpgrade(w, TBuildingKind::bkAdministration));
  const TECSEntity mission = FirstAvailableMission(w);
  // The null test comes first, so AcceptMission never gets a null entity. EXPECT is used because
  // ASSERT needs a function that returns void.
  EXPECT_TRUE(!mission.IsNull() && AcceptMission(mission));
  game.Refresh();
  // One turn is one month: after a single turn the state line shows date 1.
  for (int32_t i = 0; i < months; ++i) game.NextTurn();
  return mission;
}

// The whole text is compared, so key order, number format, enum names and the form of entity
// references are all fixed here. Changing one of them in the exporter means changing this string
// as well.
TEST(WorldExport, SmallWorldInItsExactFormat) {
  TECSWorld world;
  const TECSEntity player = world.NewEntity();
  // Given as Lunar, Suborbital but exported as Suborbital, Lunar: the order written does not
  // follow the initialiser.
  player.Add(TAllowedRanges{TSpaceRanges{TSpaceRange::Lunar, TSpaceRange::Suborbital}});
  player.Add(TCurrentPlayer{});  // a tag, first in the catalogue although added last
  const TECSEntity moon = world.NewEntity();
  // The float has to come out as 1.2. Widened to double and printed in full it would read
  // 1.2000000476837158.
  moon.Add(TSpaceBody{"Луна", 1.2f});
  moon.Add(TSpaceRange::Lunar);
  const TECSEntity mission = world.NewEntity();
  mission.Add(TMissionStatus::Flight);
  // An entity reference is exported as the bare id, here 1 for the moon, and a null reference as
  // JSON null.
  mission.Add(TMission{moon, "Луна-1", "", TECSEntity::Null(), 0, TMissionKind::mkLand});
  // All ten slots of ids are exported, the unused ones as 0, so a reader needs count to know that
  // only 3 and 5 are meant.
  mission.Add(TMissionPrereq{{3, 5}, 2});
  const TECSEntity lab = world.NewEntity();
  lab.Add(TBuildingDef{
      TBuildingKind::bkLab, "Лаборатория", 1, {{"нет", 0, 0, 0}, {"база", 250, 500, 6}}});
  // This is the fifth id handed out, number 4, so curId reads 5 although the last exported entity
  // is 3.
  const TECSEntity gone = world.NewEntity();
  gone.Add(TMoney{1});
  gone.Remove<TMoney>();  // its id is free again and not exported

  EXPECT_EQ(
      Exported(world),
      R"({"format":"zelvora-world","version":1,"curId":5,"capacity":1024,"entities":[)"
      R"({"id":0,"components":{"TCurrentPlayer":{},"TAllowedRanges":{"v":["Suborbital","Lunar"]}}},)"
      R"({"id":1,"components":{"TSpaceBody":{"name":"Луна","scienceMult":1.2},"TSpaceRange":{"v":"Lunar"}}},)"
      R"({"id":2,"components":{"TMission":{"body":1,"name":"Луна-1","desc":"","payload":null,)"
      R"("crew":0,"kind":"mkLand"},"TMissionPrereq":{"ids":[3,5,0,0,0,0,0,0,0,0],"count":2},)"
      R"("TMissionStatus":{"v":"Flight"}}},)"
      R"({"id":3,"components":{"TBuildingDef":{"kind":"bkLab","name":"Лаборатория","startLevel":1,)"
      R"("levels":[{"desc":"нет","money":0,"support":0,"time":0},)"
      R"({"desc":"база","money":250,"support":500,"time":6}]}}}]})");
}

// dump() in its default mode throws on a string that is not valid UTF-8, so the export has to
// replace bad bytes before the text gets there. Each bad piece becomes U+FFFD and the valid text
// around it stays.
TEST(WorldExport, TextsThatAreNotUtf8StillSerialise) {
  struct TCase {
    const char* text;
    const char* shown;
  };
  // A sequence cut short counts as one bad piece, so Ж followed by a lone \xD0 gives one mark.
  // Bytes that cannot form a sequence count singly: \xC0\xAF gives two marks and the three
  // surrogate bytes give three.
  const TCase cases[] = {
      {"Луна-1", "Луна-1"},
      {"ok\xFF!", "ok\uFFFD!"},                  // a byte that starts nothing
      {"Ж\xD0", "Ж\uFFFD"},                      // cut short at the end
      {"\xC0\xAF", "\uFFFD\uFFFD"},              // overlong "/"
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},    // a UTF-16 surrogate
      {"\xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80"},  // four bytes, valid
  };
  for (const TCase& c : cases) {
    TECSWorld world;
    // The world holds just this one entity, which is why the lookup below can go straight to
    // entities[0].
    world.NewEntity().Add(TShowNotification{c.text});
    const auto exported = nlohmann::json::parse(Exported(world));
    EXPECT_EQ(exported["entities"][0]["components"]["TShowNotification"]["msg"], c.shown);
  }
}

TEST(WorldExport, NewGameShowsEveryLiveEntityOnceWithAllItsComponents) {
  TTestGame game = NewTestGame();
  TECSWorld& w = game.W();
  const auto parsed = nlohmann::json::parse(Exported(w));
  EXPECT_EQ(parsed["format"], "zelvora-world");
  EXPECT_EQ(parsed["curId"], w.CurId);

  // An id counts as live while it holds at least one component. The list is built from the world's
  // own counters, independently of the export it is compared with.
  std::vector<uint32_t> live;
  for (uint32_t id = 0; id < w.CurId; ++id)
    if (w.CountComponents[id] > 0) live.push_back(id);
  std::vector<uint32_t> exported;
  for (const auto& entity : parsed["entities"]) {
    const auto id = entity["id"].get<uint32_t>();
    exported.push_back(id);
    // Comparing with the world's own count exposes a component type the exporter leaves out, since
    // the JSON object would then be smaller.
    EXPECT_EQ(int32_t(entity["components"].size()), w.CountComponents[id]) << "entity " << id;
  }
  EXPECT_EQ(exported, live);  // ascending, each once

  // An entity's place in the live list is also its index in the exported array, because both run
  // in ascending id order. The entity must be live: for one that is not, the index would lie past
  // the end.
  const auto components = [&](TECSEntity e) {
    const auto at = std::find(live.begin(), live.end(), e.Id);
    return parsed["entities"][size_t(at - live.begin())]["components"];
  };
  const auto player = components(game.Player());
  EXPECT_EQ(player["TMoney"]["v"], 200);
  EXPECT_EQ(player["TUnlockedRocketTypes"]["types"], nlohmann::json({"Stages1"}));
  const TECSEntity rd101 = ResearchNodeNamed(w, "РД-101");
  EXPECT_EQ(components(rd101)["TResearchNode"]["Name"], "РД-101");
  const TECSEntity required = rd101.Get<TResearchRequired>().e;
  // Stops here if the node requires nothing, since the next check needs a real entity's id.
  ASSERT_FALSE(required.IsNull());
  EXPECT_EQ(components(rd101)["TResearchRequired"]["e"], required.Id);
  const TECSEntity pad = FindBuilding(w, TBuildingKind::bkLaunchPad);
  EXPECT_EQ(components(pad)["TBuildingDef"]["kind"], "bkLaunchPad");
  EXPECT_EQ(components(pad)["TBuildingDef"]["levels"][3]["desc"], "макс. масса 2000т");
}

TEST(WorldExport, SameSeedAndPlayGiveByteIdenticalExports) {
  // The random source is shared by the whole program, so the seed is set before the game is
  // created, and creation and turns both draw from the same sequence.
  const auto play = [] {
    SeedRandom(77);
    TTestGame game = NewTestGame();
    PlayAFewMonths(game, 30);
    return game;
  };
  // The first game is played to its end before the second one seeds again. Interleaving their
  // turns would mix their draws and the exports would differ.
  TTestGame first = play();
  TTestGame second = play();
  const std::string text = Exported(first.W());
  EXPECT_EQ(text, Exported(second.W()));
  // A save and a load register the storages in another order; the export stays the same.
  EXPECT_EQ(text, Exported(*LoadBytes(DumpBytes(first.W()))));
}

TEST(GameStateLine, NewGameHoldsTheStartValues) {
  TTestGame game = NewTestGame();
  // The ordered type keeps keys in the order they were inserted, so the comparison below also
  // fixes the order of the fields.
  nlohmann::ordered_json state = GameState(game.W());
  // This is a copy, so it stays usable after the erase on the next line. The buildings are checked
  // on their own further down.
  const auto buildings = state["buildings"];
  state.erase("buildings");
  EXPECT_EQ(
      state.dump(),
      R"({"date":0,"dateText":"Январь 1955","money":200,"moneyPerMonth":70,"researchPoints":0,)"
      R"("researchPerMonth":100,"supportPoints":50,"supportLevel":1,"nextLevelSupport":150,)"
      R"("allowedRanges":["Suborbital","LowOrbit"],"missionLimit":1,"research":null,"missions":[]})");
  ASSERT_EQ(buildings.size(), 8u);
  EXPECT_EQ(buildings[0]["kind"], "bkLaunchPad");
  EXPECT_EQ(buildings[0]["name"], "Стартовая площадка");
  EXPECT_EQ(buildings[0]["level"], 1);
  // A building with no upgrade under way has a null here, not a missing key.
  EXPECT_TRUE(buildings[0]["upgrade"].is_null());
}

TEST(GameStateLine, ShowsResearchUpgradesAndAcceptedMissions) {
  TTestGame game = NewTestGame();
  TECSWorld& w = game.W();
  const TECSEntity mission = PlayAFewMonths(game, 1);
  const nlohmann::ordered_json state = GameState(w);
  EXPECT_EQ(state["date"], 1);
  EXPECT_EQ(state["research"]["name"], "ОРМ-65");
  EXPECT_EQ(state["research"]["progress"], 100);  // one month of research points
  // With 100 of 140 points the research is unfinished after one turn, so the state still shows it
  // as current.
  EXPECT_EQ(state["research"]["cost"], 140);

  const TECSEntity admin = FindBuilding(w, TBuildingKind::bkAdministration);
  // Without this flag the test would pass even if the building were missing from the list, because
  // the loop would then check nothing.
  bool adminSeen = false;
  for (const auto& b : state["buildings"]) {
    if (b["id"] != admin.Id) continue;
    adminSeen = true;
    // The level stays at 1 while the upgrade runs; the level being built appears only as the
    // upgrade's target.
    EXPECT_EQ(b["level"], 1);
    // Ordered in January 1955, six months of building.
    EXPECT_EQ(b["upgrade"],
              nlohmann::ordered_json::parse(R"({"target":2,"date":6,"dateText":"Июль 1955"})"));
  }
  EXPECT_TRUE(adminSeen);

  ASSERT_EQ(state["missions"].size(), 1u);
  EXPECT_EQ(state["missions"][0]["id"], mission.Id);
  // The number comes from TMissionId and is separate from the entity id checked above.
  EXPECT_EQ(state["missions"][0]["number"], mission.Get<TMissionId>().v);
  EXPECT_EQ(state["missions"][0]["name"], mission.Get<TMission>().name);
  // The helper accepts the mission but chooses no payload, so the mission is still at this status
  // after the turn.
  EXPECT_EQ(state["missions"][0]["status"], "SelectingPayload");
}

TEST(GameCheck, SoundGameHasNoBreaches) {
  TTestGame game = NewTestGame();
  EXPECT_EQ(CheckGame(game.W()), std::vector<std::string>{});
  // The upgrade ordered by the helper is due at date 6, so 24 turns take the check well past its
  // completion.
  PlayAFewMonths(game, 24);
  EXPECT_EQ(CheckGame(game.W()), std::vector<std::string>{});
}

TEST(GameCheck, MissionThroughLaunchAndFlightKeepsTheGameSound) {
  // Seeded before the game is built, so that its random draws are the same on each run.
  SeedRandom(11);
  TLaunchReadyGame g = GameWithMissionAtLaunch();
  EXPECT_EQ(CheckGame(g.W()), std::vector<std::string>{}) << "at launch";
  ASSERT_TRUE(PlayLaunch(g.Mission).Played);
  ASSERT_EQ(g.Mission.Get<TMissionStatus>(), TMissionStatus::Flight);
  EXPECT_EQ(CheckGame(g.W()), std::vector<std::string>{}) << "in flight";
  // Flies a stage whenever nothing blocks it and otherwise lets a month pass, until the mission
  // leaves Flight. The ASSERTs end the test if a step is refused, so the loop cannot spin on a
  // refusal.
  while (g.Mission.Get<TMissionStatus>() == TMissionStatus::Flight) {
    if (FlightBlocker(g.Mission).empty())
      ASSERT_TRUE(FlyStage(g.Mission).Played);
    else
      ASSERT_TRUE(g.Game.NextTurn(std::nullopt).Taken);
    EXPECT_EQ(CheckGame(g.W()), std::vector<std::string>{}) << "in flight";
  }
  ASSERT_TRUE(g.Game.NextTurn(std::nullopt).Taken);  // the finished mission is cleaned up
  // Clean-up removes the status component itself, so the test asks Has; there is no value left to
  // Get.
  EXPECT_FALSE(g.Mission.Has<TMissionStatus>());
  EXPECT_EQ(CheckGame(g.W()), std::vector<std::string>{}) << "after clean-up";
}

// Each case damages a new game in one way and compares the complete report. An extra line, a
// missing one or a different order fails, so a new rule in the check may add lines to the cases
// here.
TEST(GameCheck, ReportsEachBreachWithEntityAndComponent) {
  struct TCase {
    const char* what;
    // Damages a new game and returns the lines the check must report.
    std::function<std::vector<std::string>(TTestGame&)> damage;
  };
  const auto id = [](TECSEntity e) { return std::to_string(e.Id); };
  const auto mission = [](TTestGame& g) { return FirstAvailableMission(g.W()); };
  const std::vector<TCase> cases = {
      {"duplicated singleton",
       [&](TTestGame& g) -> std::vector<std::string> {
         // One stray component breaks two rules: the singleton now has two holders, and the second
         // holder is not the player. Both lines are expected, in this order.
         const TECSEntity other = g.W().NewEntity();
         other.Add(TMoney{5});
         return {
             "entity " + id(other) + " TMoney: singleton already held by entity " + id(g.Player()),
             "entity " + id(other) + " TMoney: held by an entity that is not the player (" +
                 id(g.Player()) + ")"};
       }},
      {"missing singleton",
       [&](TTestGame& g) -> std::vector<std::string> {
         // No entity holds the component any more, so the line starts with the component's name
         // instead of an entity.
         g.W().SingletonEntity<TGameDate>().Remove<TGameDate>();
         return {"TGameDate: no entity holds this singleton"};
       }},
      {"second current research",
       [&](TTestGame& g) -> std::vector<std::string> {
         const TECSEntity a = ResearchNodeNamed(g.W(), "ОРМ-65"),
                          b = ResearchNodeNamed(g.W(), "СЖО");
         // A new game has no current research, so both holders come from here. The report names b
         // as the extra one and a as the holder.
         a.Add(TCurrentResearch{});
         b.Add(TCurrentResearch{});
         return {"entity " + id(b) + " TCurrentResearch: singleton already held by entity " +
                 id(a)};
       }},
      {"count beyond its array",
       [&](TTestGame& g) -> std::vector<std::string> {
         const TECSEntity m = mission(g);
         // Only the count changes and the array stays as it was. The allowed range includes its
         // upper end, so 15 would pass and 16 is the first value that does not.
         m.GetPtr<TMissionStages>().count = 16;
         return {"entity " + id(m) + " TMissionStages: count 16 outside 0..15 of stages"};
       }},
      {"negative count",
       [&](TTestGame& g) -> std::vector<std::string> {
         const TECSEntity m = mission(g);
         m.Put(TMissionPrereq{{}, -1});
         return {"entity " + id(m) + " TMissionPrereq: count -1 outside 0..10 of ids"};
       }},
      {"status that is no member",
       [&](TTestGame& g) -> std::vector<std::string> {
         const TECSEntity m = mission(g);
         // The value has no name to print, so the report gives the number. One line is expected:
         // the rules on what a status must come with add nothing for an unknown value.
         m.Add(TMissionStatus(9));
         return {"entity " + id(m) + " TMissionStatus: v holds no member (9)"};
       }},
      {"building without its event",
       [&](TTestGame& g) -> std::vector<std::string> {
         const TECSEntity m = mission(g);
         // The entity is a real mission, so nothing is said about TMission; the two components
         // this status also needs are reported separately.
         m.Add(TMissionStatus::BuildingPayload);
         return {"entity " + id(m) + " TMissionStatus: BuildingPayload without TMissionAwardBonus",
                 "entity " + id(m) + " TMissionStatus: BuildingPayload without TFutureEvent"};
       }},
      {"status on what is no mission",
       [&](TTestGame& g) -> std::vector<std::string> {
         const TECSEntity player = g.Player();
         // Complete needs TMission and TMissionAwardBonus, both absent on the player. Unlike
         // BuildingPayload it asks for no TFutureEvent, so two lines are expected.
         player.Add(TMissionStatus::Complete);
         return {"entity " + id(player) + " TMissionStatus: Complete without TMission",
                 "entity " + id(player) + " TMissionStatus: Complete without TMissionAwardBonus"};
       }},
      {"flight past its last stage",
       [&](TTestGame& g) -> std::vector<std::string> {
         const TECSEntity m = mission(g);
         m.Add(TMissionStatus::Flight);
         // The award bonus and the rocket are supplied so that the stage number is the only breach
         // left to report.
         m.Put(TMissionAwardBonus{});
         m.Add(TSelectedRocket{});
         const int32_t count = m.Get<TMissionStages>().count;
         // For a mission of 3 stages this sets stage 4, and the line ends in "Flight at stage 4 of
         // 3".
         m.Add(TCurrentStage{count + 1});
         return {"entity " + id(m) + " TMissionStatus: Flight at stage " +
                 std::to_string(count + 1) + " of " + std::to_string(count)};
       }},
      {"core bookkeeping",
       [&](TTestGame& g) -> std::vector<std::string> {
         // The counter goes up without a component being added, so it no longer agrees with what
         // the storages hold.
         g.W().CountComponents[g.Player().Id] += 1;
         return {"core: component count of entity " + id(g.Player()) +
                 " does not match its storages"};
       }},
  };
  for (const TCase& c : cases) {
    // A new game for each case, because the damage is not undone afterwards.
    TTestGame game = NewTestGame();
    // Several cases write to this mission, so the test stops here if there is none.
    ASSERT_FALSE(mission(game).IsNull());
    // The damage runs in its own statement, before CheckGame looks at the world.
    const std::vector<std::string> expected = c.damage(game);
    EXPECT_EQ(CheckGame(game.W()), expected) << c.what;
  }
}

TEST(DesignDumpText, DesignsAndTheirProblemsInOrder) {
  TECSWorld world;
  // Months count from January 1955: 134 is 11 years and 2 months, which gives the March 1966 in
  // the expected text.
  world.NewEntity().Add(TGameDate{134});
  const auto problemTemplate = [&](const char* name) {
    const TECSEntity t = world.NewEntity();
    t.Add(TProblemTemplate{name,
                           "",
                           TProblemDomain::pdRocket,
                           TProblemDanger::pdMajor,
                           {},
                           TProblemEffect::peFire,
                           0});
    return t;
  };
  // A problem holds its own state, info and chances but no name. The name in the dump is reached
  // through the reference to its template.
  const auto problem = [&](TECSEntity tmpl, bool solved, TProblemInfo info,
                           TProblemChances chances) {
    const TECSEntity p = world.NewEntity();
    p.Add(TProblemTemplateRef{tmpl});
    p.Add(TProblemState{solved, false});
    p.Add(info);
    p.Add(chances);
    return p;
  };
  const TECSEntity leak = problemTemplate("Утечка топлива");
  const TECSEntity vibration = problemTemplate("Вибрация");

  const TECSEntity payload = world.NewEntity();  // made first, listed after the rockets
  // This design gets neither TDesignXP nor TProblems, so the dump shows xp=0 and the line saying
  // it has no problems.
  payload.Add(TPayloadProject{"Стрела"});
  payload.Add(TPayloadTemplate{});
  payload.Add(TPayloadArchived{});
  const TECSEntity rocket = world.NewEntity();
  rocket.Add(TRocketProject{"Ромашка-2"});
  rocket.Add(TRocketTemplate{});
  rocket.Add(TDesignXP{7});
  TProblems list;
  // The vibration template was created second but stands first here, and the dump follows this
  // list. The known facts are given as danger, name and come out in ascending order as [0,2].
  list.items[0] =
      problem(vibration, false, {25, {TProblemFact::pfDanger, TProblemFact::pfName}}, {12, 20});
  list.items[1] = problem(leak, true,
                          {100,
                           {TProblemFact::pfName, TProblemFact::pfDesc, TProblemFact::pfDanger,
                            TProblemFact::pfCondition, TProblemFact::pfChance,
                            TProblemFact::pfFailChance, TProblemFact::pfDifficulty}},
                          {10, 5});
  // The list keeps its length apart from its items, so filling the slots is not enough: the count
  // has to be set too.
  list.count = 2;
  rocket.Add(list);

  // The expected text opens with the UTF-8 byte order mark and ends its lines with CR LF. Both are
  // part of the comparison, and problems are numbered from 1.
  EXPECT_EQ(
      DesignDump(world),
      "\xEF\xBB\xBF"
      "date: Март 1966\r\n"
      "rocket: Ромашка-2 xp=7\r\n"
      "  1. Вибрация | solved=0 | info=25 | known=[0,2] | chance=12 fail=20\r\n"
      "  2. Утечка топлива | solved=1 | info=100 | known=[0,1,2,3,4,5,6] | chance=10 fail=5\r\n"
      "payload: Стрела [архив] xp=0\r\n"
      "  (нет проблем)\r\n");
}

TEST(WorldInspection, AWorldWithoutAGameIsReadWithoutChange) {
  TECSWorld world;
  EXPECT_EQ(Exported(world),
            R"({"format":"zelvora-world","version":1,"curId":0,"capacity":1024,"entities":[]})");
  // Values whose singleton is absent come out as null and lists as empty arrays, so a world
  // without a game still gives a state line.
  const nlohmann::ordered_json state = GameState(world);
  EXPECT_TRUE(state["date"].is_null());
  EXPECT_TRUE(state["money"].is_null());
  EXPECT_EQ(state["missions"], nlohmann::ordered_json::array());
  // Only one of the breaches is looked for, so the test does not depend on what else the check
  // reports for an empty world.
  const std::vector<std::string> breaches = CheckGame(world);
  EXPECT_NE(
      std::find(breaches.begin(), breaches.end(), "TCurrentPlayer: no entity holds this singleton"),
      breaches.end());
  // The design dump differs from the other readers here: without a game it throws instead of
  // returning a partial text.
  EXPECT_THROW(DesignDump(world), std::runtime_error);
  // Looking registered no storage.
  EXPECT_TRUE(world.Storages().empty());
}

}  // namespace

// The programme's monthly figures are the figures `state` showed at the end of each month.
TEST(GameStateJson, TheMonthlyFiguresMatchTheStateOfEachMonthTheyRecord) {
  TTestGame game = NewTestGame();
  std::vector<nlohmann::ordered_json> states;
  // The state is taken before the turn that closes the month, so states[i] belongs to the month
  // recorded as months[i].
  for (int i = 0; i < 4; ++i) {
    states.push_back(GameState(game.W()));
    game.NextTurn();
  }
  // A reference into the world's component, taken only after the last turn, because playing on
  // would change the list.
  const std::vector<TMonthFigures>& months = game.W().Singleton<TProgrammeFigures>().months;
  // Four turns must leave four records. The loop below indexes both lists with the same i, so the
  // test stops here if the lengths differ.
  ASSERT_EQ(months.size(), states.size());
  for (size_t i = 0; i < months.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(months[i].date, states[i]["date"]);
    EXPECT_EQ(months[i].money, states[i]["money"]);
    // The names differ between the two sides: income is the monthly money, research the points in
    // hand and researchRate the points gained a month.
    EXPECT_EQ(months[i].income, states[i]["moneyPerMonth"]);
    EXPECT_EQ(months[i].research, states[i]["researchPoints"]);
    EXPECT_EQ(months[i].researchRate, states[i]["researchPerMonth"]);
    EXPECT_EQ(months[i].support, states[i]["supportPoints"]);
    EXPECT_EQ(months[i].level, states[i]["supportLevel"]);
  }
}

// The export carries the journal and the figures like every other component.
TEST(ExportJson, CarriesTheJournalAndTheMonthlyFigures) {
  TTestGame game = NewTestGame();
  game.NextTurn();
  const nlohmann::ordered_json exported = ExportWorld(game.W());
  bool found = false;
  for (const auto& item : exported["entities"]) {
    const auto& entity = item["components"];
    // The figures and the journal are looked up on the player, recognised by its tag; other
    // entities are passed over.
    if (!entity.contains("TCurrentPlayer")) continue;
    found = true;
    EXPECT_EQ(entity["TProgrammeFigures"]["months"].size(), 1u);
    // This is the starting money, without the 70 a month of income: the record holds what the
    // state showed before the turn.
    EXPECT_EQ(entity["TProgrammeFigures"]["months"][0]["money"], 200);
    EXPECT_TRUE(entity["TJournal"]["entries"].is_array());
  }
  // If no entity carried the tag, the checks in the loop would never run; this makes that a
  // failure.
  EXPECT_TRUE(found);
}
