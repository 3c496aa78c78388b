// The tutorial's steps played on the game alone: from a new game to the test mission's launch day.
#include "mechanics/tutorial/tutorial_tasks.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/tutorial_play.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/random_source.h"

namespace {

// Plays the tutorial on a game session without any window, then checks the cases where a step
// cannot go on. The tasks are listed in playing order, and each builds on the results of those
// before it. Playing a task must leave it done, while a single attempt returns what to do next:
// check again or take a turn. The tests share no state, as each starts its own new game.
constexpr TTutorialTask AllTasks[] = {
    TTutorialTask::AcceptTestMission, TTutorialTask::DesignPayload,
    TTutorialTask::ResearchEngine,    TTutorialTask::FinishFirstWork,
    TTutorialTask::TestPayload,       TTutorialTask::ResearchSatellite,
    TTutorialTask::BuildPayload,      TTutorialTask::DesignRocket,
    TTutorialTask::ResearchCamera,    TTutorialTask::BuildRocket,
    TTutorialTask::WaitForRocket,     TTutorialTask::PlanLaunch,
    TTutorialTask::WaitForLaunch};

TEST(TutorialTasks, LeadFromANewGameToTheTestMissionsLaunchDay) {
  // A fixed seed keeps the random results, and so the number of months, the same from run to run.
  SeedRandom(1);
  TGameSession game = TGameSession::NewGame();
  TECSWorld& world = game.World();
  const TECSEntity mission = TutorialMission(world);
  ASSERT_FALSE(mission.IsNull());
  // No step may count as done beforehand; otherwise the playthrough below could pass without doing
  // anything.
  for (TTutorialTask task : AllTasks) EXPECT_FALSE(TutorialTaskDone(world, task)) << int(task);

  const int32_t start = CurrentDate(world);
  // Stops at the first step that fails, since the later ones need its result.
  for (TTutorialTask task : AllTasks)
    ASSERT_TRUE(PlayTutorialTask(game, task)) << "stopped at step " << int(task);
  const int32_t months = CurrentDate(world) - start;
  EXPECT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Launch);
  // On launch day the session itself has to report a mission that waits for the player.
  EXPECT_FALSE(game.MissionWaitingForPlayer().IsNull());
  // What the tutorial set up on the way.
  const TECSEntity payload = TutorialPayloadDesign(world);
  const TECSEntity rocket = TutorialRocketDesign(world);
  ASSERT_FALSE(payload.IsNull());
  ASSERT_FALSE(rocket.IsNull());
  EXPECT_TRUE(payload.Has<TDesignTesting>());
  EXPECT_EQ(mission.Get<TSelectedRocket>().v, rocket);
  // An upper bound rather than an exact count, so small changes in balance do not break the test.
  EXPECT_LE(months, 24);
}

TEST(TutorialTasks, AGameWithoutTheTestMissionLeavesTheMissionStepsWaiting) {
  TGameSession game = TGameSession::NewGame();
  TECSWorld& world = game.World();
  TMission renamed = TutorialMission(world).Get<TMission>();
  // The entity is fetched before the rename, because the lookup goes by name and finds nothing
  // afterwards.
  const TECSEntity mission = TutorialMission(world);
  renamed.name = "Другая миссия";
  mission.Set(renamed);
  ASSERT_TRUE(TutorialMission(world).IsNull());

  // With no mission to accept the step changes nothing and asks for a check, and the renamed
  // mission must not be accepted in its place.
  EXPECT_EQ(DoTutorialTask(game, TTutorialTask::AcceptTestMission), TTutorialNext::Check);
  EXPECT_FALSE(mission.Has<TMissionStatus>());
  // These steps depend on the mission, so they must report unfinished when it is absent instead of
  // reading a null entity.
  for (TTutorialTask task : {TTutorialTask::AcceptTestMission, TTutorialTask::BuildPayload,
                             TTutorialTask::BuildRocket, TTutorialTask::WaitForRocket,
                             TTutorialTask::WaitForLaunch})
    EXPECT_FALSE(TutorialTaskDone(world, task)) << int(task);
  // The payload step asks for months rather than acting on nothing.
  EXPECT_EQ(DoTutorialTask(game, TTutorialTask::BuildPayload), TTutorialNext::TakeTurn);
}

TEST(TutorialTasks, TheLaunchIsPastOnceTheTestMissionFliesOrIsFinished) {
  TGameSession game = TGameSession::NewGame();
  TECSWorld& world = game.World();
  const TECSEntity mission = TutorialMission(world);
  EXPECT_FALSE(TutorialLaunchPast(world));  // not accepted yet
  for (const auto& [status, past] : {std::pair{TMissionStatus::Launch, false},
                                    std::pair{TMissionStatus::Flight, true},
                                    std::pair{TMissionStatus::Complete, true}}) {
    // Put works for the first row, where the mission has no status yet, as well as for the later
    // ones, where it replaces one.
    mission.Put(status);
    EXPECT_EQ(TutorialLaunchPast(world), past) << int(status);
  }
  // Finished, a programme mission keeps no status.
  mission.Remove<TMissionStatus>();
  // The finished mark alone must be enough, otherwise a completed mission would look like one not
  // yet accepted.
  mission.Add(TPrimaryFinished{});
  EXPECT_TRUE(TutorialLaunchPast(world));
}

TEST(TutorialTasks, DesignsAreNotStartedWithoutTheMoneyAndTheStepAsksForAMonth) {
  TGameSession game = TGameSession::NewGame();
  TECSWorld& world = game.World();
  game.Player().Set(TMoney{0});
  EXPECT_EQ(DoTutorialTask(game, TTutorialTask::DesignPayload), TTutorialNext::TakeTurn);
  EXPECT_EQ(DoTutorialTask(game, TTutorialTask::DesignRocket), TTutorialNext::TakeTurn);
  // A refused design must leave no template behind, or the task could later be taken for started.
  EXPECT_EQ(world.Count<TPayloadTemplate>(), 0);
  EXPECT_FALSE(TutorialTaskDone(world, TTutorialTask::DesignPayload));
}

}  // namespace
