// Testing and problem work. A problem found on the ground can be fixed before it strikes in
// flight; the range finds problems a tenth of the time per month, and every month of testing,
// every flight and every problem that fired earns the experience that ground work costs.
#include "tools/autoplay/player_problems.h"

#include <algorithm>
#include <set>

#include "mechanics/actions/design_actions.h"
#include "mechanics/actions/problem_actions.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/design/design_work.h"
#include "mechanics/problems/problem_info.h"
#include "model/display_texts.h"

namespace {

// Known risk from which a design is replaced when the money allows, and that money.
constexpr double AvoidedRisk = 6.0;
constexpr int32_t MoneyForNewDesigns = 3000;

// Fix attempts below this estimated chance first get a ground test (when the information can
// still grow).
constexpr int32_t FairFixChance = 35;

struct TDesignWeight {
  TECSEntity design;
  int64_t weight = 0;
};

int32_t Xp(TECSEntity design) {
  TDesignXP xp;
  design.TryGet(xp);
  return xp.xp;
}

std::vector<TECSEntity> ProblemsOf(TPlayer& p, TECSEntity design) {
  std::vector<TECSEntity> list;
  const TProblems* problems = design.Find<TProblems>();  // read in place
  if (problems == nullptr) return list;
  for (int32_t i = 0; i < std::clamp(problems->count, 0, int32_t(problems->items.size())); ++i)
    list.push_back(Bound(p.W, problems->items[size_t(i)]));
  return list;
}

bool Discovered(TECSEntity problem) {
  return !problem.Read<TProblemInfo>().known.Empty();
}

bool Solved(TECSEntity problem) {
  return problem.Read<TProblemState>().solved;
}

// Designs the accepted missions have chosen and have not flown yet (payloads fly every stage).
std::set<uint32_t> DesignsInUse(TPlayer& p) {
  std::set<uint32_t> used;
  for (auto [m, status] : p.W.Each<TMissionStatus>()) {
    if (status == TMissionStatus::Failed || status == TMissionStatus::Complete) continue;
    const bool launched = status == TMissionStatus::Flight;
    TSelectedPayload payload;
    if (m.TryGet(payload)) used.insert(payload.v.Id);
    TSelectedRocket rocket;
    if (!launched && m.TryGet(rocket)) used.insert(rocket.v.Id);
    TSelectedRB kick;
    if (!launched && m.TryGet(kick)) used.insert(kick.v.Id);
  }
  return used;
}

// How much testing a design is worth: problems still to find, far more on a design in use.
int64_t TestWorth(TPlayer& p, TECSEntity design, const std::set<uint32_t>& used) {
  int64_t hidden = 0;
  for (TECSEntity problem : ProblemsOf(p, design))
    if (!Discovered(problem) && !Solved(problem)) ++hidden;
  return (used.count(design.Id) > 0 ? 100 : 1) * (hidden * 10 + 1);
}

void ChooseTests(TPlayer& p, const std::set<uint32_t>& used) {
  const bool together = BuildingLevelOf(p.W, TBuildingKind::bkRange) >= 2;
  TDesignWeight bestRocket, bestPayload;
  for (TECSEntity d : p.W.Storage<TProblems>().Entities()) {
    if (!ReadyDesign(d) || !(d.Has<TRocketTemplate>() || d.Has<TPayloadTemplate>())) continue;
    const int64_t worth = TestWorth(p, d, used);
    TDesignWeight& best = d.Has<TRocketTemplate>() ? bestRocket : bestPayload;
    if (worth > best.weight) best = {d, worth};
  }
  std::vector<TDesignWeight> wanted;
  if (together) {
    wanted = {bestRocket, bestPayload};
  } else {
    wanted = {bestRocket.weight >= bestPayload.weight ? bestRocket : bestPayload};
  }
  for (const TDesignWeight& w : wanted) {
    if (w.design.IsNull() || w.design.Has<TDesignTesting>()) continue;
    if (ToggleDesignTest(w.design)) {
      p.Note("testing " + DesignName(w.design));
      p.Refresh();
    }
  }
}

int32_t Severity(TECSEntity problem) {
  const TProblemInfo& info = problem.Read<TProblemInfo>();
  int32_t danger = 2;
  if (info.known.Contains(TProblemFact::pfDanger)) {
    const TECSEntity t = TECSEntity{problem.World, problem.Get<TProblemTemplateRef>().template_.Id};
    danger = 1 + int32_t(t.Read<TProblemTemplate>().danger);
  }
  return danger * 100 + problem.Get<TProblemChances>().chance;
}

void WorkOnProblems(TPlayer& p, TECSEntity design) {
  std::vector<TECSEntity> open;
  for (TECSEntity problem : ProblemsOf(p, design))
    if (Discovered(problem) && !Solved(problem) && !problem.Has<TProblemActivity>())
      open.push_back(problem);
  std::stable_sort(open.begin(), open.end(),
                   [](TECSEntity a, TECSEntity b) { return Severity(a) > Severity(b); });
  for (TECSEntity problem : open) {
    const int32_t chance = EstimatedFixChance(problem);
    const int32_t info = problem.Read<TProblemInfo>().info;
    if ((chance >= FairFixChance || info >= 100) && Xp(design) >= 4) {
      if (StartFix(design, problem)) p.Note("fix of " + ProblemName(problem) + " started");
    } else if (info < 100 && Xp(design) >= 2) {
      if (StartGroundTest(design, problem))
        p.Note("ground test of " + ProblemName(problem) + " started");
    }
  }
}

}  // namespace

