// The monthly figures written as CSV.
#include "mechanics/journal/figures_csv.h"

#include "mechanics/journal/journal.h"
#include "model/display_texts.h"

namespace {

// Turns the recorded months into comma-separated rows, using live figures for the current month. A
// recorded row for that month is replaced, not repeated; if there is none, a live row is added at
// the end.
void AppendRow(std::string& out, const TMonthFigures& f) {
  out += FormatGameDate(f.date);
  for (const int32_t v :
       {f.money, f.income, f.research, f.researchRate, f.support, f.level, f.inFlight, f.stations})
    out += "," + std::to_string(v);
  out += "\n";
}

}  // namespace

std::string MonthlyFiguresCsv(TECSWorld& world) {
  std::string out =
      "Месяц,Деньги (K),Доход в месяц (K),Очки исследований,Исследования в месяц,Поддержка,"
      "Уровень бюджета,Миссий в полёте,Станций\n";
  const TMonthFigures now = CurrentFigures(world);
  bool nowRecorded = false;
  // Without recorded figures the table is still valid: the header and one live row.
  if (const TProgrammeFigures* figures = FiguresOf(world)) {
    for (const TMonthFigures& f : figures->months) {
      AppendRow(out, f.date == now.date ? now : f);
      nowRecorded = nowRecorded || f.date == now.date;
    }
  }
  if (!nowRecorded) AppendRow(out, now);
  return out;
}
