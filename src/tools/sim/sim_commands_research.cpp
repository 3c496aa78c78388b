// The research and buildings screens' actions, and lists of what the game offers the player now.
#include <algorithm>

#include "mechanics/actions/building_actions.h"
#include "mechanics/actions/research_actions.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/design/design_work.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/research/research.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "tools/sim/sim_commands.h"
#include "tools/sim/sim_names.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

std::string Num(int64_t n) {
  return std::to_string(n);
}

void RunResearch(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "research NODE");
  const TECSEntity node = FindResearchNode(session.World(), args[0]);
  CheckAction(StartResearch(node));
  const TResearchNode info = node.Get<TResearchNode>();
  TResearchProgress progress;
  // A node without TResearchProgress keeps the default value of the local, so this lookup may
  // fail, while the node's own data has to exist.
  node.TryGet(progress);
  session.Say("research: " + Named(info.Name, node) + " is the current research (" +
              Num(progress.v) + " of " + Num(info.Cost) + " 🧪)");
  session.Refresh();
}

void RunUpgrade(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "upgrade BUILDING");
  const TECSEntity building = FindBuildingByName(session.World(), args[0]);
  CheckAction(UpgradeBuilding(building));
  const TBuildingDef def = building.Get<TBuildingDef>();
  // TBuildingUpgrade and TFutureEvent are read with Get, which relies on the successful upgrade
  // having put both on the building.
  const int32_t target = building.Get<TBuildingUpgrade>().target;
  // The level number is used directly as the index, so entry 0 stands for level 0 and upgrading to
  // level 2 reads levels[2].
  const TBuildingLevelInfo& next = def.levels[size_t(target)];
  session.Say("upgrade: " + Named(def.name, building) + " to level " + Num(target) + " for " +
              Num(next.money) + "K, ready in " + FormatGameDate(building.Get<TFutureEvent>().v));
  session.Refresh();
}

void ListResearch(TSimSession& session, TECSWorld& world) {
  for (auto [node, data] : world.Each<TResearchNode>()) {
    // For a node, IsResearched does not mean that the node itself is done, which TResearchComplete
    // marks. An unfinished node has to pass it to be listed among those open to pick.
    if (node.Has<TResearchComplete>() || !IsResearched(node)) continue;
    TResearchProgress progress;
    node.TryGet(progress);
    session.Say(Named(data.Name, node) + " " + Num(progress.v) + "/" + Num(data.Cost) + " 🧪" +
                (node.Has<TCurrentResearch>() ? " (current)" : ""));
  }
}

void ListBuildings(TSimSession& session, TECSWorld& world) {
  for (auto [building, def] : world.Each<TBuildingDef>()) {
    const int32_t level = building.Get<TBuildingLevel>().v;
    std::string line =
        Named(def.name, building) + " " + std::string(EnumName(def.kind)) + " level " + Num(level);
    TBuildingUpgrade upgrade;
    // A building's line has one of three endings: the upgrade under way with its date, the next
    // level with its price, or "last level" otherwise. At level 2, LevelInfo is asked for level 3.
    if (building.TryGet(upgrade)) {
      line += ", upgrading to " + Num(upgrade.target) + " until " +
              FormatGameDate(building.Get<TFutureEvent>().v);
    } else if (const TBuildingLevelInfo* next = LevelInfo(def, level + 1);
               next != nullptr && level >= 0) {
      // "(not now)" marks a next level that exists but cannot be started at the moment, so its
      // price is still shown.
      line += ", next: " + Num(next->support) + "❤ " + Num(next->money) + "K " + Num(next->time) +
              " мес." + (CanUpgradeBuilding(world, building) ? "" : " (not now)");
    } else {
      line += ", last level";
    }
    session.Say(line);
  }
}

// T is deduced from the member pointer, which also tells where that type keeps its name. describe
// gets the entity besides the data, so it can look for tags such as TEngineRestartable.
template <class T, class Describe>
void ListResearched(TSimSession& session, TECSWorld& world, std::string T::*name,
                    Describe describe) {
  for (auto [e, part] : world.Each<T>())
    if (IsResearched(e)) session.Say(Named(part.*name, e) + " " + describe(e, part));
}