void ManageProblems(TPlayer& p) {
  const std::set<uint32_t> used = DesignsInUse(p);
  ChooseTests(p, used);
  bool acted = false;
  for (TECSEntity d : p.W.Storage<TProblems>().Entities()) {
    if (!ReadyDesign(d) || Xp(d) < 2) continue;
    const int32_t before = Xp(d);
    WorkOnProblems(p, d);
    acted = acted || Xp(d) != before;
  }
  if (acted) p.Refresh();
}

double KnownRisk(TECSEntity design) {
  const TProblems* problems = design.IsNull() ? nullptr : design.Find<TProblems>();
  if (problems == nullptr) return 0;
  double risk = 0;
  for (int32_t i = 0; i < std::clamp(problems->count, 0, int32_t(problems->items.size())); ++i) {
    const TECSEntity problem{design.World, problems->items[size_t(i)].Id};
    if (!Discovered(problem) || Solved(problem)) continue;
    const TProblemKnown known = problem.Read<TProblemInfo>().known;
    double weight = 0.5;
    if (known.Contains(TProblemFact::pfDanger)) {
      const TECSEntity t{design.World, problem.Get<TProblemTemplateRef>().template_.Id};
      const TProblemDanger danger = t.Read<TProblemTemplate>().danger;
      weight = danger == TProblemDanger::pdCatastrophic ? 1.0
               : danger == TProblemDanger::pdMajor      ? 0.4
                                                        : 0.1;
    }
    const double chance =
        known.Contains(TProblemFact::pfChance) ? problem.Get<TProblemChances>().chance : 10.0;
    risk += weight * chance;
  }
  return risk;
}

bool AvoidDesign(TPlayer& p, TECSEntity design) {
  if (p.Money() < MoneyForNewDesigns) return false;
  // What is known of a design changes only with turns and flights: judged once a month.
  if (p.RiskMonth != p.Date()) {
    p.Risks.clear();
    p.RiskMonth = p.Date();
  }
  const auto known = p.Risks.find(design.Id);
  const double risk =
      known != p.Risks.end() ? known->second : (p.Risks[design.Id] = KnownRisk(design));
  return risk >= AvoidedRisk;
}
