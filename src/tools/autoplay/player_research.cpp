// Research goals in the order a programme needs them: engines and rocket layouts that reach
// orbit and beyond, the hulls and devices the next programme missions ask for, energy sources
// for long and distant flights, then everything else, cheapest first.
#include "tools/autoplay/player_research.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "mechanics/actions/research_actions.h"
#include "mechanics/research/research.h"

namespace {

constexpr auto Goals = std::to_array<std::string_view>({
    "ОРМ-65",
    "ПС-1",
    "2 ступени",
    "Солнечные панели",
    "Камера",
    "РД-200",
    "РД-101",
    "РД-108",
    "СЖО",
    "Надежность",
    "РД-0105",
    "Восток",
    "Е-6",
    "Разгонный блок",
    "Спектрометр",
    "3 ступени",
    "Восход",
    "Усовершенствованные солнечные панели",
    "С1.5400",
    "Радар",
    "Улучшенная СЖО",
    "Союз",
    "НК-9",
    "РД-109",
    "Луноход",
    "Современные солнечные панели",
    "РИТЭГ",
    "НК-9В",
    "ДОС",
    "Магнитометр",
    "РД-0107",
    "РД-0205",
    "РД-253",
    "Дальнопуть",
    "РД-254",
    "Регенеративная СЖО",
    "ЛК",
    "РД-0203",
    "УФ-спектрометр",
    "Сейсмометр",
    "Будущие солнечные панели",
    "Гамма-спектрометр",
    "Детектор частиц",
    "КДУ-414",
    "Луна-9 KTDU",
    "Ядерный реактор",
    "4МВ",
    "Астрон",
    "ТКС",
    "Модули станции",
    "РД-0208",
    "РД-0206",
    "НК-15",
    "НК-15В",
    "РД-270",
    "4 ступени",
    "РД-56",
    "РД-57",
    "РД-0146",
    "РД-120",
    "РД-170",
    "Лунный телескоп",
    "Лунная база",
    "Лунная орбитальная станция",
    "Гелиевый завод",
    "Вега",
    "Марсианский обитаемый модуль",
});

bool Complete(TECSEntity node) {
  return node.Has<TResearchComplete>();
}

// The next node to pick on the way to `node`, with the points still to pay on that way; none
// when the way waits for a building (the laboratory level it needs is noted).
struct TStep {
  TECSEntity node;
  int64_t cost = std::numeric_limits<int64_t>::max();
};

TStep StepTowards(TPlayer& p, TECSEntity node, int depth) {
  TStep none;
  if (node.IsNull() || Complete(node) || depth > 20) return none;
  TResearchNode info;
  if (node.TryGet(info)) {
    TResearchProgress progress;
    node.TryGet(progress);
    const int64_t own = std::max<int64_t>(0, int64_t(info.Cost) - progress.v);
    TResearchRequired required;
    if (node.TryGet(required) && !Complete(Bound(p.W, required.e))) {
      TStep before = StepTowards(p, Bound(p.W, required.e), depth + 1);
      if (!before.node.IsNull()) before.cost += own;
      return before;
    }
    return TStep{node, own};
  }
  TResearchMultiRequire multi;
  if (!node.TryGet(multi)) return none;
  TResearchBuildingReq building;
  if (node.TryGet(building) && !BuildingRequirementMet(node)) {
    if (building.kind == TBuildingKind::bkLab) p.LabWanted = std::max(p.LabWanted, building.level);
    return none;
  }
  const int32_t missing = multi.needed - CountCompleteRequirements(node);
  if (missing <= 0) return none;  // completes at the next turn
  // The cheapest ways to the missing prerequisites; the cheapest one is taken first.
  std::vector<TStep> ways;
  for (int32_t i = 0; i < std::min<int32_t>(multi.count, int32_t(multi.requires_.size())); ++i) {
    const TECSEntity req = Bound(p.W, multi.requires_[size_t(i)]);
    if (Complete(req)) continue;
    const TStep step = StepTowards(p, req, depth + 1);
    if (!step.node.IsNull()) ways.push_back(step);
  }
  if (int32_t(ways.size()) < missing) return none;
  std::sort(ways.begin(), ways.end(),
            [](const TStep& a, const TStep& b) { return a.cost < b.cost; });
  TStep first = ways.front();
  for (int32_t i = 1; i < missing; ++i) first.cost += ways[size_t(i)].cost;
  return first;
}

// The goal nodes, found once per game (the tree never changes).
const std::vector<TECSEntity>& GoalNodes(TPlayer& p) {
  if (p.ResearchGoals.empty()) {
    for (std::string_view goal : Goals)
      for (auto [e, node] : p.W.Each<TResearchNode>())
        if (node.Name == goal) {
          p.ResearchGoals.push_back(e);
          break;
        }
  }
  return p.ResearchGoals;
}

}  // namespace

void ChooseResearch(TPlayer& p) {
  p.LabWanted = 0;
  if (p.W.Count<TCurrentResearch>() > 0) {
    // Still note what the goals wait for, so the laboratory is built in time.
    for (const TECSEntity node : GoalNodes(p)) {
      if (!Complete(node)) StepTowards(p, node, 0);
      if (p.LabWanted > 0) break;
    }
    return;
  }
  for (const TECSEntity node : GoalNodes(p)) {
    const TStep step = StepTowards(p, node, 0);
    if (step.node.IsNull()) continue;
    if (StartResearch(step.node)) {
      p.Note("research " + step.node.Get<TResearchNode>().Name + " (towards " +
             node.Get<TResearchNode>().Name + ")");
      p.Refresh();
      return;
    }
  }
  // Every goal is done or waits: the cheapest node that can be picked.
  TECSEntity cheapest;
  int32_t cost = std::numeric_limits<int32_t>::max();
  for (auto [e, node] : p.W.Each<TResearchNode>()) {
    if (Complete(e) || !IsResearched(e)) continue;
    if (node.Cost < cost) {
      cost = node.Cost;
      cheapest = e;
    }
  }
  if (!cheapest.IsNull() && StartResearch(cheapest)) {
    p.Note("research " + cheapest.Get<TResearchNode>().Name);
    p.Refresh();
  }
}
