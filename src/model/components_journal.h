// The programme's memory, kept on the player entity: the journal of what happened, the figures
// of every month, and the record of every mission the programme took on (kept after the
// mission's own entity is cleaned up). Nothing here is read by a rule of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/component_records.h"

// One line of the journal. `about` is the id of the entity it concerns (-1: none); ids are
// reused, so a reader checks the entity still is of the kind the entry names. `flight` is the
// index of the flight record a mission's entry belongs to (-1: none).
struct TJournalEntry {
  int32_t date = 0;
  TJournalKind kind{};
  int32_t about = -1;
  int32_t flight = -1;
  std::string text;
  bool operator==(const TJournalEntry&) const = default;
};
ZV_RECORD(TJournalEntry, 20, ZV_RANGE(date, 0, 0, reach::MaxDate), ZV_FIELD(kind, 4),
          ZV_FIELD(about, 8), ZV_RANGE(flight, 12, -1, reach::MaxCount), ZV_FIELD(text, 16));

// The journal: the month it starts (a game saved before the journal existed starts it at the
// month it was loaded), its entries oldest first.
struct TJournal {
  int32_t start = 0;
  std::vector<TJournalEntry> entries;
  bool operator==(const TJournal&) const = default;
};
ZV_RECORD(TJournal, 8, ZV_RANGE(start, 0, 0, reach::MaxDate), ZV_FIELD(entries, 4));

// The programme's figures as the player left a month (recorded when its turn is taken).
struct TMonthFigures {
  int32_t date = 0;
  int32_t money = 0;
  int32_t income = 0;
  int32_t research = 0;
  int32_t researchRate = 0;
  int32_t support = 0;
  int32_t level = 0;
  int32_t inFlight = 0;
  int32_t stations = 0;
  bool operator==(const TMonthFigures&) const = default;
};
ZV_RECORD(TMonthFigures, 36, ZV_RANGE(date, 0, 0, reach::MaxDate), ZV_FIELD(money, 4),
          ZV_FIELD(income, 8), ZV_FIELD(research, 12), ZV_FIELD(researchRate, 16),
          ZV_FIELD(support, 20), ZV_FIELD(level, 24), ZV_FIELD(inFlight, 28),
          ZV_FIELD(stations, 32));

struct TProgrammeFigures {
  std::vector<TMonthFigures> months;
  bool operator==(const TProgrammeFigures&) const = default;
};
ZV_RECORD(TProgrammeFigures, 4, ZV_FIELD(months, 0));

// A design as it flew: its name and reliability, the months it had spent on the test range,
// its experience, and which of its problems (bits by place in its list) were discovered and
// which solved at launch.
struct TDesignAtLaunch {
  std::string name;
  int32_t reliability = 0;
  int32_t testMonths = 0;
  int32_t xp = 0;
  int32_t problems = 0;
  int32_t discoveredMask = 0;
  int32_t solvedMask = 0;
  bool operator==(const TDesignAtLaunch&) const = default;
};
ZV_RECORD(TDesignAtLaunch, 28, ZV_FIELD(name, 0), ZV_FIELD(reliability, 4), ZV_FIELD(testMonths, 8),
          ZV_FIELD(xp, 12), ZV_FIELD(problems, 16), ZV_FIELD(discoveredMask, 20),
          ZV_FIELD(solvedMask, 24));

// A problem that fired in flight: where (stage 0 is the launch; check k of `checks` checks of
// that script), the problem, its chance in percent for the whole script, mission control's fail
// chance and the roll, whether it was contained, the effect applied, and what the programme knew
// of it before it fired (discovered, solved is impossible: a solved problem never fires).
struct TFiredProblemRecord {
  int32_t date = 0;
  int32_t stage = 0;
  int32_t check = 0;
  int32_t checks = 0;
  int32_t problem = -1;
  int32_t chance = 0;
  int32_t failChance = 0;
  int32_t roll = 0;
  bool contained = false;
  bool discovered = false;
  bool catastrophic = false;
  bool resolved = false;
  int32_t owner = 0;  // 0 rocket, 1 kick stage, 2 payload
  std::string place;
  std::string name;
  std::string effect;
  TProblemEffect effectKind{};  // the problem's effect, as its template names it
  bool crewed = false;
  bool operator==(const TFiredProblemRecord&) const = default;
};
ZV_RECORD(TFiredProblemRecord, 56, ZV_RANGE(date, 0, 0, reach::MaxDate), ZV_FIELD(stage, 4),
          ZV_FIELD(check, 8), ZV_FIELD(checks, 12), ZV_FIELD(problem, 16), ZV_FIELD(chance, 20),
          ZV_FIELD(failChance, 24), ZV_FIELD(roll, 28), ZV_FIELD(contained, 32),
          ZV_FIELD(discovered, 33), ZV_FIELD(catastrophic, 34), ZV_FIELD(resolved, 35),
          ZV_FIELD(owner, 36), ZV_FIELD(place, 40), ZV_FIELD(name, 44), ZV_FIELD(effect, 48),
          ZV_FIELD(effectKind, 52), ZV_FIELD(crewed, 53));

// One mission the programme took on, from its acceptance to its end.
struct TFlightRecord {
  int32_t mission = -1;   // the mission entity's id while it is under way
  int32_t missionId = 0;  // its TMissionId (programme missions), 0 otherwise
  bool primary = false;
  TFlightOutcome outcome{};
  int32_t accepted = 0;
  int32_t launched = -1;
  int32_t ended = -1;
  int32_t support = 0;  // reward earned
  int32_t science = 0;  // research points a month
  int32_t scienceMonths = 0;
  int32_t money = 0;
  int32_t checks = 0;  // checks made so far in the running script
  std::string name;
  std::string body;
  std::string cause;
  std::vector<TDesignAtLaunch> designs;  // rocket, kick stage (name empty when none), payload
  std::vector<TFiredProblemRecord> fired;
  bool operator==(const TFlightRecord&) const = default;
};
ZV_RECORD(TFlightRecord, 64, ZV_FIELD(mission, 0), ZV_FIELD(missionId, 4), ZV_FIELD(primary, 8),
          ZV_FIELD(outcome, 9), ZV_RANGE(accepted, 12, 0, reach::MaxDate),
          ZV_RANGE(launched, 16, -1, reach::MaxDate), ZV_RANGE(ended, 20, -1, reach::MaxDate),
          ZV_FIELD(support, 24), ZV_FIELD(science, 28), ZV_FIELD(scienceMonths, 32),
          ZV_FIELD(money, 36), ZV_FIELD(checks, 40), ZV_FIELD(name, 44), ZV_FIELD(body, 48),
          ZV_FIELD(cause, 52), ZV_FIELD(designs, 56), ZV_FIELD(fired, 60));

struct TFlightRecords {
  std::vector<TFlightRecord> items;
  bool operator==(const TFlightRecords&) const = default;
};
ZV_RECORD(TFlightRecords, 4, ZV_FIELD(items, 0));

// On a saved design: the months it has spent on the test range since the journal began.
struct TTestMonths {
  int32_t v = 0;
  bool operator==(const TTestMonths&) const = default;
};
ZV_RECORD(TTestMonths, 4, ZV_RANGE(v, 0, 0, reach::MaxMonths));
