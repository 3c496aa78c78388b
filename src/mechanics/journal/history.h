// The programme beside the real space age: each programme mission that matches a real first,
// with the month the real one happened, and the line the journal keeps when the player's own
// first happens.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/ecs.h"

struct THistoryFirst {
  std::string_view mission;  // the programme mission's name in the content
  std::string_view first;  // the achievement ("Первый искусственный спутник")
  std::string_view real;  // the real craft ("Спутник-1"); empty when nobody has done it yet
  int32_t date;           // the real month as a game date; -1 when not done yet
};

// The table of real firsts, in the order they happened.
std::span<const THistoryFirst> HistoryFirsts();

struct THistoryRow {
  const THistoryFirst* first = nullptr;
  int32_t yours = -1;    // the month the player's programme got there; -1 not yet
  std::string realText;  // "Октябрь 1957 (Спутник-1)" or "ещё не сделано"
  std::string yoursText;  // "Март 1958" or "ещё нет"
  std::string lead;  // "на 5 мес. позже истории", "на 7 мес. раньше истории", "" …
};
std::vector<THistoryRow> HistoryTable(TECSWorld& world);
// "Первый искусственный спутник: у вас — Март 1958, в истории — Октябрь 1957 (Спутник-1)".
std::string HistoryLine(const THistoryFirst& first, int32_t yours);
// The history line for a programme mission just completed for good, when it has a real first.
void RecordHistoryFirst(TECSEntity mission);
