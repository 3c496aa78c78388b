// The game session's next-turn button: it stops at a mission that waits for the player,
// otherwise saves to the automatic slot, takes the turn and shows what it reported.
#include "mechanics/session/game_session.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/missions.h"
#include "ecs/persistence/save_slots.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"
#include "common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The order matters: the automatic save comes first, so it holds the month before the turn, and
// the pending notices are handed out only after the turn.
TEST(GameSession, NextTurnSavesThenTakesTheTurnAndShowsItsNotices) {
  TTempFolder folder;
  TGameSession game = TGameSession::NewGame();
  TECSWorld& w = game.World();
  const int32_t start = CurrentDate(w);
  AddNotificationText(w, "первое");
  AddNotificationText(w, "второе");

  const TTurnOutcome outcome = game.NextTurn(folder.Path);
  EXPECT_TRUE(outcome.Taken);
  EXPECT_TRUE(outcome.AutosaveError.empty());
  EXPECT_EQ(CurrentDate(w), start + 1);
  // Saved before the turn: the slot's date line is the month the turn started in.
  EXPECT_EQ(SlotListLine(folder.Path, AutosaveSlot), "Автосохранение - Январь 1955");
  // The refresh shows what was pending, in order, and clears it.
  ASSERT_GE(outcome.Notices.size(), 2u);
  EXPECT_EQ(outcome.Notices[0], "первое");
  EXPECT_EQ(outcome.Notices[1], "второе");
  // The notices were moved into the outcome, so none may remain to be shown a second time.
  EXPECT_EQ(w.Count<TShowNotification>(), 0);
}

// A save failure comes back as text in the outcome instead of an exception, and it does not cost
// the player the turn.
TEST(GameSession, AFailedAutosaveIsReportedAndTheTurnStillTaken) {
  TTempFolder folder;
  const fs::path notAFolder = folder.Path / "file";
  // The temporary stream closes at the end of the statement, leaving a regular file where a folder
  // is expected, so no slot can be written inside it.
  std::ofstream(notAFolder) << "x";
  TGameSession game = TGameSession::NewGame();
  const int32_t start = CurrentDate(game.World());
  const TTurnOutcome outcome = game.NextTurn(notAFolder);
  EXPECT_TRUE(outcome.Taken);
  EXPECT_FALSE(outcome.AutosaveError.empty());
  EXPECT_EQ(CurrentDate(game.World()), start + 1);
}

// A mission holds the turn when the player has a step to start: a launch, or a flight with a
// current stage. A running script, a stage event still to come or a lost link each lifts the hold.
// A stage with an event five months ahead, for example, lets the turn pass.
TEST(GameSession, AMissionReadyToFlyStopsTheTurn) {
  struct TCase {
    const char* name;
    TMissionStatus status;
    bool currentStage, futureEvent, script;
    bool linkLost = false;
    bool waits = false;
  };
  const TCase cases[] = {
      {"launch", TMissionStatus::Launch, false, false, false, false, true},
      {"launch being played", TMissionStatus::Launch, false, false, true, false, false},
      {"stage ready", TMissionStatus::Flight, true, false, false, false, true},
      {"stage being flown", TMissionStatus::Flight, true, false, true, false, false},
      {"next stage later", TMissionStatus::Flight, true, true, false, false, false},
      {"in flight without a stage", TMissionStatus::Flight, false, false, false, false, false},
      {"rocket being built", TMissionStatus::BuildingRocket, false, true, false, false, false},
      {"complete", TMissionStatus::Complete, false, false, false, false, false},
      // Out of contact: the turn brings the restoration roll, so it must not wait.
      {"launch out of contact", TMissionStatus::Launch, false, false, false, true, false},
      {"stage out of contact", TMissionStatus::Flight, true, false, false, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each row makes the presence of the save file tell whether this row's turn
    // was saved.
    TTempFolder folder;
    TGameSession game = TGameSession::NewGame();
    TECSWorld& w = game.World();
    const TECSEntity mission = ProgrammeMission(w, 2);
    // The mission is put into its state directly, without playing up to it. The optional
    // components below are then added one by one as the row asks.
    mission.Put(c.status);
    if (c.currentStage) mission.Put(TCurrentStage{1});
    if (c.futureEvent) mission.Put(TFutureEvent{CurrentDate(w) + 5, "позже"});
    if (c.script) mission.Put(TScript{});
    if (c.linkLost) mission.Put(TMissionLinkLost{CurrentDate(w) + 1});
    const int32_t start = CurrentDate(w);

    // The comparison is with this very mission, so a row that must wait also proves which mission
    // is reported.
    EXPECT_EQ(game.MissionWaitingForPlayer() == mission, c.waits);
    const TTurnOutcome outcome = game.NextTurn(folder.Path);
    EXPECT_EQ(outcome.Taken, !c.waits);
    // A held turn does nothing at all: the date stays and no automatic save is written, so an
    // earlier one would not be overwritten.
    EXPECT_EQ(CurrentDate(w), c.waits ? start : start + 1);
    EXPECT_EQ(fs::exists(SlotFile(folder.Path, AutosaveSlot, ".sav")), !c.waits);
    if (c.waits) {
      EXPECT_EQ(outcome.WaitingMission, mission);
    }
  }
}

TEST(GameSession, LoadingASlotReplacesTheGameAndAFailedLoadLeavesItRunning) {
  TTempFolder folder;
  TGameSession saved = TGameSession::NewGame();
  // The slot holds a game one month past the start.
  saved.TakeTurn();
  saved.Refresh();
  saved.SaveToSlot(folder.Path, "Слот 1");

  TGameSession game = TGameSession::NewGame();
  const int32_t start = CurrentDate(game.World());
  // The two failures differ: this slot has a file whose content is not a save, while the third has
  // no file.
  std::ofstream(SlotFile(folder.Path, "Слот 2", ".sav"), std::ios::binary) << "не сохранение";
  EXPECT_ANY_THROW(game.LoadFromSlot(folder.Path, "Слот 2"));
  EXPECT_ANY_THROW(game.LoadFromSlot(folder.Path, "Слот 3"));  // empty
  // A load that throws must leave the current world in place, so the date is still readable and
  // unchanged.
  EXPECT_EQ(CurrentDate(game.World()), start);
  // Passing no folder lets the turn be taken without a place to save to.
  EXPECT_TRUE(game.NextTurn(std::nullopt).Taken);  // the running game still plays

  game.LoadFromSlot(folder.Path, "Слот 1");
  EXPECT_EQ(CurrentDate(game.World()), start + 1);
  EXPECT_TRUE(game.NextTurn(std::nullopt).Taken);
  // The turn counts on from the loaded month: start + 1 from the slot, plus one.
  EXPECT_EQ(CurrentDate(game.World()), start + 2);
}

// Reading is repeatable, hence the two identical calls; only the update removes the notices. A
// screen can therefore ask for them as often as it likes before the update runs.
TEST(GameSession, PendingNoticesAreReadWithoutBeingDeletedUntilTheUpdateRuns) {
  TGameSession game = TGameSession::NewGame();
  AddNotificationText(game.World(), "сообщение");
  EXPECT_EQ(game.PendingNotices(), std::vector<std::string>{"сообщение"});
  EXPECT_EQ(game.PendingNotices(), std::vector<std::string>{"сообщение"});
  game.RunUpdate();
  EXPECT_TRUE(game.PendingNotices().empty());
}

}  // namespace
