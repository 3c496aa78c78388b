// The programme screen's records, read from the journal, the flight records and the figures.
#include "present/programme_shown.h"

#include <algorithm>
#include <map>
#include <set>

#include "mechanics/journal/history.h"
#include "mechanics/journal/journal.h"
#include "mechanics/journal/post_mortem.h"
#include "mechanics/journal/what_waits.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// Turns the journal, the flight records and the monthly figures of a world into ready texts and
// numbers. Fixed tables give the filter and plot choices; the builders take a chosen kind, body,
// series or span and make fresh records on each call, keeping no state between calls. A flight is
// named by its index in the flight records, and journal entries carry the same index, so lists,
// stories and post-mortems meet through that number. Where the journal or the records are absent,
// the builders give empty or partly filled results.
const std::vector<std::pair<TJournalKind, const char*>> KindNames = {
    {TJournalKind::jkMission, "Миссии"},     {TJournalKind::jkContract, "Заказы"},
    {TJournalKind::jkStation, "Станции"},    {TJournalKind::jkResearch, "Исследования"},
    {TJournalKind::jkBuilding, "Здания"},    {TJournalKind::jkBudget, "Бюджет"},
    {TJournalKind::jkDesign, "Конструкции"}, {TJournalKind::jkProblem, "Проблемы"},
    {TJournalKind::jkHistory, "История"},    {TJournalKind::jkOther, "Прочее"}};

// Gives null for a negative index, an index past the end, or a world without flight records, so
// callers test the pointer and not the index. It points into the records' own vector and must not
// be kept across a change to it.
const TFlightRecord* RecordAt(TECSWorld& world, int32_t flight) {
  const TFlightRecords* records = FlightRecordsOf(world);
  if (records == nullptr || flight < 0 || flight >= int32_t(records->items.size())) return nullptr;
  return &records->items[size_t(flight)];
}

std::string OutcomeText(TFlightOutcome outcome) {
  switch (outcome) {
    case TFlightOutcome::moComplete:
      return "выполнена";
    case TFlightOutcome::moFailed:
      return "потеряна";
    case TFlightOutcome::moCancelled:
      return "отменена";
    // Leaves the switch to share the last return, which also answers for a value outside the enum.
    case TFlightOutcome::moUnderway:
      break;
  }
  return "идёт";
}

int32_t FigureOf(const TMonthFigures& f, TPlotSeries series) {
  switch (series) {
    case TPlotSeries::Money:
      return f.money;
    case TPlotSeries::Income:
      return f.income;
    case TPlotSeries::Research:
      return f.researchRate;
    case TPlotSeries::Support:
      return f.support;
    case TPlotSeries::Level:
      return f.level;
    // Launches have no monthly figure: PlotShown counts them from the flight records and does not
    // call this function for them.
    case TPlotSeries::Launches:
      break;
  }
  return 0;
}

}  // namespace

std::vector<TJournalKindShown> JournalKindsShown() {
  // The first entry sets All, so JournalShown skips the kind test and its default Kind is not
  // looked at.
  std::vector<TJournalKindShown> out = {{true, {}, "Все"}};
  for (const auto& [kind, name] : KindNames) out.push_back({false, kind, name});
  return out;
}

