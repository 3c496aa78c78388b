// Information about problems: gains, fact discovery, the history log and fix chances.
#include "mechanics/problems/problem_info.h"

#include <algorithm>
#include <vector>

#include "mechanics/turn/calendar.h"
#include "mechanics/problems/problem_math.h"
#include "model/display_texts.h"
#include "model/random_source.h"

namespace {
constexpr int32_t FactCount = EnumCount<TProblemFact>();
constexpr int32_t FactRevealPercent = 40;

TProblemKnown AllFacts() {
  TProblemKnown all;
  for (int32_t f = 0; f < FactCount; ++f) all.Include(TProblemFact(f));
  return all;
}

// One mark crossed: with 40 % one of the unknown facts, chosen uniformly, becomes known.
void MaybeRevealFact(TProblemKnown& known) {
  // Only facts still unknown are collected, so a successful roll always reveals something new.
  std::vector<TProblemFact> unknown;
  for (int32_t f = 0; f < FactCount; ++f)
    if (!known.Contains(TProblemFact(f))) unknown.push_back(TProblemFact(f));
  if (unknown.empty()) return;
  if (Random(100) < FactRevealPercent)
    known.Include(unknown[size_t(Random(int32_t(unknown.size())))]);
}

bool AllKnown(const TProblemKnown& known) { return known == AllFacts(); }

// Information maps 0 to 100 onto a base of 5 to 100, and difficulty then takes its share.
// Information 40 gives 38 + 5 = 43, and difficulty 50 leaves 50 * 43 / 100 = 21, fractions
// dropped. A null difficulty leaves the base as it is.
int32_t FixChanceWith(const int32_t* difficulty, int32_t info) {
  const int32_t base = info * 95 / 100 + 5;
  const int32_t chance = difficulty != nullptr ? (100 - *difficulty) * base / 100 : base;
  return std::min(chance, 100);
}
}  // namespace

std::string ProblemName(TECSEntity problem) {
  TProblemTemplateRef ref;
  if (!problem.TryGet(ref) || ref.template_.IsNull()) return {};
  TProblemTemplate t;
  problem.World->Unpack(ref.template_.Id).TryGet(t);
  return t.name;
}

int32_t AddProblemInformation(TECSEntity problem, int32_t amount) {
  TProblemState state;
  // Solved problems learn nothing more, and neither do those without an information component;
  // both report a gain of 0.
  if (problem.TryGet(state) && state.solved) return 0;
  TProblemInfo info;
  if (!problem.TryGet(info)) return 0;
  TProblemDifficulty difficulty;
  if (problem.TryGet(difficulty)) {
    // Difficulty sets the ceiling of a random amount: for 30 points it is 30 at difficulty 50 and
    // 54 at difficulty 10. Without a difficulty the amount is used unscaled.
    const double scaled = (100.0 - difficulty.difficulty) * amount * 2.0 / 100.0;
    amount = RoundHalfEven(RandomFraction() * scaled);
    // Leaves before the minimum gain below, so a roll that rounds to zero yields nothing.
    if (amount <= 0) return 0;
  }
  const int32_t old = info.info;
  int32_t gain = 0;
  if (old < 100) {
    // Gains shrink with the square of what is left to learn: at 50 known, an amount of 30 gives
    // 0.25 * 30 = 7.5, rounded to 8. The minimum of 1 keeps progress possible near 100.
    const double remaining = (100.0 - old) / 100.0;
    gain = std::max(1, RoundHalfEven(remaining * remaining * amount));
  }
  const int32_t now = std::min(100, old + gain);
  // Each ten crossed gives one chance at a fact: going from 38 to 52 crosses 40 and 50, so two
  // rolls.
  for (int32_t mark = old / 10; mark < now / 10; ++mark) {
    if (AllKnown(info.known)) break;
    MaybeRevealFact(info.known);
  }
  // Full information reveals whatever the rolls missed.
  if (now >= 100) info.known = AllFacts();
  info.info = now;
  problem.Put(info);
  return now - old;
}

void AddProblemLog(TECSEntity problem, const std::string& text, const std::string& dateText) {
  const std::string name = ProblemName(problem);
  std::string entry = text;
  // The name is added only if the text does not already end with it; an empty name adds nothing.
  if (!text.ends_with(name)) entry += " - " + name;
  TProblemLog log;
  problem.TryGet(log);
  log.logCount = std::clamp(log.logCount, 0, int32_t(log.log.size()));
  if (log.logCount == int32_t(log.log.size())) {
    // A full log drops its oldest entry by shifting the rest down, and the lowered count makes the
    // last slot free for the new one.
    std::move(log.log.begin() + 1, log.log.end(), log.log.begin());
    log.logCount -= 1;
  }
  log.log[size_t(log.logCount)] = TProblemLogEntry{dateText, entry};
  log.logCount += 1;
  problem.Put(log);
}

void AddProblemLogNow(TECSEntity problem, const std::string& text) {
  AddProblemLog(problem, text, FormatGameDate(CurrentDate(*problem.World)));
}

int32_t FixChance(TECSEntity problem) {
  TProblemInfo info;
  problem.TryGet(info);
  TProblemDifficulty difficulty;
  const bool hasDifficulty = problem.TryGet(difficulty);
  return FixChanceWith(hasDifficulty ? &difficulty.difficulty : nullptr, info.info);
}

int32_t EstimatedFixChance(TECSEntity problem) {
  TProblemInfo info;
  problem.TryGet(info);
  // The player sees a middling difficulty until the true one is known.
  int32_t difficulty = 50;
  if (info.known.Contains(TProblemFact::pfDifficulty)) {
    TProblemDifficulty known;
    // A difficulty marked known but absent from the problem is treated as in the true chance, by
    // the base alone.
    if (!problem.TryGet(known)) return FixChanceWith(nullptr, info.info);
    difficulty = known.difficulty;
  }
  return FixChanceWith(&difficulty, info.info);
}

// Solved problems are counted too, as long as one fact about them is known.
int32_t CountDiscovered(const TProblems& problems) {
  int32_t n = 0;
  const int32_t count = std::clamp(problems.count, 0, int32_t(problems.items.size()));
  for (int32_t i = 0; i < count; ++i) {
    TProblemInfo info;
    if (problems.items[size_t(i)].TryGet(info) && !info.known.Empty()) ++n;
  }
  return n;
}
