// The tutorial's steps on the game: conditions and the player's part.
#include "mechanics/tutorial/tutorial_tasks.h"

#include <optional>
#include <string>

#include "content/content_lookup.h"
#include "mechanics/actions/design_actions.h"
#include "mechanics/actions/mission_actions.h"
#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/actions/research_actions.h"
#include "mechanics/actions/rocket_designer_actions.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"

namespace {
// Both entry points look the mission, designs and research up afresh on each call, so this code
// keeps no progress of its own and a step can be repeated or resumed after the player has done
// part of it by hand. TutorialTaskDone only reads the world and reports whether a step's condition
// holds. DoTutorialTask carries out the step through the game's action functions and answers
// Check, when the condition is worth testing again, or TakeTurn, when a month has to pass first.
// Refused actions are not reported: they show up as a TakeTurn or as a condition that stays false.
constexpr const char* TestMissionName = "Испытательный запуск";
constexpr const char* TestHull = "Исследовательская ракета";
constexpr const char* FirstEngine = "ОРМ-65";
constexpr const char* Satellite = "ПС-1";
constexpr const char* Camera = "Камера";
constexpr const char* TwoStages = "2 ступени";
constexpr int32_t FirstPayloadMass = 65;
constexpr int32_t FirstStageEngines = 2;

// A name with no research node counts as not researched, so the steps that depend on it stay open.
bool Researched(TECSWorld& world, const char* name) {
  const TECSEntity node = ResearchNamed(world, name);
  return !node.IsNull() && node.Has<TResearchComplete>();
}

// Accepts either component, so a step that only asks for research to be started remains done after
// the research completes.
bool CurrentOrDone(TECSWorld& world, const char* name) {
  const TECSEntity node = ResearchNamed(world, name);
  return !node.IsNull() && (node.Has<TCurrentResearch>() || node.Has<TResearchComplete>());
}

// Makes the research current unless it already is (or is done).
void Pick(TECSWorld& world, const char* name) {
  // Testing CurrentOrDone first makes repeated calls harmless. A refusal from StartResearch is
  // dropped here; the step's condition then simply stays false.
  const TECSEntity node = ResearchNamed(world, name);
  if (!node.IsNull() && !CurrentOrDone(world, name)) (void)StartResearch(node);
}

// Empty both for a null mission and for one without a status. An empty optional equals no
// TMissionStatus, so callers can write Status(mission) == X without a null test of their own.
std::optional<TMissionStatus> Status(TECSEntity mission) {
  TMissionStatus status;
  if (mission.IsNull() || !mission.TryGet(status)) return std::nullopt;
  return status;
}

// Compares the numeric values of TMissionStatus, so reordering that enumeration changes which
// steps count as done. The comparison is strict: a mission at SelectingPayload is not past
// SelectingPayload, and one without a status is past nothing.
bool StatusPast(TECSEntity mission, TMissionStatus stage) {
  const auto status = Status(mission);
  return status && *status > stage;
}

bool Finished(TECSEntity mission) { return !mission.IsNull() && mission.Has<TPrimaryFinished>(); }

// The saved design the working project of a designer is linked to, when there is one.
template <class Selected, class Used, class Template>
TECSEntity OpenOrNewest(TECSWorld& world) {
  // The singleton is asked for only once a selected project is known to exist.
  if (world.Count<Selected>() > 0) {
    const TECSEntity project = world.SingletonEntity<Selected>();
    Used used;
    // The link counts only while its target still carries the template component; otherwise the
    // search below decides.
    if (project.TryGet(used) && used.v.template Has<Template>()) return used.v;
  }
  TECSEntity newest = TECSEntity::Null();
  // Each pass overwrites the previous one, so the last design visited wins; calling it the newest
  // rests on the visiting order of Each. With no saved design the handle stays null.
  for (auto [design, saved] : world.Each<Template>()) {
    (void)saved;
    newest = design;
  }
  return newest;
}

// Development is finished when TDesigning is absent, so the null test matters: without it a
// missing design could not be told from a finished one.
bool Developed(TECSEntity design) { return !design.IsNull() && !design.Has<TDesigning>(); }

TTutorialNext TurnUnless(bool ok) { return ok ? TTutorialNext::Check : TTutorialNext::TakeTurn; }

// A design started for the player; when anything on the way is refused (most often the money)
// the step waits for a month and tries again.
TTutorialNext DesignPayload(TGameSession& game) {
  TECSWorld& world = game.World();
  // A design saved on an earlier visit ends the step here, so a retry does not start a second one.
  if (!TutorialPayloadDesign(world).IsNull()) return TTutorialNext::Check;
  const TECSEntity hull = FindNamed(world, &TSCType::name, TestHull);
  // The hull is checked first, so when it is missing no new project is started in the designer.
  if (hull.IsNull() || !NewPayloadDesign(world).Ok()) return TTutorialNext::TakeTurn;
  const TECSEntity project = world.SingletonEntity<TSelectedPayloadDesign>();
  if (!SetPayloadHull(project, hull).Ok()) return TTutorialNext::TakeTurn;
  game.RunUpdate();  // the design's figures, which its development needs
  return TurnUnless(
      StartPayloadDevelopment(project, project.Get<TPayloadProject>().name).Ok());
}

TTutorialNext DesignRocket(TGameSession& game) {
  TECSWorld& world = game.World();
  // The same order as in DesignPayload: stop at an existing design, find the part, open a project,
  // fill it, update, then start development.
  if (!TutorialRocketDesign(world).IsNull()) return TTutorialNext::Check;
  const TECSEntity engine = FindNamed(world, &TEngineData::name, FirstEngine);
  if (engine.IsNull() || !NewRocketDesign(world).Ok()) return TTutorialNext::TakeTurn;
  const TECSEntity project = RocketWorkingDesign(world);
  // The chain stops at the first refusal. The result is stage 1 with two engines, designed for a
  // payload figure of 65 that is fixed here and not read from the payload design.
  if (!SetDesignPayload(project, FirstPayloadMass).Ok() ||
      !SetStageEngine(project, 1, engine).Ok() ||
      !SetStageEngineCount(project, 1, FirstStageEngines).Ok())
    return TTutorialNext::TakeTurn;
  game.RunUpdate();  // the stages' statistics, which its development needs
  return TurnUnless(StartRocketDevelopment(project, project.Get<TRocketProject>().name).Ok());
}

TTutorialNext BuildPayload(TECSWorld& world) {
  const TECSEntity mission = TutorialMission(world);
  const TECSEntity design = TutorialPayloadDesign(world);
  // Building is attempted only after the choice was accepted, and neither happens once the mission
  // has left SelectingPayload.
  if (Status(mission) == TMissionStatus::SelectingPayload && !design.IsNull() &&
      ChooseMissionPayload(mission, design).Ok())
    (void)BuildMissionPayload(mission);
  // The status is read again because the actions above may have moved it. The answer follows the
  // status and not their results, so a payload the player already ordered gives Check, while a
  // mission without a status gives TakeTurn.
  const auto status = Status(mission);
  return TurnUnless(status && *status != TMissionStatus::SelectingPayload);
}

TTutorialNext BuildRocket(TECSWorld& world) {
  const TECSEntity mission = TutorialMission(world);
  const TECSEntity design = TutorialRocketDesign(world);
  // All of these must hold in the same month; until then nothing is touched and the step asks for
  // another turn.
  if (Developed(design) && Researched(world, Satellite) && Researched(world, Camera) &&
      Status(mission) == TMissionStatus::SelectingRocket) {
    if (ChooseMissionRocket(mission, design).Ok()) (void)BuildMissionRocket(mission);
    // Started in the same visit because the step's condition needs this research current or done
    // as well as the rocket ordered.
    Pick(world, TwoStages);
  }
  return TurnUnless(TutorialTaskDone(world, TTutorialTask::BuildRocket));
}

TTutorialNext PlanLaunchNextMonth(TECSWorld& world) {
  const TECSEntity mission = TutorialMission(world);
  // The status test fails for a null mission, so Has is not reached on one. Dates count months: at
  // date 100 the launch is planned for 101.
  if (Status(mission) == TMissionStatus::SelectingLaunch && !mission.Has<TPlannedLaunch>())
    (void)PlanLaunch(mission, CurrentDate(world) + 1);
  // A missing mission answers Check, so no turn is spent on it.
  return TurnUnless(mission.IsNull() || mission.Has<TPlannedLaunch>());
}
}  // namespace

