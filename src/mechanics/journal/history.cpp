// The real firsts of the space age and the player's programme beside them.
#include "mechanics/journal/history.h"

#include <array>
#include <cstdlib>

#include "mechanics/journal/journal.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// Sets the player's finished primary missions beside a fixed table of real firsts, both as a full
// table and as single journal lines. Missions are matched to the table by exact name, so renaming
// one in the content without changing it here loses the match. Dates are months counted from
// January 1955 as 0: October 1957 is 2 × 12 + 10 - 1 = 33. A negative date means not done yet, on
// either side of the comparison.
constexpr int32_t Month(int32_t year, int32_t month) {
  return (year - 1955) * 12 + month - 1;
}

// The size is part of the type: an entry too many does not compile, while one too few leaves a
// blank entry at the end. HistoryTable gives its rows in this order.
constexpr std::array<THistoryFirst, 21> Firsts = {{
    {"Искусственный спутник", "Первый искусственный спутник", "Спутник-1", Month(1957, 10)},
    {"Животное в космосе", "Первое животное на орбите", "Спутник-2", Month(1957, 11)},
    {"Съемка со спутника", "Первый снимок Земли с орбиты", "Эксплорер-6", Month(1959, 8)},
    {"Человек в космосе", "Первый человек в космосе", "Восток-1", Month(1961, 4)},
    {"Многоместный аппарат на орбите", "Первый многоместный корабль", "Восход-1", Month(1964, 10)},
    {"Выход в открытый космос", "Первый выход в открытый космос", "Восход-2", Month(1965, 3)},
    {"Коммерческий спутник", "Первый коммерческий спутник связи", "Интелсат-1", Month(1965, 4)},
    {"Пролет около Марса", "Первый пролёт Марса", "Маринер-4", Month(1965, 7)},
    {"Окололунная орбита", "Первый искусственный спутник Луны", "Луна-10", Month(1966, 4)},
    {"КА для спуска на Венеру", "Первый спуск в атмосфере Венеры", "Венера-4", Month(1967, 10)},
    {"Пилотируемая высадка на Луне", "Первая высадка человека на Луну", "Аполлон-11",
     Month(1969, 7)},
    {"Луноход", "Первый луноход", "Луна-17 / Луноход-1", Month(1970, 11)},
    {"Космическая станция", "Первая орбитальная станция", "Салют-1", Month(1971, 4)},
    {"Орбита вокруг Марса", "Первый искусственный спутник Марса", "Маринер-9", Month(1971, 11)},
    {"Посадочный аппарат на Марсе", "Первая посадка на Марс", "Марс-3", Month(1971, 12)},
    {"Пролет около Юпитера", "Первый пролёт Юпитера", "Пионер-10", Month(1973, 12)},
    {"Орбита вокруг Венеры", "Первый искусственный спутник Венеры", "Венера-9", Month(1975, 10)},
    {"Пролет около Сатурна", "Первый пролёт Сатурна", "Пионер-11", Month(1979, 9)},
    {"Модульная космическая станция", "Первая модульная станция", "Мир", Month(1986, 2)},
    {"Орбита вокруг Меркурия", "Первый искусственный спутник Меркурия", "Мессенджер",
     Month(2011, 3)},
    {"Обитаемый аэростат «Венера»", "Первый обитаемый аэростат у Венеры", "", -1},
}};

std::string RealText(const THistoryFirst& first) {
  if (first.date < 0) return "ещё не сделано";
  return FormatGameDate(first.date) + " (" + std::string(first.real) + ")";
}

// The result points into the static table, so it stays valid; null means the mission has no real
// counterpart.
const THistoryFirst* FirstOf(const std::string& mission) {
  for (const THistoryFirst& f : Firsts)
    if (f.mission == mission) return &f;
  return nullptr;
}

}  // namespace

std::span<const THistoryFirst> HistoryFirsts() {
  return Firsts;
}

std::string HistoryLine(const THistoryFirst& first, int32_t yours) {
  return std::string(first.first) + ": у вас — " + FormatGameDate(yours) + ", в истории — " +
         RealText(first);
}

std::vector<THistoryRow> HistoryTable(TECSWorld& world) {
  std::vector<THistoryRow> rows;
  for (const THistoryFirst& f : Firsts) {
    THistoryRow row;
    row.first = &f;
    for (auto [e, mission] : world.Each<TMission>()) {
      TPrimaryFinished finished;
      // An unfinished or non-primary mission of the same name does not count. If several match,
      // the last one visited sets the date.
      if (mission.name == f.mission && e.Has<TIsPrimary>() && e.TryGet(finished))
        row.yours = finished.when;
    }
    row.realText = RealText(f);
    row.yoursText = row.yours < 0 ? "ещё нет" : FormatGameDate(row.yours);
    // This case comes first because a date of -1 is a marker and must not enter the subtraction
    // below.
    if (row.yours >= 0 && f.date < 0) {
      row.lead = "раньше истории";
    } else if (row.yours >= 0) {
      // Negative means the player was earlier. March 1958 is 38 and October 1957 is 33, so months
      // is 5 and the text reads 5 months later; the sign is dropped from the number because the
      // word after it carries the direction.
      const int32_t months = row.yours - f.date;
      if (months == 0)
        row.lead = "день в день с историей";
      else
        row.lead = "на " + std::to_string(std::abs(months)) + " мес. " +
                   (months < 0 ? "раньше" : "позже") + " истории";
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void RecordHistoryFirst(TECSEntity mission) {
  TMission m;
  TPrimaryFinished finished;
  // The finish date has to be on the mission before this call, since it goes into the line;
  // without it nothing is written.
  if (!mission.Has<TIsPrimary>() || !mission.TryGet(m) || !mission.TryGet(finished)) return;
  const THistoryFirst* first = FirstOf(m.name);
  if (first == nullptr || mission.World == nullptr) return;
  // The history kind is stored as given, because AddJournalEntry refines only jkMission.
  AddJournalEntry(*mission.World, TJournalKind::jkHistory, mission,
                  HistoryLine(*first, finished.when));
}
