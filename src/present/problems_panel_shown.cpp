// The problems panel's header, its order of cards and each card's texts, read from the world.
#include "present/problems_panel_shown.h"

#include <algorithm>

#include "mechanics/design/design_work.h"
#include "mechanics/problems/ground_work.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// Null is answered before Unpack, so only ids of real references reach the world.
TECSEntity Bind(TECSWorld& world, TECSEntity e) {
  return e.IsNull() ? TECSEntity::Null() : world.Unpack(e.Id);
}

// The problems of the design's list, bound to its world.
std::vector<TECSEntity> DesignProblems(TECSEntity design) {
  std::vector<TECSEntity> list;
  TProblems problems;
  if (design.IsNull() || design.World == nullptr || !design.TryGet(problems)) return list;
  // The count is clamped to the array and null entries are skipped, so the list may be shorter
  // than the stored count.
  const int32_t count = std::clamp(problems.count, 0, int32_t(problems.items.size()));
  for (int32_t i = 0; i < count; ++i)
    if (!problems.items[size_t(i)].IsNull())
      list.push_back(Bind(*design.World, problems.items[size_t(i)]));
  return list;
}

// A problem counts as discovered once at least one fact about it is known; the panel leaves out
// the others.
bool Discovered(TECSEntity problem) {
  TProblemInfo info;
  return problem.TryGet(info) && !info.known.Empty();
}

TProblemTemplate TemplateOf(TECSEntity problem) {
  TProblemTemplate t;
  TProblemTemplateRef ref;
  if (problem.TryGet(ref) && !ref.template_.IsNull())
    Bind(*problem.World, ref.template_).TryGet(t);
  return t;
}

// Months until the problem's running work reports; 0 without an event.
int32_t MonthsLeft(TECSEntity problem) {
  // The event holds an absolute month on the same scale as CurrentDate, so an event at 30 seen in
  // month 27 leaves 3 months.
  TFutureEvent event;
  if (!problem.TryGet(event)) return 0;
  return event.v - CurrentDate(*problem.World);
}

// The break goes in before a line and only after existing text, so the result neither starts nor
// ends with an empty line.
void AppendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\r\n";
  text += line;
}

}  // namespace

// Solved is tested first, so a solved problem ranks 0 even when its danger is known. An unknown
// danger gives 1, and a known one adds its enum value to 2, so worse dangers rank higher only
// while the enum runs from mildest to worst.
int32_t ProblemRank(TECSEntity problem) {
  TProblemState state;
  if (problem.TryGet(state) && state.solved) return 0;
  TProblemInfo info;
  problem.TryGet(info);
  if (!info.known.Contains(TProblemFact::pfDanger)) return 1;
  return 2 + int32_t(TemplateOf(problem).danger);
}

std::vector<TECSEntity> PanelProblems(TECSEntity design) {
  std::vector<TECSEntity> list;
  for (const TECSEntity problem : DesignProblems(design))
    if (Discovered(problem)) list.push_back(problem);
  // Ranks are worked out once and kept parallel to the list, which is why each exchange below must
  // swap both vectors.
  std::vector<int32_t> ranks;
  ranks.reserve(list.size());
  for (const TECSEntity problem : list) ranks.push_back(ProblemRank(problem));
  // This puts the highest rank first but does not keep the order of equals: ranks 1, 1, 2 become
  // 2, 1, 1 with the two 1s having changed places. A stable sort would show some cards in a
  // different order.
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j)
      if (ranks[i] < ranks[j]) {
        std::swap(list[i], list[j]);
        std::swap(ranks[i], ranks[j]);
      }
  return list;
}

// The search follows the design's own list, not the panel's ranking, so the result need not be the
// most dangerous open problem.
TECSEntity FirstOpenProblem(TECSEntity design) {
  for (const TECSEntity problem : DesignProblems(design)) {
    TProblemState state;
    problem.TryGet(state);
    if (Discovered(problem) && !state.solved) return problem;
  }
  return TECSEntity::Null();
}

TProblemsPanelHeaderShown ProblemsPanelHeaderShown(TECSEntity design) {
  TProblemsPanelHeaderShown header;
  // The design must be bound to a world here; there is no null check as in DesignProblems.
  TECSWorld& world = *design.World;
  header.FirstSegment = design.Has<TRocketTemplate>() ? "Ракета" : "ПН";
  TProblems problems;
  design.TryGet(problems);
  header.Section = FormatText("ОБНАРУЖЕННЫЕ ПРОБЛЕМЫ: %d", {CountDiscovered(problems)});
  TDesignXP xp;
  design.TryGet(xp);
  header.Experience = FormatText("%d🔧", {xp.xp});
  header.Testing = design.Has<TDesignTesting>();
  if (header.Testing) {
    header.TestText = FormatText("Испытания идут · +%d🔧/мес · находка %d%%",
                                 {TestingXpPerMonth(world), TestingFindChance(world)});
    header.TestingCaption = "Остановить";
  } else {
    header.TestText = FormatText("Испытания не идут · +%d🔧/мес", {TestingXpPerMonth(world)});
    header.TestingCaption = "Включить";
  }
  return header;
}

