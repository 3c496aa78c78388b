// Writing the programme's memory: entries, flight records and the monthly figures.
#include "mechanics/journal/journal.h"

#include <algorithm>

#include "mechanics/problems/problem_generation.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/display_texts.h"

namespace {

// Keeps the programme's memory in components on the current player: journal entries, flight
// records and monthly figures. A flight record is opened when a mission is accepted, found again
// by the mission's entity id, and filled in by launches, checks, firings, resolutions and rewards
// until an outcome closes it. Cancelling or cleaning up a mission cuts the id from the record,
// after which it is no longer found. When there is no open record, its updates are skipped.
constexpr int32_t ListCapacity = int32_t(std::tuple_size_v<TEntitiesArray>);

TECSEntity PlayerOf(TECSWorld& world) {
  // The singleton is asked for only when exactly one player exists; with none or several, the
  // journal functions find nothing to write to.
  if (world.Count<TCurrentPlayer>() != 1) return TECSEntity::Null();
  return world.SingletonEntity<TCurrentPlayer>();
}

template <class T>
T* PartOf(TECSWorld& world) {
  // Null covers a missing player, a missing storage and a player without the component, so callers
  // test one pointer.
  const TECSEntity player = PlayerOf(world);
  if (player.IsNull()) return nullptr;
  TECSStorage<T>* storage = world.TryStorage<T>();
  return storage != nullptr ? storage->TryRef(player.Id) : nullptr;
}

std::string MissionName(TECSEntity mission) {
  TMission m;
  mission.TryGet(m);
  return m.name;
}

std::string BodyName(TECSEntity mission) {
  TMission m;
  TSpaceBody body;
  if (mission.TryGet(m) && !m.body.IsNull() && mission.World != nullptr)
    mission.World->Unpack(m.body.Id).TryGet(body);
  return body.name;
}

// The design as it leaves the pad.
TDesignAtLaunch DesignSnapshot(TECSEntity design) {
  TDesignAtLaunch out;
  if (design.IsNull() || design.World == nullptr) return out;
  out.name = DesignName(design);
  out.reliability = DesignReliability(design);
  TTestMonths months;
  if (design.TryGet(months)) out.testMonths = months.v;
  TDesignXP xp;
  if (design.TryGet(xp)) out.xp = xp.xp;
  TProblems problems;
  if (!design.TryGet(problems)) return out;
  // The clamped count also bounds the loop, so a bad count cannot run past the list.
  out.problems = std::clamp(problems.count, 0, ListCapacity);
  for (int32_t i = 0; i < out.problems; ++i) {
    const TECSEntity problem = problems.items[size_t(i)];
    TProblemInfo info;
    TProblemState state;
    // Bit i stands for the problem at position i in the design's list: if the first and third are
    // known, the mask is 1 + 4 = 5. RecordProblemFired reads the bits back by the same position.
    if (problem.TryGet(info) && !info.known.Empty()) out.discoveredMask |= 1 << i;
    if (problem.TryGet(state) && state.solved) out.solvedMask |= 1 << i;
  }
  return out;
}

template <class S>
TECSEntity SelectedOf(TECSEntity mission) {
  S selected;
  if (!mission.TryGet(selected) || mission.World == nullptr) return TECSEntity::Null();
  // The entity is rebuilt from its id in the mission's own world instead of using the stored
  // handle directly.
  return mission.World->Unpack(selected.v.Id);
}

}  // namespace

// Adds only what is lacking, so it can be called repeatedly without wiping a journal;
// RecordMonthFigures does so on each run.
void OpenJournal(TECSWorld& world) {
  const TECSEntity player = PlayerOf(world);
  if (player.IsNull()) return;
  if (!player.Has<TJournal>()) player.Add(TJournal{CurrentDate(world), {}});
  if (!player.Has<TProgrammeFigures>()) player.Add(TProgrammeFigures{});
  if (!player.Has<TFlightRecords>()) player.Add(TFlightRecords{});
}

TJournal* JournalOf(TECSWorld& world) {
  return PartOf<TJournal>(world);
}
TFlightRecords* FlightRecordsOf(TECSWorld& world) {
  return PartOf<TFlightRecords>(world);
}
TProgrammeFigures* FiguresOf(TECSWorld& world) {
  return PartOf<TProgrammeFigures>(world);
}

