// What the programme screen shows: the journal (newest first, by kind and body), the missions
// flown with their stories and post-mortems, the plotted figures over a span, and the table of
// firsts beside history.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "model/enums.h"

// The kinds the journal's filter offers, in its order, with their names ("Все" first, no kind).
struct TJournalKindShown {
  bool All = false;
  TJournalKind Kind{};
  std::string Name;
};
std::vector<TJournalKindShown> JournalKindsShown();

struct TJournalLineShown {
  std::string Text;  // "Март 1958 · …"
  TJournalKind Kind{};
  int32_t Flight = -1;  // the flight record it belongs to
};
struct TJournalShown {
  std::vector<std::string> Waits;   // what waits for the player this month
  std::vector<std::string> Bodies;  // the bodies the filter offers (of the flights recorded)
  std::vector<TJournalLineShown> Lines;
  std::string Start;  // "Журнал начат: Январь 1955"
};
// `kind`: the filter's entry (All: every kind); `body`: empty for every body.
TJournalShown JournalShown(TECSWorld& world, const TJournalKindShown& kind,
                           const std::string& body);

struct TFlightShown {
  int32_t Flight = -1;
  std::string Line;  // "Искусственный спутник · Март 1958 — Апрель 1958 · выполнена · ❤30"
  bool PostMortem = false;
};
// Every flight the programme undertook, newest first.
std::vector<TFlightShown> FlightsShown(TECSWorld& world);
// A flight's heading: its name, body, outcome and dates.
std::string FlightTitle(TECSWorld& world, int32_t flight);
// A flight's story: its journal lines, then its post-mortem where it has one.
std::string FlightStory(TECSWorld& world, int32_t flight);
// The post-mortem of a mission lost and not yet cleaned up (empty otherwise), for its card.
std::string LostMissionPostMortem(TECSEntity mission);
// The flight record of a mission still in the world (a failed mission before its clean-up);
// -1 when it has none.
int32_t FlightOfMission(TECSEntity mission);

enum class TPlotSeries { Money, Income, Research, Support, Level, Launches };
struct TPlotSeriesShown {
  TPlotSeries Series;
  std::string Name;
  std::string Unit;  // "K" for money, empty otherwise
};
std::vector<TPlotSeriesShown> PlotSeriesShown();
// The spans the plot offers: months (0: the whole game) and their names.
struct TPlotSpanShown {
  int32_t Months;
  std::string Name;
};
std::vector<TPlotSpanShown> PlotSpansShown();

struct TPlotPoint {
  int32_t Date = 0;  // a month, or the January of a year for launches
  int32_t Value = 0;
  int32_t Second = 0;  // launches: the successes of the year
};
struct TPlotShown {
  std::string Title;
  std::string Unit;
  std::vector<TPlotPoint> Points;
  int32_t First = 0, Last = 0;  // the months shown
  std::vector<int32_t> Ticks;   // the months the axis labels (Januaries)
};
TPlotShown PlotShown(TECSWorld& world, TPlotSeries series, int32_t spanMonths);

struct THistoryLineShown {
  std::string Mission;
  std::string Yours;
  std::string Real;
  std::string Lead;
};
std::vector<THistoryLineShown> HistoryShown(TECSWorld& world);
// The count on the programme screen's entry: how many things wait for the player.
int32_t ProgrammeWaitCount(TECSWorld& world);