// What the card tells is gated by the set of known facts: a fact not yet learned is left out or
// replaced by a neutral wording, so the player does not see template data too early.
TProblemCardShown ProblemCardShown(TECSEntity problem) {
  TProblemCardShown card;
  TProblemInfo info;
  problem.TryGet(info);
  TProblemState state;
  problem.TryGet(state);
  const TProblemTemplate t = TemplateOf(problem);
  const auto known = [&](TProblemFact fact) { return info.known.Contains(fact); };

  card.NameKnown = known(TProblemFact::pfName);
  card.Name = card.NameKnown ? t.name : "Неизвестная проблема";
  card.Solved = state.solved;
  card.Info = std::clamp(info.info, 0, 100);

  if (state.solved)
    card.Meta = "Устранена";
  else if (known(TProblemFact::pfDanger))
    card.Meta = ProblemDangerName(t.danger);
  else
    card.Meta = "Догадка";
  // A solved problem skips chances and difficulty. For an open one with unknown danger, chance 40
  // and failure 5, the line reads "Догадка · шанс 40% · провал 5%".
  if (!state.solved) {
    TProblemChances chances;
    problem.TryGet(chances);
    if (known(TProblemFact::pfChance)) {
      card.Meta += FormatText(" · шанс %d%%", {chances.chance});
      if (chances.failChance > 0) card.Meta += FormatText(" · провал %d%%", {chances.failChance});
    }
    TProblemDifficulty difficulty;
    if (known(TProblemFact::pfDifficulty) && problem.TryGet(difficulty))
      card.Meta += " · " + DifficultyWord(difficulty.difficulty);
  }
  if (state.instrumented) card.Meta += " · инструментирована";

  card.Percent = state.solved ? "✓" : FormatText("%d%%", {info.info});
  // An open problem of unknown danger matches neither branch and keeps the record's default tone.
  if (state.solved)
    card.Tone = TProblemTone::Solved;
  else if (known(TProblemFact::pfDanger))
    card.Tone = t.danger == TProblemDanger::pdCatastrophic ? TProblemTone::Catastrophic
                : t.danger == TProblemDanger::pdMajor      ? TProblemTone::Major
                                                           : TProblemTone::Minor;

  TProblemActivity activity;
  const bool working = problem.TryGet(activity) && activity.action != TProblemAction::paNone;
  // Both work buttons share this text, but only the one whose action is running shows it; the
  // other keeps its price or estimated chance.
  const std::string running = FormatText("Идёт: %d мес.", {MonthsLeft(problem)});
  card.TestCaption = working && activity.action == TProblemAction::paGroundTest
                         ? running
                         : FormatText("Испытать %d🔧", {GroundTestXPCost});
  card.FixCaption = working && activity.action == TProblemAction::paFix
                        ? running
                        : FormatText("Устранить ~%d%%", {EstimatedFixChance(problem)});
  card.InstrumentCaption =
      state.instrumented ? "Замечено ✓" : FormatText("Инструм. %d🔧", {InstrumentXPCost});

  if (known(TProblemFact::pfDesc)) card.Detail = t.desc;
  if (known(TProblemFact::pfCondition))
    AppendLine(card.Detail, "Условия: " + ProblemConditionText(problem));
  if (known(TProblemFact::pfChance) || known(TProblemFact::pfFailChance))
    AppendLine(card.Detail, ProblemChanceText(problem));
  // The fallback must come after all the appends, since it stands only when none of the facts
  // above gave any text.
  if (card.Detail.empty()) card.Detail = "Информации пока нет";
  card.Log = ProblemLogText(problem);
  return card;
}

// Rounds width × info / 100 to the nearest whole, with exact halves going to the even number.
// Width 50 at 25 gives 12.5 and stays 12, while at 27 it gives 13.5 and becomes 14. A negative
// width counts as 0, and the fill never exceeds the width.
int32_t InfoBarFill(int32_t width, int32_t info) {
  // Widening to 64 bits before multiplying keeps a large width from overflowing.
  const int64_t product = int64_t(std::max(width, 0)) * std::clamp(info, 0, 100);
  int64_t fill = product / 100;
  const int64_t rest = product % 100;
  if (rest > 50 || (rest == 50 && fill % 2 == 1)) ++fill;
  return int32_t(fill);
}
