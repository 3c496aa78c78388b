// What the programme screen shows: the journal newest first under its filters, the plot's span
// and date labels, and a lost mission's story on its card.
#include "present/programme_shown.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/journal/journal.h"
#include "model/components.h"

namespace {

TJournalKindShown KindNamed(const std::string& name) {
  for (const TJournalKindShown& k : JournalKindsShown())
    if (k.Name == name) return k;
  return {};
}

}  // namespace

TEST(ProgrammeShown, TheJournalListsNewestFirstUnderItsKindAndBodyFilters) {
  TTestGame game = NewTestGame();
  TECSWorld& world = game.W();
  TJournal& journal = *JournalOf(world);
  FlightRecordsOf(world)->items = {TFlightRecord{}, TFlightRecord{}};
  FlightRecordsOf(world)->items[0].body = "Луна";
  FlightRecordsOf(world)->items[1].body = "Марс";
  journal.entries = {{1, TJournalKind::jkResearch, -1, -1, "исследование"},
                     {2, TJournalKind::jkMission, -1, 0, "к Луне"},
                     {3, TJournalKind::jkMission, -1, 1, "к Марсу"}};
  struct TCase {
    const char* kind;
    const char* body;
    std::vector<std::string> lines;
  };
  const TCase cases[] = {
      {"Все", "", {"Апрель 1955 · к Марсу", "Март 1955 · к Луне", "Февраль 1955 · исследование"}},
      {"Миссии", "", {"Апрель 1955 · к Марсу", "Март 1955 · к Луне"}},
      {"Исследования", "", {"Февраль 1955 · исследование"}},
      {"Все", "Луна", {"Март 1955 · к Луне"}},
      {"Здания", "", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "/" + c.body);
    const TJournalShown shown = JournalShown(world, KindNamed(c.kind), c.body);
    std::vector<std::string> lines;
    for (const TJournalLineShown& l : shown.Lines) lines.push_back(l.Text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(shown.Bodies, (std::vector<std::string>{"Луна", "Марс"}));
  }
}

TEST(ProgrammeShown, APlotKeepsItsSpanAndLabelsJanuaries) {
  TTestGame game = NewTestGame();
  TECSWorld& world = game.W();
  for (int32_t m = 0; m < 60; ++m) FiguresOf(world)->months.push_back({m, 100 + m});
  world.SingletonRef<TGameDate>().v = 60;
  const TPlotShown all = PlotShown(world, TPlotSeries::Money, 0);
  EXPECT_EQ(all.Unit, "K");
  EXPECT_EQ(all.First, 0);
  EXPECT_EQ(all.Points.size(), 61u);  // the months recorded and the month under way
  // Five years: a label every other January, so that no more than four share the axis.
  EXPECT_EQ(all.Ticks, (std::vector<int32_t>{0, 24, 48}));
  const TPlotShown two = PlotShown(world, TPlotSeries::Money, 24);
  EXPECT_EQ(two.First, 37);
  EXPECT_EQ(two.Points.front().Value, 137);
  EXPECT_EQ(two.Ticks, (std::vector<int32_t>{48, 60}));
}