TJournalKind MissionJournalKind(TECSEntity mission) {
  // Station work is tested first, so a repair or resupply mission counts as station work even when
  // it is also primary.
  if (mission.Has<TRepairMission>() || mission.Has<TResupplyMission>())
    return TJournalKind::jkStation;
  if (mission.Has<TIsPrimary>()) return TJournalKind::jkMission;
  return TJournalKind::jkContract;
}

int32_t OpenFlightIndex(TECSEntity mission) {
  if (mission.World == nullptr || mission.IsNull()) return -1;
  TFlightRecords* records = FlightRecordsOf(*mission.World);
  if (records == nullptr) return -1;
  // Newest first: a record is tied to its mission's entity until the mission is cleaned up or
  // cancelled, so at most one record names a live entity.
  for (int32_t i = int32_t(records->items.size()) - 1; i >= 0; --i)
    if (records->items[size_t(i)].mission == int32_t(mission.Id)) return i;
  return -1;
}

// The pointer leads into the list of records, so it must not be kept across RecordMissionAccepted,
// whose append may move the list.
TFlightRecord* OpenFlightRecord(TECSEntity mission) {
  const int32_t index = OpenFlightIndex(mission);
  return index < 0 ? nullptr : &FlightRecordsOf(*mission.World)->items[size_t(index)];
}

void AddJournalEntry(TECSWorld& world, TJournalKind kind, TECSEntity about,
                     const std::string& text) {
  TJournal* journal = JournalOf(world);
  if (journal == nullptr) return;
  // The two -1 values mean no entity and no flight; they stay when the entry is not about a
  // mission.
  TJournalEntry entry{CurrentDate(world), kind, -1, -1, text};
  if (!about.IsNull()) {
    const TECSEntity e = world.Unpack(about.Id);
    entry.about = int32_t(about.Id);
    if (e.Has<TMission>()) {
      // Only the general mission kind is refined into station, mission or contract; a more
      // specific kind from the caller stands.
      if (kind == TJournalKind::jkMission) entry.kind = MissionJournalKind(e);
      // An index is stored, not a pointer, so it still finds the flight after the list of records
      // grows.
      entry.flight = OpenFlightIndex(e);
    }
  }
  journal->entries.push_back(std::move(entry));
}

void RecordMissionMilestone(TECSEntity mission, const std::string& what) {
  if (mission.World == nullptr) return;
  AddJournalEntry(*mission.World, TJournalKind::jkMission, mission, what);
}

void RecordMissionAccepted(TECSEntity mission) {
  if (mission.World == nullptr) return;
  TFlightRecords* records = FlightRecordsOf(*mission.World);
  if (records == nullptr) return;
  TFlightRecord r;
  r.mission = int32_t(mission.Id);
  TMissionId id;
  if (mission.TryGet(id)) r.missionId = id.v;
  r.primary = mission.Has<TIsPrimary>();
  r.accepted = CurrentDate(*mission.World);
  r.name = MissionName(mission);
  r.body = BodyName(mission);
  // The text is built here because r, and its name with it, is moved away below.
  const std::string text =
      (MissionJournalKind(mission) == TJournalKind::jkContract ? "Принят заказ: "
                                                               : "Принята миссия: ") +
      r.name;
  // The record must be in the list before the milestone is written, or that entry would not find
  // its flight index.
  records->items.push_back(std::move(r));
  RecordMissionMilestone(mission, text);
}

void RecordLaunchStarted(TECSEntity mission) {
  TFlightRecord* r = OpenFlightRecord(mission);
  if (r != nullptr) {
    // The count of checks starts again with each script; RecordScriptStarted does the same for
    // stages.
    r->checks = 0;
    // Only the first launch sets the date and the designs, so starting the script again keeps the
    // original picture.
    if (r->launched < 0) {
      r->launched = CurrentDate(*mission.World);
      // The order rocket, kick stage, payload matters: RecordProblemFired uses its owner number as
      // an index into this list. A design that was not chosen leaves a snapshot with an empty
      // name.
      r->designs = {DesignSnapshot(SelectedOf<TSelectedRocket>(mission)),
                    DesignSnapshot(SelectedOf<TSelectedRB>(mission)),
                    DesignSnapshot(SelectedOf<TSelectedPayload>(mission))};
    }
  }
  // The entry is written even when the mission has no flight record.
  RecordMissionMilestone(mission, "Запуск: " + MissionName(mission));
}

