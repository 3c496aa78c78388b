// The programme beside history: the table's missions are the content's own, a first reached
// before its real date reads so, and the journal keeps the line when the player's first happens.
#include "mechanics/journal/history.h"

#include <string>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/journal/journal.h"
#include "model/components.h"

namespace {

// Compares the history table with the missions of a new game, found by name among those marked
// TIsPrimary, where a missing name gives null. One test stamps the finishing months by hand and
// then reads the table's texts. Another completes a mission and lets Refresh set the month and
// write the journal line.
TECSEntity ProgrammeMission(TECSWorld& world, std::string_view name) {
  for (auto [e, mission] : world.Each<TMission>())
    if (mission.name == name && e.Has<TIsPrimary>()) return e;
  return TECSEntity::Null();
}

// The reference points into the caller's vector, which must outlive it. A missing mission throws
// and so fails the test, since there is no row to return.
const THistoryRow& RowOf(const std::vector<THistoryRow>& rows, std::string_view mission) {
  for (const THistoryRow& row : rows)
    if (row.first->mission == mission) return row;
  throw std::logic_error("no row");
}

}  // namespace

TEST(History, EveryRowIsAProgrammeMissionOfTheContentAndTheFirstsComeInTheirOrder) {
  TTestGame game = NewTestGame();
  int32_t previous = -1;
  for (const THistoryFirst& first : HistoryFirsts()) {
    EXPECT_FALSE(ProgrammeMission(game.W(), first.mission).IsNull()) << first.mission;
    // A negative date means the first has no real month and no place in the order. Equal months
    // are allowed, and starting from −1 lets month 0 pass.
    if (first.date >= 0) {
      EXPECT_GE(first.date, previous) << first.mission;
      previous = first.date;
    }
  }
}

TEST(History, TheTableSetsTheProgrammesMonthBesideTheRealOne) {
  TTestGame game = NewTestGame();
  TECSWorld& world = game.W();
  struct TCase {
    std::string_view mission;
    int32_t when;  // -1: not reached
    const char* yours;
    const char* real;
    const char* lead;
  };
  // Months count from January 1955 as 0. July 1957 is 30 and October 1957 is 33, hence three
  // months ahead; September 1961 is 80 against 75 for April, hence five behind. With no real date
  // the lead has no number, and an unreached mission has no lead.
  const TCase cases[] = {
      {"Искусственный спутник", 30, "Июль 1957", "Октябрь 1957 (Спутник-1)",
       "на 3 мес. раньше истории"},
      {"Человек в космосе", 80, "Сентябрь 1961", "Апрель 1961 (Восток-1)",
       "на 5 мес. позже истории"},
      {"Животное в космосе", 34, "Ноябрь 1957", "Ноябрь 1957 (Спутник-2)",
       "день в день с историей"},
      {"Обитаемый аэростат «Венера»", 500, "Сентябрь 1996", "ещё не сделано", "раньше истории"},
      {"Луноход", -1, "ещё нет", "Ноябрь 1970 (Луна-17 / Луноход-1)", ""},
  };
  for (const TCase& c : cases)
    if (c.when >= 0) ProgrammeMission(world, c.mission).Put(TPrimaryFinished{c.when});
  const std::vector<THistoryRow> rows = HistoryTable(world);
  EXPECT_EQ(rows.size(), HistoryFirsts().size());
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.mission));
    const THistoryRow& row = RowOf(rows, c.mission);
    EXPECT_EQ(row.yours, c.when);
    EXPECT_EQ(row.yoursText, c.yours);
    EXPECT_EQ(row.realText, c.real);
    EXPECT_EQ(row.lead, c.lead);
  }
}

TEST(History, ThePlayersFirstGoesIntoTheJournalWhenTheMissionIsDoneForGood) {
  TTestGame game = NewTestGame();
  TECSWorld& world = game.W();
  world.SingletonRef<TGameDate>().v = 38;  // Март 1958
  const TECSEntity sputnik = ProgrammeMission(world, "Искусственный спутник");
  sputnik.Put(TMissionStatus::Complete);
  // The status and this mark are both in place before Refresh, which then records the finish and
  // writes the journal line.
  sputnik.Put(TRemoveFinishedMission{});
  game.Refresh();
  ASSERT_TRUE(sputnik.Has<TPrimaryFinished>());
  const TJournalEntry& last = JournalOf(world)->entries.back();
  EXPECT_EQ(last.kind, TJournalKind::jkHistory);
  EXPECT_EQ(last.text,
            "Первый искусственный спутник: у вас — Март 1958, в истории — Октябрь 1957 "
            "(Спутник-1)");
}