TECSEntity ResearchNamed(TECSWorld& world, const std::string& name) {
  return FindNamed(world, &TResearchNode::Name, name);
}

TECSEntity TutorialMission(TECSWorld& world) {
  return FindNamed(world, &TMission::name, TestMissionName);
}

TECSEntity TutorialPayloadDesign(TECSWorld& world) {
  return OpenOrNewest<TSelectedPayloadDesign, TUsedPayloadTemplate, TPayloadTemplate>(world);
}

TECSEntity TutorialRocketDesign(TECSWorld& world) {
  return OpenOrNewest<TSelectedRocketDesign, TUsedTemplate, TRocketTemplate>(world);
}

bool TutorialLaunchPast(TECSWorld& world) {
  const TECSEntity mission = TutorialMission(world);
  return Finished(mission) || StatusPast(mission, TMissionStatus::Launch);
}

bool TutorialTaskDone(TECSWorld& world, TTutorialTask task) {
  const TECSEntity mission = TutorialMission(world);
  switch (task) {
    case TTutorialTask::AcceptTestMission:
      // Any status will do, so the step stays done through all later stages of the mission.
      return Status(mission).has_value();
    case TTutorialTask::DesignPayload:
      return !TutorialPayloadDesign(world).IsNull();
    case TTutorialTask::ResearchEngine:
      return CurrentOrDone(world, FirstEngine);
    case TTutorialTask::FinishFirstWork:
      // Research and design work are both awaited here, and whichever ends last completes the
      // step.
      return Researched(world, FirstEngine) && Developed(TutorialPayloadDesign(world));
    case TTutorialTask::TestPayload: {
      const TECSEntity design = TutorialPayloadDesign(world);
      return !design.IsNull() && design.Has<TDesignTesting>();
    }
    case TTutorialTask::ResearchSatellite:
      return CurrentOrDone(world, Satellite);
    case TTutorialTask::BuildPayload:
      return StatusPast(mission, TMissionStatus::SelectingPayload);
    case TTutorialTask::DesignRocket:
      return !TutorialRocketDesign(world).IsNull();
    case TTutorialTask::ResearchCamera:
      return CurrentOrDone(world, Camera);
    case TTutorialTask::BuildRocket:
      return StatusPast(mission, TMissionStatus::SelectingRocket) &&
             CurrentOrDone(world, TwoStages);
    case TTutorialTask::WaitForRocket:
      return StatusPast(mission, TMissionStatus::BuildingRocket);
    case TTutorialTask::PlanLaunch:
      return mission.Has<TPlannedLaunch>() || Finished(mission) ||
             StatusPast(mission, TMissionStatus::SelectingLaunch);
    case TTutorialTask::WaitForLaunch:
      // Measured from SelectingLaunch, so reaching launch day is enough, whereas
      // TutorialLaunchPast needs a status beyond Launch.
      return Finished(mission) || StatusPast(mission, TMissionStatus::SelectingLaunch);
  }
  // Every enumerator returns above; only a value outside the enumeration gets here.
  return false;
}

