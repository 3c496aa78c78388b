// The programme's memory as a game writes it: the first mission's story from acceptance to its
// end, the figures of each month, a game saved before the journal existed, and the journal's
// window of kept months.
#include "mechanics/journal/journal.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/tutorial_play.h"
#include "content/new_game.h"
#include "mechanics/session/flight_steps.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "model/random_source.h"

namespace {

// Plays games through the session steps and checks what the journal, the flight records and the
// monthly figures keep of them. One mission is flown from the tutorial's end to completion, with
// its problems solved first so that chance cannot lose it. Other tests compare the stored data
// with values taken before or during the turns, with a world lacking a journal, and with a
// reloaded save. Turns matter throughout: NextTurn records the figures of the month it closes and
// unties finished missions from their records.
TECSEntity MissionNamed(TECSWorld& world, const std::string& name) {
  for (auto [e, mission] : world.Each<TMission>())
    if (mission.name == name) return e;
  return TECSEntity::Null();
}

// Marks every problem of the designs a mission flies solved, so that nothing fires.
void SolveProblemsOf(TECSEntity design) {
  TProblems problems;
  // A design without a problem list has nothing to solve.
  if (!design.TryGet(problems)) return;
  for (int32_t i = 0; i < problems.count; ++i)
    problems.items[size_t(i)].Put(TProblemState{true, false});
}

// Flies a mission in status Launch to its end as the screens would, taking the months its
// stages wait for.
void FlyToTheEnd(TTestGame& game, TECSEntity mission) {
  // Failed assertions in this helper end the helper and not the calling test, so the caller checks
  // the mission's final status itself.
  constexpr int32_t Checkpoints = 8;
  BeginLaunch(mission);
  // A fired problem must be revealed before the next checkpoint, since a pending one keeps later
  // checks from firing.
  for (int32_t i = 0; i < Checkpoints; ++i)
    if (RollLaunchCheckpoint(mission, Checkpoints).fired) RevealProblemRoll(mission);
  ASSERT_TRUE(FinishLaunch(mission));
  game.Refresh();
  // Each round either waits a month or plays one stage. The limit of 60 turns a mission that never
  // leaves Flight into a failure instead of an endless loop.
  for (int guard = 0; guard < 60; ++guard) {
    const TMissionStatus status = mission.Get<TMissionStatus>();
    if (status != TMissionStatus::Flight) return;
    // The next stage is waiting for its date, so a month passes and the status is read again
    // before anything is played.
    if (mission.Has<TFutureEvent>()) {
      game.NextTurn();
      continue;
    }
    BeginStage(mission);
    // A stage normally ends through Finished; thirty lines is the upper bound in case it does not.
    for (int line = 0; line < 30; ++line) {
      const TStageLine next = NextStageLine(mission);
      if (next.Problem.fired) RevealProblemRoll(mission);
      if (next.Finished) break;
    }
    game.Refresh();
  }
  FAIL() << "the mission did not end";
}

std::vector<TJournalEntry> EntriesOfFlight(TECSWorld& world, int32_t flight) {
  std::vector<TJournalEntry> out;
  // Entries are copied in journal order, so the result stays valid when the journal grows later.
  for (const TJournalEntry& e : JournalOf(world)->entries)
    if (e.flight == flight) out.push_back(e);
  return out;
}

}  // namespace

