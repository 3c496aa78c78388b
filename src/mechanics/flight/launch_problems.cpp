// In-flight firing of design problems and mission control's roll against them.
#include "mechanics/flight/launch_problems.h"

#include <algorithm>
#include <array>

#include "mechanics/design/design_work.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/journal/journal.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "model/random_source.h"

namespace {

constexpr int32_t ListCapacity = int32_t(std::tuple_size_v<TEntitiesArray>);
// Keeps lineCount × 100 within range for any caller.
constexpr int32_t MaxLineCount = 1'000'000;

// Stored counts are held to the array size before they bound a loop or an iterator.
int32_t UsedCount(int32_t count) { return std::clamp(count, 0, ListCapacity); }

bool ListHas(const TEntitiesArray& items, int32_t count, TECSEntity e) {
  const auto end = items.begin() + UsedCount(count);
  // The search ends at the used count, so a leftover handle in a later slot is not a match.
  return std::find(items.begin(), end, e) != end;
}

// The argument is an empty component that picks the type to look up and, being a by-value copy,
// also receives the result.
TECSEntity Selected(TECSEntity mission, auto selection) {
  return mission.TryGet(selection) ? selection.v : TECSEntity::Null();
}

// A problem limited to a payload class, a payload design or a rocket design occurs only when
// the mission flies with it.
bool ConditionsHold(TECSEntity mission, TECSEntity problem) {
  // Each condition counts only if the problem carries it, and those present must all hold. A
  // mission without a payload configuration or hull fails the class condition.
  TProblemRocketPayloadCondition byClass;
  if (problem.TryGet(byClass)) {
    TMission m;
    TPayloadConfig config;
    TSCType hull;
    if (!mission.TryGet(m) || !m.payload.TryGet(config) || !config.scType.TryGet(hull) ||
        hull.scClass != byClass.scClass)
      return false;
  }
  TConditionSpecificPayload withPayload;
  if (problem.TryGet(withPayload)) {
    const TECSEntity payload = Selected(mission, TSelectedPayload{});
    if (payload.IsNull() || payload != withPayload.payload) return false;
  }
  TConditionSpecificRocket withRocket;
  if (problem.TryGet(withRocket)) {
    const TECSEntity rocket = Selected(mission, TSelectedRocket{});
    // The launcher and the kick stage are both rocket designs, so a problem tied to a rocket
    // matches in either role.
    const TECSEntity kick = Selected(mission, TSelectedRB{});
    const bool onRocket = !rocket.IsNull() && rocket == withRocket.rocket;
    const bool onKick = !kick.IsNull() && kick == withRocket.rocket;
    if (!onRocket && !onKick) return false;
  }
  return true;
}

// Takes the instrumented mark off the problem, or out of the mission's launch list; true when
// the problem was instrumented either way.
bool TakeInstrumentedMark(TECSEntity mission, TECSEntity problem) {
  // The mark on the problem itself is looked at first and cleared in storage. If it was set, the
  // mission's list is left as it is.
  if (TProblemState* state = problem.World->Storage<TProblemState>().TryRef(problem.Id);
      state != nullptr && state->instrumented) {
    state->instrumented = false;
    return true;
  }
  TMissionInstrumented list;
  if (!mission.TryGet(list) || !ListHas(list.items, list.count, problem)) return false;
  // The list is rebuilt in its old order without the problem, which also drops repeated entries of
  // it.
  TMissionInstrumented kept;
  for (int32_t i = 0; i < UsedCount(list.count); ++i)
    if (list.items[size_t(i)] != problem) kept.items[size_t(kept.count++)] = list.items[size_t(i)];
  if (kept.count == 0)
    mission.Remove<TMissionInstrumented>();
  else
    mission.Set(kept);
  return true;
}

void FireProblem(TECSEntity mission, TECSEntity owner, int32_t ownerSlot, TECSEntity problem,
                 int32_t checks, TFlightProblemRoll& out) {
  TECSWorld& world = *mission.World;
  // This record is what RollFlightProblems consults to avoid firing the same problem twice.
  TStageFiredProblems fired;
  mission.TryGet(fired);
  fired.count = UsedCount(fired.count);
  if (fired.count < ListCapacity) fired.items[size_t(fired.count++)] = problem;
  mission.Put(fired);

  TProblemInfo info;
  problem.TryGet(info);
  // This must be read before the name is added to the known facts; afterwards the set is no longer
  // empty and each problem would look discovered earlier.
  const bool discovered = !info.known.Empty();
  info.known.Include(TProblemFact::pfName);
  problem.Put(info);
  AddProblemInformation(problem, 15);
  AddDesignXP(owner, 1);
  // Instrumentation adds its 40 on top of the 15 above, and the mark is used up by this one
  // firing.
  if (TakeInstrumentedMark(mission, problem)) AddProblemInformation(problem, 40);

  TMission m;
  mission.TryGet(m);
  AddProblemLog(problem, FormatText("Миссия %s: обнаружена проблема", {m.name}),
                FormatGameDate(CurrentDate(world)));

  const int32_t fail = ProblemFailChance(problem, mission);
  // The roll runs from 1 to 100 and mission control succeeds when it exceeds the fail chance. At
  // 30, rolls 1 to 30 fail and 31 to 100 succeed; at 100 no roll can succeed.
  const int32_t roll = Random(100) + 1;
  // The outcome is fixed here but not applied; ResolvePendingProblem acts on it later.
  mission.Put(TProblemRollResult{fail < roll, roll});
  RecordProblemFired(mission, problem, ownerSlot, discovered, checks, fail, roll, fail < roll);
  mission.Put(TMissionPendingProblem{problem});
  mission.Put(TProblemFound{});

  out.fired = true;
  out.text = FormatText("Проблема: %s. ЦУП предпринимает меры...", {ProblemName(problem)});
  AddMissionMessageText(mission, out.text);
}

TProblemTemplate TemplateOf(TECSEntity problem) {
  // Without a template reference the caller gets a default-constructed template.
  TProblemTemplateRef ref;
  TProblemTemplate tmpl;
  if (problem.TryGet(ref)) ref.template_.TryGet(tmpl);
  return tmpl;
}

}  // namespace

