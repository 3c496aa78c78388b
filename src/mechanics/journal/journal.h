// The programme's memory written as the game goes: the journal of what happened, the figures of
// every month and the record of every mission from its acceptance to its end. The rules and
// actions call these; nothing here draws from the random source or changes a rule's outcome.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

// How many months of entries the journal keeps: older entries go when a month is recorded
// (the flight records and the monthly figures are kept whole).
constexpr int32_t JournalKeepMonths = 120;

// The player's journal, figures and flight records, added (the journal starting this month) where
// missing. A world without a player has no memory.
void OpenJournal(TECSWorld& world);
// The three parts of the memory; null without them.
TJournal* JournalOf(TECSWorld& world);
TFlightRecords* FlightRecordsOf(TECSWorld& world);
TProgrammeFigures* FiguresOf(TECSWorld& world);

// One entry for this month. An entry about a mission goes under the mission's kind (programme
// mission, contract or station flight) and its flight record.
void AddJournalEntry(TECSWorld& world, TJournalKind kind, TECSEntity about,
                     const std::string& text);
// The kind a mission's entries go under.
TJournalKind MissionJournalKind(TECSEntity mission);
// The index of the mission's flight record while it is under way, -1 when it has none.
int32_t OpenFlightIndex(TECSEntity mission);
TFlightRecord* OpenFlightRecord(TECSEntity mission);

// A mission's milestones.
void RecordMissionAccepted(TECSEntity mission);
void RecordMissionMilestone(TECSEntity mission, const std::string& what);
void RecordLaunchStarted(TECSEntity mission);
void RecordScriptStarted(TECSEntity mission);
void RecordFlightCheck(TECSEntity mission);
// A problem fired: `owner` 0 rocket, 1 kick stage, 2 payload; `discovered`: known before it fired.
void RecordProblemFired(TECSEntity mission, TECSEntity problem, int32_t owner, bool discovered,
                        int32_t checks, int32_t failChance, int32_t roll, bool contained);
// The fired problem was resolved: the closing line and what the failure did to the mission.
void RecordProblemResolved(TECSEntity mission, const std::string& closing,
                           const std::vector<std::string>& effects);
void RecordStageResult(TECSEntity mission, const std::string& stageName, int32_t share);
void RecordReward(TECSEntity mission, int32_t support, int32_t science, int32_t months,
                  int32_t money);
void RecordMissionEnded(TECSEntity mission, TFlightOutcome outcome, const std::string& cause);
// The mission's entity is being cleaned up: its record stays, no longer tied to the entity.
void RecordMissionCleaned(TECSEntity mission);

// The month's figures as the player leaves it, the months designs spent on the test range, and
// the journal trimmed to what it keeps. Called when the month's turn is taken.
void RecordMonthFigures(TECSWorld& world);
// The figures of this month as they stand now.
TMonthFigures CurrentFigures(TECSWorld& world);