void ListDesigns(TSimSession& session, TECSWorld& world) {
  // Serves both loops below, which is why it tests the archive tags of rockets and payloads alike.
  const auto describe = [&](TECSEntity design, const std::string& kind) {
    std::string line = kind + " " + DesignLabel(design);
    // An empty result from DesignProgress means there is no development to report, and the part is
    // left out.
    if (const auto progress = DesignProgress(design))
      line += ", in development " + Num(progress->done) + "/" + Num(progress->total) + " мес.";
    if (design.Has<TDesignTesting>()) line += ", ground testing";
    if (design.Has<TRocketArchived>() || design.Has<TPayloadArchived>()) line += ", archived";
    TDesignXP xp;
    design.TryGet(xp);
    TProblems problems;
    design.TryGet(problems);
    line += ", " + Num(xp.xp) + "🔧, problems found " + Num(CountDiscovered(problems));
    session.Say(line);
  };
  for (auto [design, saved] : world.Each<TRocketTemplate>()) describe(design, "rocket");
  for (auto [design, saved] : world.Each<TPayloadTemplate>()) describe(design, "payload");
}

void ListMissions(TSimSession& session, TECSWorld& world) {
  // Two passes put the missions under way ahead of the offers. The first needs a TMissionStatus
  // and the second skips those that have one, so no mission is listed twice.
  for (auto [mission, m] : world.Each<TMission>())
    if (mission.Has<TMissionStatus>())
      session.Say(MissionLabel(mission) + ": " + MissionStatusText(mission));
  for (auto [mission, m] : world.Each<TMission>()) {
    // Finished missions and those not offered are dropped; an offered one that is not available
    // yet stays, marked "research missing".
    if (mission.Has<TMissionStatus>() || mission.Has<TPrimaryFinished>() ||
        !MissionOffered(mission))
      continue;
    session.Say(MissionLabel(mission) + ": offered" +
                (MissionAvailable(mission) ? "" : ", research missing"));
  }
}

void RunList(TSimSession& session, const TSimWords& args) {
  constexpr std::string_view usage =
      "list research|buildings|engines|hulls|devices|energy|designs|missions";
  // The lists just read the world, so unlike the two actions above there is no Refresh.
  ExpectArgs(args, 1, 1, usage);
  TECSWorld& world = session.World();
  const std::string& what = args[0];
  if (what == "research") {
    ListResearch(session, world);
  } else if (what == "buildings") {
    ListBuildings(session, world);
  } else if (what == "engines") {
    ListResearched(session, world, &TEngineData::name, [](TECSEntity e, const TEngineData& d) {
      return "thrust " + Num(d.Thrust) + " кН, impulse " + Num(d.Impulse) + " с, mass " +
             Num(d.Weight) + " кг, cost " + Num(d.Cost) + "K" +
             (e.Has<TEngineAtmospheric>() ? ", atmospheric" : "") +
             (e.Has<TEngineRestartable>() ? ", restartable" : "");
    });
  } else if (what == "hulls") {
    ListResearched(session, world, &TSCType::name, [](TECSEntity, const TSCType& t) {
      return SpacecraftClassName(t.scClass) + ", " + Num(t.slots) + " slots, mass " + Num(t.mass) +
             " кг, crew " + Num(t.crew);
    });
  } else if (what == "devices") {
    ListResearched(session, world, &TDevice::name, [](TECSEntity e, const TDevice& d) {
      // An empty text means there is no restriction to print, so the "only" part is dropped.
      const std::string only = DeviceRestrictionText(e);
      return "mass " + Num(d.mass) + " кг, energy " + Num(d.energy) +
             (only.empty() ? "" : ", only " + only) +
             (e.Has<TStackableDevice>() ? ", stackable" : "");
    });
  } else if (what == "energy") {
    ListResearched(session, world, &TEnergySource::name,
                   [](TECSEntity, const TEnergySource& s) { return EnergyKindName(s.kind); });
  } else if (what == "designs") {
    ListDesigns(session, world);
  } else if (what == "missions") {
    ListMissions(session, world);
  } else {
    // A word without a branch ends up here, so a new list needs both a branch above and a word in
    // the usage, which is repeated in the table below.
    throw ESimError("usage: " + std::string(usage));
  }
}

}  // namespace

std::vector<TSimCommand> ResearchAndInfoCommands() {
  return {
      {"research", "research NODE", "makes a research node the current research", &RunResearch},
      {"upgrade", "upgrade BUILDING",
       "starts the next level of a building (by name or kind, e.g. bkLaunchPad)", &RunUpgrade},
      {"list", "list research|buildings|engines|hulls|devices|energy|designs|missions",
       "what the game offers now: research open to pick, buildings, researched hardware, designs, "
       "missions",
       &RunList},
  };
}