TEST(Journal, TheFirstMissionsStoryRunsFromAcceptanceToItsEnd) {
  SeedRandom(1);
  TTestGame game = NewTestGame();
  ASSERT_TRUE(PlayTutorialTasks(game.Session));
  TECSWorld& world = game.W();
  const TECSEntity mission = MissionNamed(world, "Испытательный запуск");
  ASSERT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Launch);
  // The rocket and the payload are enough, because this mission flies without a kick stage.
  SolveProblemsOf(mission.Get<TSelectedRocket>().v);
  SolveProblemsOf(mission.Get<TSelectedPayload>().v);
  FlyToTheEnd(game, mission);
  ASSERT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Complete);

  // The first mission accepted in a new game opens the first flight record, at index 0.
  const int32_t flight = 0;
  ASSERT_EQ(OpenFlightIndex(mission), flight);
  const std::vector<TJournalEntry> story = EntriesOfFlight(world, flight);
  // The milestones, in the order they happened (other lines may come between them).
  const std::vector<std::string> expected = {"Принята миссия: Испытательный запуск",
                                             "Создание ",
                                             "Создание ракеты ",
                                             "Запуск запланирован: Испытательный запуск, ",
                                             "Миссия Испытательный запуск готова к запуску",
                                             "Запуск: Испытательный запуск",
                                             "Испытательный запуск: Успешный запуск",
                                             "Испытательный запуск: этап «",
                                             "Миссия выполнена: Испытательный запуск"};
  size_t at = 0;
  for (const TJournalEntry& e : story) {
    EXPECT_EQ(e.kind, TJournalKind::jkMission) << e.text;
    // An entry can match just the next milestone awaited, so the order is checked while lines in
    // between are skipped. Prefixes leave out names and dates. The second milestone is also a
    // prefix of the third, but one entry advances the count by one at most, so two entries are
    // needed.
    if (at < expected.size() && e.text.starts_with(expected[at])) ++at;
  }
  // The test inside the message keeps it from indexing past the end when all milestones were
  // found.
  EXPECT_EQ(at, expected.size()) << "missing: " << (at < expected.size() ? expected[at] : "");

  const TFlightRecord& record = FlightRecordsOf(world)->items[size_t(flight)];
  EXPECT_EQ(record.name, "Испытательный запуск");
  EXPECT_EQ(record.outcome, TFlightOutcome::moComplete);
  EXPECT_TRUE(record.fired.empty());
  EXPECT_LE(record.accepted, record.launched);
  EXPECT_EQ(record.ended, CurrentDate(world));
  // The places are fixed as rocket, kick stage and payload; an unused place stays in the list with
  // an empty name.
  ASSERT_EQ(record.designs.size(), 3u);
  EXPECT_EQ(record.designs[0].name, DesignName(mission.Get<TSelectedRocket>().v));
  EXPECT_EQ(record.designs[1].name, "");  // no kick stage
  EXPECT_EQ(record.designs[2].name, DesignName(mission.Get<TSelectedPayload>().v));
  EXPECT_GT(record.support + record.science + record.money, 0);

  // The record outlives the clean-up of the next turn; the mission is no longer tied to it.
  game.NextTurn();
  // From here the record can be reached by its index alone, which is why the test remembered it as
  // flight.
  EXPECT_EQ(OpenFlightIndex(mission), -1);
  EXPECT_EQ(FlightRecordsOf(world)->items[size_t(flight)].outcome, TFlightOutcome::moComplete);
}

TEST(Journal, EveryNotificationShownIsKeptWithItsText) {
  SeedRandom(3);
  TTestGame game = NewTestGame();
  std::vector<std::string> shown;
  ASSERT_TRUE(PlayTutorialTasks(game.Session));
  for (int i = 0; i < 6; ++i) {
    const std::vector<std::string> month = game.NextTurn();
    shown.insert(shown.end(), month.begin(), month.end());
  }
  std::vector<std::string> kept;
  for (const TJournalEntry& e : JournalOf(game.W())->entries) kept.push_back(e.text);
  // Checks that nothing shown is missing. The journal may hold more lines, and the order is not
  // compared.
  for (const std::string& text : shown)
    EXPECT_NE(std::find(kept.begin(), kept.end(), text), kept.end()) << text;
}

TEST(Journal, EachTurnRecordsTheFiguresTheMonthEndedWith) {
  TTestGame game = NewTestGame();
  std::vector<TMonthFigures> seen;
  for (int i = 0; i < 3; ++i) {
    // Taken before the turn, because the turn stores the figures the month ended with; reading
    // them afterwards would give the next month's values.
    seen.push_back(CurrentFigures(game.W()));
    game.NextTurn();
  }
  const std::vector<TMonthFigures>& months = FiguresOf(game.W())->months;
  ASSERT_EQ(months.size(), 3u);
  for (size_t i = 0; i < months.size(); ++i) {
    EXPECT_EQ(months[i].date, int32_t(i));
    EXPECT_EQ(months[i], seen[i]);
  }
  // The first month of a new game: 200K, +70K, no points yet, +100, support 50, level 1.
  EXPECT_EQ(months[0], (TMonthFigures{0, 200, 70, 0, 100, 50, 1, 0, 0}));
  EXPECT_EQ(months[1].money, 270);
}