TTutorialNext DoTutorialTask(TGameSession& game, TTutorialTask task) {
  TECSWorld& world = game.World();
  switch (task) {
    case TTutorialTask::AcceptTestMission: {
      const TECSEntity mission = TutorialMission(world);
      // A mission that already has a status has been accepted and must not be accepted again.
      if (!mission.IsNull() && !Status(mission)) (void)AcceptMission(mission);
      return TTutorialNext::Check;
    }
    case TTutorialTask::DesignPayload:
      return DesignPayload(game);
    case TTutorialTask::ResearchEngine:
      Pick(world, FirstEngine);
      return TTutorialNext::Check;
    case TTutorialTask::TestPayload: {
      const TECSEntity design = TutorialPayloadDesign(world);
      // The action is a toggle, so without the TDesignTesting test a second visit would undo the
      // first.
      if (!design.IsNull() && !design.Has<TDesignTesting>()) (void)ToggleDesignTest(design);
      return TTutorialNext::Check;
    }
    case TTutorialTask::ResearchSatellite:
      Pick(world, Satellite);
      return TTutorialNext::Check;
    case TTutorialTask::BuildPayload:
      return BuildPayload(world);
    case TTutorialTask::DesignRocket:
      return DesignRocket(game);
    case TTutorialTask::ResearchCamera:
      // ResearchSatellite is done as soon as that research is current, so this step has to wait
      // for it to complete before picking the next one.
      if (!Researched(world, Satellite)) return TTutorialNext::TakeTurn;
      Pick(world, Camera);
      return TTutorialNext::Check;
    case TTutorialTask::BuildRocket:
      return BuildRocket(world);
    case TTutorialTask::PlanLaunch:
      return PlanLaunchNextMonth(world);
    case TTutorialTask::FinishFirstWork:
    case TTutorialTask::WaitForRocket:
    case TTutorialTask::WaitForLaunch:
      // These steps have no action for the player; only passing months can complete them.
      return TTutorialNext::TakeTurn;
  }
  return TTutorialNext::Check;
}