TFlightProblemRoll RollFlightProblems(TECSEntity mission, bool atLaunch, int32_t lineCount) {
  TFlightProblemRoll out;
  // A second problem while one awaits the player would overwrite it unresolved.
  if (mission.World == nullptr || mission.Has<TMissionPendingProblem>()) return out;
  // The lower limit of 1 keeps the range given to Random above zero.
  const int32_t checks = std::clamp(lineCount, 1, MaxLineCount);
  RecordFlightCheck(mission);
  TStageFiredProblems fired;
  mission.TryGet(fired);

  std::array<TECSEntity, 2> owners{};
  if (atLaunch) {
    // The position is also the owner slot passed on: 0 for the launcher, 1 for the kick stage. The
    // payload is reported as 2.
    owners = {Selected(mission, TSelectedRocket{}), Selected(mission, TSelectedRB{})};
  } else {
    // The second entry stays null and is skipped by the loop.
    owners[0] = Selected(mission, TSelectedPayload{});
  }
  for (size_t slot = 0; slot < owners.size(); ++slot) {
    const TECSEntity owner = owners[slot];
    TProblems problems;
    if (owner.IsNull() || !owner.TryGet(problems)) continue;
    for (int32_t i = 0; i < UsedCount(problems.count); ++i) {
      const TECSEntity problem = problems.items[size_t(i)];
      TProblemState state;
      problem.TryGet(state);
      if (state.solved || ListHas(fired.items, fired.count, problem) ||
          !ConditionsHold(mission, problem))
        continue;
      TProblemChances chances;
      problem.TryGet(chances);
      // The chance is spread over the expected number of checks. A chance of 30 with 5 checks
      // fires when a draw from 1 to 500 is at most 30, which is 6% for this check.
      if (chances.chance < Random(checks * 100) + 1) continue;
      FireProblem(mission, owner, atLaunch ? int32_t(slot) : 2, problem, checks, out);
      // One call fires at most one problem, since a mission holds a single pending one. Problems
      // earlier in the list are drawn first.
      return out;
    }
  }
  return out;
}

