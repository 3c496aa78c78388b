// The developer tools: unlocking, building, problem reveals, the most troubled design and the
// yearly progress log.
#include "mechanics/debug/debug_actions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "mechanics/session/game_session.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

constexpr int32_t UnlockMoney = 1000000;
constexpr int32_t UnlockProgress = 100000;
constexpr int32_t FullInfo = 100;

// Builds the set from the mask of valid bits, so a fact added to the enumeration's mask is
// included without a change here.
TProblemKnown AllFacts() { return TProblemKnown::FromBits(TProblemKnown::ValidMask()); }

// The month passes and the refresh's update runs, as after the next-turn button.
void PassMonth(TGameSession& game) {
  game.TakeTurn();
  game.RunUpdate();
}

// Calls `visit(problem, position from 1)` for every problem of every design's list.
template <class Visit> void ForEachListedProblem(TECSWorld& world, Visit visit) {
  // Visitors write to the problem entities while the TProblems storage is being walked, so they
  // must not add or remove TProblems themselves.
  for (auto [design, problems] : world.Each<TProblems>()) {
    const int32_t count = std::clamp(problems.count, 0, int32_t(problems.items.size()));
    for (int32_t i = 0; i < count; ++i) {
      const TECSEntity problem{&world, problems.items[size_t(i)].Id};
      // An empty slot is skipped but still counts: with slot 1 empty, the problem in slot 2 is
      // visited with position 2.
      if (problem.IsNull()) continue;
      visit(problem, i + 1);
    }
  }
}

void SetInfo(TECSEntity problem, int32_t info, TProblemKnown known) {
  // Put serves whether or not the problem already has its information, where Add would be refused
  // on a second copy.
  problem.Put(TProblemInfo{info, known});
}

bool Solved(TECSEntity problem) {
  TProblemState state;
  return problem.TryGet(state) && state.solved;
}

int32_t ProblemCount(TECSEntity design) {
  TProblems problems;
  return design.TryGet(problems) ? std::max(problems.count, 0) : 0;
}

template <class Template, class Archived>
TECSEntity MostTroubled(TECSWorld& world) {
  // The first pass leaves archived designs out; the second admits them and runs only if the first
  // found nothing.
  for (const bool withArchived : {false, true}) {
    TECSEntity best = TECSEntity::Null();
    // Starting below zero lets a design with an empty list win. One unarchived design carrying
    // TProblems, even with a count of 0, therefore keeps the archived ones out.
    int32_t bestCount = -1;
    for (auto [holder, mark] : world.Each<Template>()) {
      (void)mark;
      const TECSEntity design = holder;
      if (!design.Has<TProblems>() || (!withArchived && design.Has<Archived>())) continue;
      const int32_t count = ProblemCount(design);
      // The strict comparison keeps the earlier design on a tie.
      if (count > bestCount) {
        best = design;
        bestCount = count;
      }
    }
    if (!best.IsNull()) return best;
  }
  return TECSEntity::Null();
}

}  // namespace

TActionResult CanUnlockAll(TECSWorld& world) {
  for (auto [item, node] : world.Each<TResearchNode>()) {
    (void)node;
    // Progress left on a completed item does no harm, because UnlockAll touches unfinished items
    // only.
    if (!item.Has<TResearchComplete>() && item.Has<TResearchProgress>())
      return TActionResult::Refused(
          TRefusal::AlreadyAdded,
          "Component TResearchProgress already added to " + world.EntityText(item.Id));
  }
  return TActionResult::Done();
}

TActionResult UnlockAll(TGameSession& game) {
  TECSWorld& world = game.World();
  // The check comes before the first write, so a refusal leaves the money and the research as they
  // were.
  if (TActionResult check = CanUnlockAll(world); !check) return check;
  game.Player().GetPtr<TMoney>().v = UnlockMoney;
  // The items are gathered first, so no component is added while the storage is still being
  // walked.
  std::vector<TECSEntity> open;
  for (auto [item, node] : world.Each<TResearchNode>()) {
    (void)node;
    if (!item.Has<TResearchComplete>()) open.push_back(item);
  }
  for (const TECSEntity item : open) {
    // An item may be current already, hence Put. Progress can use Add because CanUnlockAll has
    // just ruled out an existing copy.
    item.Put(TCurrentResearch{});
    item.Add(TResearchProgress{UnlockProgress});
  }
  // The month is passed last, so the turn already sees the new progress on every item.
  PassMonth(game);
  return TActionResult::Done();
}