void RecordScriptStarted(TECSEntity mission) {
  if (TFlightRecord* r = OpenFlightRecord(mission)) r->checks = 0;
}

void RecordFlightCheck(TECSEntity mission) {
  if (TFlightRecord* r = OpenFlightRecord(mission)) ++r->checks;
}

void RecordProblemFired(TECSEntity mission, TECSEntity problem, int32_t owner, bool discovered,
                        int32_t checks, int32_t failChance, int32_t roll, bool contained) {
  TFlightRecord* r = OpenFlightRecord(mission);
  if (r == nullptr) return;
  TFiredProblemRecord f;
  f.date = CurrentDate(*mission.World);
  TCurrentStage current;
  TMissionStatus status{};
  // A stage index counts only while the status is Flight; otherwise the firing belongs to the
  // launch and is stored as stage 0.
  const bool inFlight =
      mission.TryGet(status) && status == TMissionStatus::Flight && mission.TryGet(current);
  f.stage = inFlight ? current.index : 0;
  // This is how many checks RecordFlightCheck has counted in the current script, while checks is
  // the total handed in by the caller.
  f.check = r->checks;
  f.checks = checks;
  f.problem = int32_t(problem.Id);
  TProblemChances chances;
  problem.TryGet(chances);
  f.chance = chances.chance;
  f.failChance = failChance;
  f.roll = roll;
  f.contained = contained;
  // What the programme knew when the craft left the pad, from the launch's picture of the
  // design; a flight whose launch was not recorded falls back on what was known as it fired.
  f.discovered = discovered;
  TProblemOwner owned;
  TProblems list;
  // The cast turns a negative owner into a huge number, so this one comparison rejects it as well
  // as one that is too large.
  if (size_t(owner) < r->designs.size() && problem.TryGet(owned) &&
      mission.World->Unpack(owned.owner.Id).TryGet(list)) {
    // The problem's position in its owner's list selects the bit of the launch mask: with mask 5,
    // position 2 gives 1 and position 1 gives 0. An empty name means there is no snapshot, so the
    // caller's value stays.
    for (int32_t i = 0; i < std::clamp(list.count, 0, ListCapacity); ++i)
      if (list.items[size_t(i)] == problem && !r->designs[size_t(owner)].name.empty())
        f.discovered = (r->designs[size_t(owner)].discoveredMask >> i) & 1;
  }
  TProblemTemplateRef ref;
  TProblemTemplate tmpl;
  // When the template cannot be read, tmpl keeps its defaults, and the danger and effect below
  // come from them.
  if (problem.TryGet(ref)) ref.template_.TryGet(tmpl);
  f.catastrophic = tmpl.danger == TProblemDanger::pdCatastrophic;
  f.effectKind = tmpl.effect;
  TMission m;
  f.crewed = mission.TryGet(m) && m.crew > 0;
  f.owner = owner;
  if (inFlight) {
    TMissionStages stages;
    TMissionStage stage;
    if (mission.TryGet(stages) && current.index >= 1 && current.index <= ListCapacity)
      stages.stages[size_t(current.index - 1)].TryGet(stage);
    f.place = "этап «" + stage.name + "»";
  } else {
    f.place = "выведение";
  }
  f.name = ProblemName(problem);
  r->fired.push_back(std::move(f));
}

void RecordProblemResolved(TECSEntity mission, const std::string& closing,
                           const std::vector<std::string>& effects) {
  TFlightRecord* r = OpenFlightRecord(mission);
  if (r == nullptr || r->fired.empty()) return;
  // The resolution goes to the latest firing, so a problem has to be resolved before the next one
  // is recorded.
  TFiredProblemRecord& f = r->fired.back();
  f.resolved = true;
  std::string effect;
  for (const std::string& line : effects) effect += (effect.empty() ? "" : " ") + line;
  // The record prefers the joined effect lines and falls back on the closing line; the journal
  // entry below uses the closing line either way.
  f.effect = effect.empty() ? closing : effect;
  RecordMissionMilestone(mission, MissionName(mission) + ", " + f.place + ": " + closing);
}

void RecordStageResult(TECSEntity mission, const std::string& stageName, int32_t share) {
  RecordMissionMilestone(mission, FormatText("%s: этап «%s» пройден, %d%% награды",
                                             {MissionName(mission), stageName, share}));
}