int32_t ProblemFailChance(TECSEntity problem, TECSEntity mission) {
  TProblemChances chances;
  problem.TryGet(chances);
  const TProblemTemplate tmpl = TemplateOf(problem);
  // Returning before the bonuses are read means none of them can lower a catastrophic problem's
  // chance.
  if (tmpl.danger == TProblemDanger::pdCatastrophic) return 100;
  TGlobalBonuses bonuses{};
  // Without the totals singleton the bonuses stay zero and the base chance applies.
  if (problem.World != nullptr && problem.World->Count<TTotalGlobalBonuses>() > 0)
    bonuses = problem.World->Singleton<TTotalGlobalBonuses>().v;
  const auto bonus = [&bonuses](TGlobalBonus b) { return int64_t(bonuses[size_t(b)]); };
  int64_t fail = chances.failChance;
  // Bonuses multiply one after another and each step drops the fraction. A chance of 40 with a
  // roll bonus of 25 becomes 30, and a crewed mission with a bonus of 10 then gets 27.
  fail = fail * (100 - bonus(tmpl.domain == TProblemDomain::pdRocket ? TGlobalBonus::RocketRollBonus
                                                                     : TGlobalBonus::PayloadRollBonus)) /
         100;
  TMission m;
  if (mission.TryGet(m) && m.crew > 0) fail = fail * (100 - bonus(TGlobalBonus::MannedRollBonus)) / 100;
  // A bonus above 100 turns the product negative, and a negative bonus can push it past 100; both
  // are brought back into range.
  return int32_t(std::clamp<int64_t>(fail, 0, 100));
}

std::string ResolvePendingProblem(TECSEntity mission) {
  TProblemRollResult result;
  // Without a stored roll there is nothing to resolve, so a repeated call returns an empty text
  // and changes nothing.
  if (!mission.TryGet(result)) return {};
  TMissionPendingProblem pending;
  mission.TryGet(pending);
  const TECSEntity problem = pending.prob;
  // The problem handle has been copied out, so the pending state can be cleared before any
  // outcome. Even the early return below then leaves the mission open to new flight checks.
  mission.Remove<TProblemRollResult>();
  if (mission.Has<TMissionPendingProblem>()) mission.Remove<TMissionPendingProblem>();
  if (mission.Has<TProblemFound>()) mission.Remove<TProblemFound>();
  if (problem.IsNull()) return {};
  const std::string name = ProblemName(problem);
  const std::string date = FormatGameDate(CurrentDate(*mission.World));

  if (result.success) {
    AddProblemInformation(problem, 15);
    AddProblemLog(problem, "Проблема локализована ЦУП", date);
    std::string text = FormatText("Проблема \"%s\" локализована, миссия продолжается.", {name});
    AddMissionMessageText(mission, text);
    RecordProblemResolved(mission, text, {});
    return text;
  }
  // The effect reports itself through mission messages, so the count taken before it marks where
  // its own lines begin.
  const size_t linesBefore = MissionMessages(mission).size();
  ApplyProblemEffect(mission, problem);
  std::vector<std::string> effects = MissionMessages(mission);
  // The minimum keeps the erased range valid should the message list be shorter than before.
  effects.erase(effects.begin(),
                effects.begin() + std::ptrdiff_t(std::min(linesBefore, effects.size())));
  TMissionStatus status{};
  std::string text;
  // A lost mission is tested before a lost link, so failure decides the text when both are
  // present.
  if (mission.TryGet(status) && status == TMissionStatus::Failed) {
    text = FormatText("Миссия потеряна из-за проблемы \"%s\".", {name});
  } else if (mission.Has<TMissionLinkLost>()) {
    // Contact may still return: TResolveLinkLoss settles the mission later, so no final outcome is
    // stated here.
    text = FormatText("Проблема \"%s\" привела к потере связи.", {name});
  } else {
    text = FormatText("Проблема \"%s\" не привела к потере миссии.", {name});
    AddMissionMessageText(mission, text);
    AddProblemLog(problem, "Проблема не привела к потере миссии", date);
  }
  // `effects` was collected before the closing message was added, so the record holds the effect's
  // own lines apart from the summary text.
  RecordProblemResolved(mission, text, effects);
  return text;
}