TActionResult BuildAll(TGameSession& game) {
  TECSWorld& world = game.World();
  for (auto [building, def] : world.Each<TBuildingDef>()) {
    // A building without levels has no last one; its index would come out as -1. With three levels
    // the index stored is 2.
    if (def.levels.empty()) continue;
    building.Put(TBuildingLevel{int32_t(def.levels.size()) - 1});
    if (building.Has<TBuildingUpgrade>()) building.Remove<TBuildingUpgrade>();
    if (building.Has<TFutureEvent>()) building.Remove<TFutureEvent>();
  }
  PassMonth(game);
  return TActionResult::Done();
}

void RevealAllProblems(TECSWorld& world) {
  ForEachListedProblem(world, [](TECSEntity problem, int32_t) {
    SetInfo(problem, FullInfo, AllFacts());
  });
}

void RevealProblemsStaged(TECSWorld& world) {
  ForEachListedProblem(world, [&world](TECSEntity problem, int32_t position) {
    // Solved is tested before the position, so a solved problem in slot 1 is shown in full and not
    // at 25.
    if (Solved(problem)) {
      SetInfo(problem, FullInfo, AllFacts());
    } else if (position == 1) {
      SetInfo(problem, 25, TProblemKnown{TProblemFact::pfName, TProblemFact::pfDanger});
    } else if (position == 2) {
      SetInfo(problem, FullInfo, AllFacts());
      TProblemTemplateRef ref;
      if (problem.TryGet(ref) && !ref.template_.IsNull()) {
        const TECSEntity source = world.Unpack(ref.template_.Id);
        TProblemTemplate t;
        if (source.TryGet(t)) {
          // The whole template is read, changed and put back, so its other fields survive. This
          // edits the shared template entity, not a copy belonging to the problem.
          t.danger = TProblemDanger::pdCatastrophic;
          source.Put(t);
        }
      }
    } else if (position == 5) {
      SetInfo(problem, FullInfo, AllFacts());
      TProblemState state;
      // A problem without a state starts from the default one, and Put then adds it.
      problem.TryGet(state);
      state.solved = true;
      problem.Put(state);
    } else {
      SetInfo(problem, 0, TProblemKnown{});
    }
  });
}

TECSEntity MostTroubledDesign(TECSWorld& world, bool payload) {
  return payload ? MostTroubled<TPayloadTemplate, TPayloadArchived>(world)
                 : MostTroubled<TRocketTemplate, TRocketArchived>(world);
}

void GiveDebugDesignXP(TECSEntity design) {
  TDesignXP xp;
  design.TryGet(xp);
  // Experience is only ever raised: 5 becomes 12, while 20 stays. A design without TDesignXP
  // starts from the default value.
  if (xp.xp < DebugDesignXP) {
    xp.xp = DebugDesignXP;
    design.Put(xp);
  }
}

std::vector<std::string> StageLogLines(TECSWorld& world) {
  std::vector<int32_t> finished;
  for (auto [entity, done] : world.Each<TPrimaryFinished>()) {
    (void)entity;
    finished.push_back(done.when);
  }
  std::vector<std::string> lines;
  const int32_t today = CurrentDate(world);
  // Dates are months counted from 0, so each step of 12 lands on a January. At month 30 the lines
  // are for 0, 12 and 24.
  for (int32_t month = 0; month <= today; month += 12) {
    const auto before =
        std::count_if(finished.begin(), finished.end(), [month](int32_t when) { return when < month; });
    lines.push_back(FormatGameDate(month) + ": " + std::to_string(before));
  }
  return lines;
}

std::string ContractChanceText(float chance) {
  // Rounding to hundredths also removes float noise: 0.1f widened to double is slightly above 0.1,
  // but 1000.00001 rounds to 1000 and gives 10.
  double percent = std::round(double(chance) * 100.0 * 100.0) / 100.0;
  if (percent == 0 || !std::isfinite(percent)) percent = 0;  // no "-0%"
  char buffer[64];
  // Without a format or precision, to_chars writes the shortest text that reads back as the same
  // double, so 12.5 gets no trailing zeros. It writes no terminator, hence the string is built up
  // to end.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, percent);
  if (error != std::errc()) return "0%";
  return std::string(buffer, end) + "%";
}