TEST(Journal, AGameSavedBeforeTheJournalLoadsAndStartsItAtTheLoadedMonth) {
  // A world built without the journal's storages writes the file of a game saved before them.
  auto old = std::make_unique<TECSWorld>();
  // The world is filled directly, without StartTestGame, so nothing has added the journal to it
  // yet.
  CreateNewGame(*old);
  old->SingletonRef<TGameDate>().v = 27;
  const std::vector<uint8_t> bytes = DumpBytes(*old);
  const std::u16string name = u"TJournal";
  // The name is searched for as UTF-16, two bytes per character. Not finding it proves that the
  // bytes really lack a journal; otherwise the test would show nothing about old saves.
  const std::string needle(reinterpret_cast<const char*>(name.data()), name.size() * 2);
  ASSERT_EQ(std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()), bytes.end());

  TTestGame game = StartTestGame(LoadBytes(bytes));
  ASSERT_NE(JournalOf(game.W()), nullptr);
  // The journal starts at the month loaded and not at 0, so the months before it are not taken for
  // empty ones.
  EXPECT_EQ(JournalOf(game.W())->start, 27);
  EXPECT_TRUE(JournalOf(game.W())->entries.empty());
  EXPECT_TRUE(FlightRecordsOf(game.W())->items.empty());
  game.NextTurn();
  // The first turn after loading records month 27; nothing is filled in for months 0 to 26.
  ASSERT_EQ(FiguresOf(game.W())->months.size(), 1u);
  EXPECT_EQ(FiguresOf(game.W())->months[0].date, 27);
}

TEST(Journal, KeepsItsLastYearsAndTheWholeOfItsFiguresAndRecords) {
  TTestGame game = NewTestGame();
  TECSWorld& world = game.W();
  TJournal& journal = *JournalOf(world);
  const int32_t now = 200;
  world.SingletonRef<TGameDate>().v = now;
  // The dates lie around the edge of the window. An entry exactly JournalKeepMonths old is
  // dropped, one a month younger is kept.
  for (const int32_t date :
       {now - JournalKeepMonths - 1, now - JournalKeepMonths, now - JournalKeepMonths + 1, now})
    journal.entries.push_back({date, TJournalKind::jkOther, -1, -1, std::to_string(date)});
  FiguresOf(world)->months.push_back({3});
  // Adds the current month's row and drops the old journal entries in the same call. The row for
  // month 3 stays, which gives the two rows expected at the end.
  RecordMonthFigures(world);
  std::vector<int32_t> dates;
  for (const TJournalEntry& e : JournalOf(world)->entries) dates.push_back(e.date);
  EXPECT_EQ(dates, (std::vector<int32_t>{now - JournalKeepMonths + 1, now}));
  EXPECT_EQ(FiguresOf(world)->months.size(), 2u);
}

TEST(Journal, AJournalSurvivesASaveAndALoad) {
  SeedRandom(2);
  TTestGame game = NewTestGame();
  ASSERT_TRUE(PlayTutorialTasks(game.Session));
  // Closing a month puts a row into the figures, so their comparison below is not between two
  // empty lists.
  game.NextTurn();
  auto loaded = LoadBytes(DumpBytes(game.W()));
  // Starting a loaded game must keep the journal it finds; a fresh one would differ from the saved
  // one in the comparisons below.
  TTestGame again = StartTestGame(std::move(loaded));
  EXPECT_EQ(*JournalOf(again.W()), *JournalOf(game.W()));
  EXPECT_EQ(*FlightRecordsOf(again.W()), *FlightRecordsOf(game.W()));
  EXPECT_EQ(*FiguresOf(again.W()), *FiguresOf(game.W()));
}