TJournalShown JournalShown(TECSWorld& world, const TJournalKindShown& kind,
                           const std::string& body) {
  TJournalShown out;
  // Filled before the journal is tested, so a world without a journal still lists what waits.
  out.Waits = WhatWaits(world);
  const TJournal* journal = JournalOf(world);
  const TFlightRecords* records = FlightRecordsOf(world);
  if (journal == nullptr) return out;
  out.Start = "Журнал начат: " + FormatGameDate(journal->start) + " · хранятся последние " +
              std::to_string(JournalKeepMonths / 12) + " лет";
  // The set keeps each body once and in sorted order. It is filled from the whole record list, not
  // from the filtered lines, so choosing a filter does not shrink the choices.
  std::set<std::string> bodies;
  if (records != nullptr)
    for (const TFlightRecord& r : records->items)
      if (!r.body.empty()) bodies.insert(r.body);
  out.Bodies.assign(bodies.begin(), bodies.end());
  // Walked from the back, so the entry added last is shown first.
  for (auto it = journal->entries.rbegin(); it != journal->entries.rend(); ++it) {
    if (!kind.All && it->kind != kind.Kind) continue;
    if (!body.empty()) {
      // An entry knows its body only through its flight. Once a body is chosen, entries without a
      // valid flight drop out.
      const TFlightRecord* r = RecordAt(world, it->flight);
      if (r == nullptr || r->body != body) continue;
    }
    out.Lines.push_back({FormatGameDate(it->date) + " · " + it->text, it->kind, it->flight});
  }
  return out;
}

std::vector<TFlightShown> FlightsShown(TECSWorld& world) {
  std::vector<TFlightShown> out;
  const TFlightRecords* records = FlightRecordsOf(world);
  if (records == nullptr) return out;
  // Counts down with a signed index: an empty list starts at -1 and the loop does not run. The
  // index itself is stored as the flight's number for later lookups.
  for (int32_t i = int32_t(records->items.size()) - 1; i >= 0; --i) {
    const TFlightRecord& r = records->items[size_t(i)];
    std::string line = r.name;
    // A negative launch date means the flight has not left, so the date it was accepted stands in.
    line += " · " + FormatGameDate(r.launched >= 0 ? r.launched : r.accepted);
    // The end is added only when it differs from the launch: launched 38 and ended 39 shows both
    // dates, while launched and ended in 38 shows one.
    if (r.ended >= 0 && r.ended != r.launched) line += " — " + FormatGameDate(r.ended);
    line += " · " + OutcomeText(r.outcome);
    if (r.support > 0) line += " · ❤" + std::to_string(r.support);
    if (r.science > 0)
      line += " · 🧪" + std::to_string(r.science) + "×" + std::to_string(r.scienceMonths);
    if (r.money > 0) line += " · 🪙" + std::to_string(r.money) + "K";
    out.push_back({i, line, FlightHasPostMortem(r)});
  }
  return out;
}

std::string FlightTitle(TECSWorld& world, int32_t flight) {
  return PostMortem(world, flight).Title;
}

// Builds the heading line, then the flight's journal entries in stored order, the reverse of
// JournalShown, so the story reads forwards. An unknown flight gives an empty text.
std::string FlightStory(TECSWorld& world, int32_t flight) {
  const TFlightRecord* r = RecordAt(world, flight);
  if (r == nullptr) return {};
  std::string text = r->name + (r->body.empty() ? "" : " — " + r->body) + "\n";
  if (const TJournal* journal = JournalOf(world))
    for (const TJournalEntry& e : journal->entries)
      if (e.flight == flight) text += FormatGameDate(e.date) + " · " + e.text + "\n";
  if (FlightHasPostMortem(*r)) text += "\nПочему: " + PostMortemText(PostMortem(world, flight));
  return text;
}

int32_t FlightOfMission(TECSEntity mission) {
  return OpenFlightIndex(mission);
}

std::vector<TPlotSeriesShown> PlotSeriesShown() {
  return {{TPlotSeries::Money, "Деньги", "K"},
          {TPlotSeries::Income, "Доход в месяц", "K"},
          {TPlotSeries::Research, "Исследования в месяц", ""},
          {TPlotSeries::Support, "Поддержка", ""},
          {TPlotSeries::Level, "Уровень бюджета", ""},
          {TPlotSeries::Launches, "Запуски и успехи по годам", ""}};
}

std::vector<TPlotSpanShown> PlotSpansShown() {
  return {{24, "2 года"}, {120, "10 лет"}, {0, "Всё"}};
}

