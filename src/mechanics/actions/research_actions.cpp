// Choosing the current research, with the reason when it cannot be chosen.
#include "mechanics/actions/research_actions.h"

#include <algorithm>

#include "mechanics/buildings/buildings.h"
#include "mechanics/research/research.h"
#include "model/components.h"

namespace {

// Each action calls its own Can check first and returns that refusal unchanged, so the screen and
// the action give the same reason. CanQueueResearch builds on CanStartResearch, so a node that
// cannot be picked cannot be queued either. A refusal over an open prerequisite gets its wording
// from MissingText. The queue is held as a place number on each queued node, and a new node takes
// the highest place plus one.
std::string Quoted(const std::string& name) { return "«" + name + "»"; }

// What a prerequisite still lacks: a research node by its name; a bonus node, which has no name
// of its own, by the requirements still open and the building level it waits for.
std::string MissingText(TECSEntity required) {
  // A named node returns at once. Otherwise the text grows clause by clause: sep is ": " before
  // the first clause and "; " after it, so the building clause reads correctly with or without the
  // requirement list.
  TResearchNode node;
  if (required.TryGet(node)) return Quoted(node.Name);
  std::string text = "бонусное достижение";
  std::string sep = ": ";
  TResearchMultiRequire multi;
  if (required.TryGet(multi)) {
    const int32_t missing = multi.needed - CountCompleteRequirements(required);
    if (missing > 0) {
      std::string open;
      // The stored count is clamped to the array, so a bad count cannot index past it. With needed
      // 2 and one requirement complete, missing is 1 and the loop lists the named requirements
      // still open.
      const int32_t count = std::clamp(multi.count, 0, int32_t(multi.requires_.size()));
      for (int32_t i = 0; i < count; ++i) {
        const TECSEntity item{required.World, multi.requires_[size_t(i)].Id};
        TResearchNode itemNode;
        if (item.Has<TResearchComplete>() || !item.TryGet(itemNode)) continue;
        open += (open.empty() ? "" : ", ") + Quoted(itemNode.Name);
      }
      text += sep + "ещё " + std::to_string(missing) + " из " + open;
      sep = "; ";
    }
  }
  TResearchBuildingReq building;
  if (required.TryGet(building) && !BuildingRequirementMet(required)) {
    TBuildingDef def;
    FindBuilding(*required.World, building.kind).TryGet(def);
    text += sep + "здание " + Quoted(def.name) + " уровня " + std::to_string(building.level);
  }
  return text;
}

}  // namespace

TActionResult CanStartResearch(TECSEntity node) {
  TResearchNode info;
  if (node.IsNull() || node.World == nullptr || !node.TryGet(info))
    return TActionResult::Refused(TRefusal::WrongTarget, "Это не исследование");
  if (node.Has<TResearchComplete>())
    return TActionResult::Refused(TRefusal::AlreadyResearched,
                                  "«" + info.Name + "» уже исследовано");
  // Completion was ruled out above, so false here means the node's prerequisite is still open; the
  // next line relies on TResearchRequired being present in that case.
  if (!IsResearched(node)) {
    const TECSEntity required{node.World, node.Get<TResearchRequired>().e.Id};
    return TActionResult::Refused(TRefusal::PrerequisiteMissing,
                                  "Сначала нужно завершить " + MissingText(required));
  }
  return TActionResult::Done();
}

TActionResult StartResearch(TECSEntity node) {
  TActionResult can = CanStartResearch(node);
  if (!can) return can;
  // SelectResearch can still say no after the check passed; that becomes a general refusal.
  if (!SelectResearch(node))
    return TActionResult::Refused(TRefusal::WrongTarget, "Исследование недоступно");
  return can;
}

TActionResult CanQueueResearch(TECSEntity node) {
  TActionResult can = CanStartResearch(node);
  if (!can) return can;
  const std::string name = Quoted(node.Get<TResearchNode>().Name);
  if (node.Has<TCurrentResearch>())
    return TActionResult::Refused(TRefusal::WrongTarget, name + " уже исследуется");
  if (node.Has<TResearchQueued>())
    return TActionResult::Refused(TRefusal::WrongTarget, name + " уже в очереди");
  return can;
}

TActionResult QueueResearch(TECSEntity node) {
  TActionResult can = CanQueueResearch(node);
  if (!can) return can;
  int32_t last = 0;
  // An empty queue gives place 1; places 1 and 3 give 4. Gaps do no harm here, because the maximum
  // is used and not the number of queued nodes.
  for (auto [e, queued] : node.World->Each<TResearchQueued>()) last = std::max(last, queued.place);
  node.Add(TResearchQueued{last + 1});
  return can;
}

TActionResult UnqueueResearch(TECSEntity node) {
  if (node.IsNull() || node.World == nullptr || !node.Has<TResearchQueued>())
    return TActionResult::Refused(TRefusal::WrongTarget, "Исследование не в очереди");
  // The other nodes keep their places, so the order of the rest is unchanged.
  node.Remove<TResearchQueued>();
  return TActionResult::Done();
}
