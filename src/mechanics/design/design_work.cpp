// Design work, ground testing and design experience.
#include "mechanics/design/design_work.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mechanics/actions/common_refusals.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/economy/economy.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "model/random_source.h"

namespace {
// Carries a saved design through development, ground testing and experience, with the state held
// in components on the design itself. StartDesignWork sets TDesigning with the length and a
// TFutureEvent with the end date, and TFinishDesigns drops the mark once that event is complete.
// TDesignTesting marks a design under test, and TProcessDesignTesting turns it into experience
// and, by chance, a revealed problem. Development shuts out testing both when it is toggled and
// when it is processed. The range level sets the monthly gain, the find chance and which tests may
// run together.
constexpr int32_t TestFindInformation = 30;

int32_t RangeLevel(TECSWorld& world) {
  return BuildingLevelOf(world, TBuildingKind::bkRange);
}

// Rocket designs and kick stages on one side, payload designs on the other.
bool IsRocketDesign(TECSEntity design) {
  return design.Has<TRocketTemplate>();
}

// Problems of the design that nobody has seen yet.
std::vector<TECSEntity> UndiscoveredProblems(TECSEntity design) {
  std::vector<TECSEntity> found;
  TProblems problems;
  if (!design.TryGet(problems)) return found;
  // The stored count is held to the array's size, so a wrong count cannot lead the loop out of
  // bounds.
  const int32_t count = std::clamp(problems.count, 0, int32_t(problems.items.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TECSEntity problem{design.World, problems.items[size_t(i)].Id};
    TProblemInfo info;
    // A problem is hidden only while no fact about it is known; revealing its name takes it off
    // this list, so testing cannot find it twice.
    if (!problem.IsNull() && problem.TryGet(info) && info.known.Empty()) found.push_back(problem);
  }
  return found;
}
}  // namespace

void StartDesignWork(TECSEntity design, int32_t months) {
  TECSWorld& world = *design.World;
  design.Put(TDesigning{months});
  design.Put(
      TFutureEvent{CurrentDate(world) + months, "Разработка " + DesignName(design) + " завершена"});
}

TActionResult SaveAndStartDesignWork(TECSEntity project, TActionResult can, int32_t cost,
                                     int32_t months, TECSEntity (*save)(TECSEntity project)) {
  if (!can) return can;
  // Payment comes before saving, so a failed payment leaves no saved design behind; CheckMoney
  // then supplies the refusal to return.
  if (!TrySpendMoney(*project.World, cost)) return CheckMoney(*project.World, cost);
  // The save may empty the project, as SavePayloadDesign does, so work starts on the entity it
  // returns and the project is not touched again.
  StartDesignWork(save(project), months);
  return can;
}

std::optional<TDesignProgress> DesignProgress(TECSEntity design) {
  TDesigning designing;
  if (!design.TryGet(designing)) return std::nullopt;
  // Done starts equal to the total, so a design still marked but without an event reads as
  // finished.
  TDesignProgress progress{designing.total, designing.total};
  TFutureEvent event;
  if (design.TryGet(event)) {
    const int64_t done = designing.total - MonthsUntil(*design.World, event.v);
    // With 6 months in total and 2 left, done is 4. The inner max keeps the upper bound from
    // falling below 0, which clamp requires.
    progress.done = int32_t(std::clamp<int64_t>(done, 0, std::max(designing.total, 0)));
  }
  return progress;
}

int32_t TestingXpPerMonth(TECSWorld& world) {
  return RangeLevel(world) < 3 ? 1 : 2;
}
int32_t TestingFindChance(TECSWorld& world) {
  return RangeLevel(world) < 3 ? 10 : 20;
}

bool ToggleDesignTesting(TECSEntity design) {
  if (design.IsNull() || design.World == nullptr || design.Has<TDesigning>()) return false;
  TECSWorld& world = *design.World;
  if (design.Has<TDesignTesting>()) {
    design.Remove<TDesignTesting>();
    AddNotificationAbout(world, {TJournalKind::jkDesign, design}, "Испытания %s остановлены",
                         DesignName(design));
    return true;
  }
  // One test at a time below level 2; from level 2 one rocket test and one payload test.
  const bool sameKindOnly = RangeLevel(world) >= 2;
  for (TECSEntity other : world.Storage<TDesignTesting>().Entities())
    if (!sameKindOnly || IsRocketDesign(other) == IsRocketDesign(design))
      other.Remove<TDesignTesting>();
  design.Add(TDesignTesting{});
  AddNotificationAbout(world, {TJournalKind::jkDesign, design},
                       "Начаты испытания %s (+%d🔧 в месяц)", DesignName(design),
                       TestingXpPerMonth(world));
  return true;
}

void AddDesignXP(TECSEntity design, int32_t n) {
  if (design.IsNull() || design.World == nullptr || n == 0) return;
  TDesignXP xp;
  design.TryGet(xp);
  xp.xp += n;
  design.Put(xp);
}

bool SpendDesignXP(TECSEntity design, int32_t n) {
  if (design.IsNull() || design.World == nullptr) return false;
  TDesignXP xp;
  design.TryGet(xp);
  if (xp.xp < n) return false;
  // Spending 0 writes nothing, so a design without TDesignXP does not gain one.
  if (n != 0) {
    xp.xp -= n;
    design.Put(xp);
  }
  return true;
}

std::unique_ptr<TECSFilter> TFinishDesigns::Filter() {
  auto f = FWorld->Filter();
  // Both marks are required, so completed events on entities that are not under development are
  // left alone.
  f->Include<TFutureEventComplete>().Include<TDesigning>();
  return f;
}

void TFinishDesigns::Process(TECSEntity e) {
  e.Remove<TDesigning>();
  AddNotificationAbout(*FWorld, {TJournalKind::jkDesign, e}, "Разработка %s завершена",
                       DesignName(e));
}

std::unique_ptr<TECSFilter> TProcessDesignTesting::Filter() {
  auto f = FWorld->Filter();
  f->Include<TDesignTesting>();
  return f;
}

void TProcessDesignTesting::Process(TECSEntity design) {
  if (design.Has<TDesigning>()) return;
  AddDesignXP(design, TestingXpPerMonth(*FWorld));

  const std::vector<TECSEntity> hidden = UndiscoveredProblems(design);
  // The empty check comes first, so no random number is drawn for a design with nothing left to
  // find, and the pick below has at least one entry.
  if (hidden.empty() || Random(100) >= TestingFindChance(*FWorld)) return;
  const TECSEntity problem = hidden[size_t(Random(int32_t(hidden.size())))];
  TProblemInfo info = problem.Get<TProblemInfo>();
  info.known = TProblemKnown{TProblemFact::pfName};
  // Stored before the information is added: putting this local copy back later would overwrite any
  // change that call makes to the same component.
  problem.Put(info);
  AddProblemInformation(problem, TestFindInformation);
  AddProblemLogNow(problem, "Обнаружена при испытаниях блока");
  AddNotificationAbout(*FWorld, {TJournalKind::jkProblem, problem},
                       "Испытания %s: обнаружена проблема %s", DesignName(design),
                       ProblemName(problem));
}