void RecordReward(TECSEntity mission, int32_t support, int32_t science, int32_t months,
                  int32_t money) {
  TFlightRecord* r = OpenFlightRecord(mission);
  if (r == nullptr) return;
  // Rewards arrive once per paid stage, so the amounts add up, but the months overlap and only the
  // longest span is kept: two grants of 10 science for 12 months give 20 and 12.
  r->support += support;
  r->science += science;
  r->scienceMonths = std::max(r->scienceMonths, months);
  r->money += money;
}

void RecordMissionEnded(TECSEntity mission, TFlightOutcome outcome, const std::string& cause) {
  TFlightRecord* r = OpenFlightRecord(mission);
  // The first outcome wins: a mission already completed, failed or cancelled is neither changed
  // nor announced again.
  if (r == nullptr || r->outcome != TFlightOutcome::moUnderway) return;
  r->outcome = outcome;
  r->ended = CurrentDate(*mission.World);
  r->cause = cause;
  const std::string name = MissionName(mission);
  switch (outcome) {
    case TFlightOutcome::moComplete:
      RecordMissionMilestone(mission, "Миссия выполнена: " + name);
      break;
    case TFlightOutcome::moFailed:
      RecordMissionMilestone(mission, "Миссия потеряна: " + name +
                                          (cause.empty() ? std::string() : " (" + cause + ")"));
      break;
    case TFlightOutcome::moCancelled:
      RecordMissionMilestone(mission, "Миссия отменена: " + name);
      // The link is cut only after the milestone, which still needs it to find the flight.
      // Completed and failed flights keep theirs until RecordMissionCleaned.
      r->mission = -1;
      break;
    case TFlightOutcome::moUnderway:
      break;
  }
}

void RecordMissionCleaned(TECSEntity mission) {
  if (TFlightRecord* r = OpenFlightRecord(mission)) r->mission = -1;
}

TMonthFigures CurrentFigures(TECSWorld& world) {
  TMonthFigures f;
  f.date = CurrentDate(world);
  const TECSEntity player = PlayerOf(world);
  // Without a player the row still carries the date, with the other figures at their defaults.
  if (player.IsNull()) return f;
  TMoney money;
  TTotalMoneyIncrease income;
  TResearchPoints research;
  TTotalResearchIncrease rate;
  TSupportPoints support;
  TSupportLevel level;
  player.TryGet(money);
  player.TryGet(income);
  player.TryGet(research);
  player.TryGet(rate);
  player.TryGet(support);
  player.TryGet(level);
  f.money = money.v;
  f.income = income.v;
  f.research = research.v;
  f.researchRate = rate.v;
  f.support = support.v;
  f.level = level.v;
  for (auto [mission, status] : world.Each<TMissionStatus>())
    if (status == TMissionStatus::Flight) ++f.inFlight;
  // Starting from finished primaries leaves out stations still being planned or flown; bases and
  // station modules are each counted singly.
  for (TECSEntity e : world.Storage<TPrimaryFinished>().Entities())
    if ((e.Has<TIsBase>() || e.Has<TStationModule>()) && e.Has<TMission>()) ++f.stations;
  return f;
}

void RecordMonthFigures(TECSWorld& world) {
  // The parts are created first, so figures is null below only when there is no single player.
  OpenJournal(world);
  TProgrammeFigures* figures = FiguresOf(world);
  if (figures == nullptr) return;
  const TMonthFigures now = CurrentFigures(world);
  // A second run in the same month refreshes the last row instead of adding a duplicate.
  if (!figures->months.empty() && figures->months.back().date == now.date)
    figures->months.back() = now;
  else
    figures->months.push_back(now);
  // Unlike the row above, this counter is not protected against repeats: each call adds a month to
  // every design under test, so the function should run once per month.
  for (TECSEntity design : world.Storage<TDesignTesting>().Entities()) {
    TTestMonths months;
    design.TryGet(months);
    ++months.v;
    design.Put(months);
  }
  TJournal* journal = JournalOf(world);
  // With a date of 100 and 60 months kept, oldest is 40: an entry from 40 goes and one from 41
  // stays.
  const int32_t oldest = now.date - JournalKeepMonths;
  auto& entries = journal->entries;
  // Entries are appended with the current date and so lie in date order; the first one young
  // enough marks where the kept part begins. If none is, the whole list is erased.
  const auto keep = std::find_if(entries.begin(), entries.end(),
                                 [oldest](const TJournalEntry& e) { return e.date > oldest; });
  if (keep != entries.begin()) entries.erase(entries.begin(), keep);
}