TPlotShown PlotShown(TECSWorld& world, TPlotSeries series, int32_t spanMonths) {
  TPlotShown out;
  for (const TPlotSeriesShown& s : PlotSeriesShown())
    if (s.Series == series) {
      out.Title = s.Name;
      out.Unit = s.Unit;
    }
  const int32_t now = CurrentDate(world);
  std::vector<TMonthFigures> months;
  if (const TProgrammeFigures* figures = FiguresOf(world)) months = figures->months;
  // The current month may not be recorded yet, so its live figures are added to the local copy.
  // This also makes the list non-empty, which the front() calls below rely on.
  if (months.empty() || months.back().date != now) months.push_back(CurrentFigures(world));
  out.Last = now;
  // The span counts the current month: with now at 40 and a span of 24 the plot starts at 17, and
  // 17 to 40 is 24 months. It does not start before the first month on record, and a span of 0
  // takes everything.
  out.First =
      spanMonths > 0 ? std::max(months.front().date, now - spanMonths + 1) : months.front().date;
  if (series == TPlotSeries::Launches) {
    // Moves the start back to a January, a multiple of 12, so the first year is counted whole: 17
    // becomes 12.
    out.First -= out.First % 12;
    std::map<int32_t, std::pair<int32_t, int32_t>> years;
    // Each year gets an entry up front, so a year without launches is plotted as zero instead of
    // being left out.
    for (int32_t y = out.First; y <= now; y += 12) years[y] = {0, 0};
    if (const TFlightRecords* records = FlightRecordsOf(world))
      for (const TFlightRecord& r : records->items) {
        if (r.launched < out.First) continue;
        // The launch month is reduced to its January, the same key as above: 29 falls under 24. A
        // success is therefore counted in the year of launch, even if the flight ended later.
        auto& year = years[r.launched - r.launched % 12];
        ++year.first;
        if (r.outcome == TFlightOutcome::moComplete) ++year.second;
      }
    for (const auto& [year, counts] : years)
      out.Points.push_back({year, counts.first, counts.second});
  } else {
    for (const TMonthFigures& f : months)
      if (f.date >= out.First) out.Points.push_back({f.date, FigureOf(f, series), 0});
  }
  // A label every year for short spans, fewer for long ones, always on a January.
  const int32_t span = out.Last - out.First + 1;
  // At most four labels: a date text takes a quarter of a narrow screen.
  int32_t everyYears = 1;
  // Takes the smallest step whose four labels cover the span. For 120 months a step of 2 covers
  // only 96, so 5 is taken, covering 240. The assignment inside the test leaves 50 in place when
  // no step is enough.
  for (const int32_t step : {1, 2, 5, 10, 20, 50})
    if ((everyYears = step) * 12 * 4 >= span) break;
  // Starts at the first January not before First: 17 gives 24, and the outer remainder keeps 24 at
  // 24. The year number must then divide by the step, so labels stay on the same years as the
  // window moves.
  for (int32_t m = out.First + (12 - out.First % 12) % 12; m <= out.Last; m += 12)
    if ((m / 12) % everyYears == 0) out.Ticks.push_back(m);
  return out;
}

std::vector<THistoryLineShown> HistoryShown(TECSWorld& world) {
  std::vector<THistoryLineShown> out;
  for (const THistoryRow& row : HistoryTable(world))
    out.push_back({std::string(row.first->first) + " («" + std::string(row.first->mission) + "»)",
                   row.yoursText, row.realText, row.lead});
  return out;
}

int32_t ProgrammeWaitCount(TECSWorld& world) {
  return int32_t(WhatWaits(world).size());
}

std::string LostMissionPostMortem(TECSEntity mission) {
  TMissionStatus status{};
  // The world is tested first because it is dereferenced below. A mission without a status, or
  // with one other than Failed, gives an empty text.
  if (mission.World == nullptr || !mission.TryGet(status) || status != TMissionStatus::Failed)
    return {};
  const int32_t flight = OpenFlightIndex(mission);
  if (flight < 0) return {};
  return PostMortemText(PostMortem(*mission.World, flight));
}
