// Research selection, monthly progress with its unlocks, and bonus-node completion.
#include "mechanics/research/research.h"

#include <algorithm>

#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/economy/economy.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {
// A handle read from a component, bound to the world of the entity that holds it.
TECSEntity Bound(TECSEntity holder, TECSEntity ref) { return TECSEntity{holder.World, ref.Id}; }

// Opens the node's range for the rest of this turn (the next update recomputes the ranges from
// the antenna).
void UnlockRange(TECSWorld& world, TECSEntity node) {
  TUnlockRange unlock;
  if (!node.TryGet(unlock)) return;
  // A reference into the singleton, so the Include below changes the world's set directly.
  TSpaceRanges& allowed = world.SingletonRef<TAllowedRanges>().v;
  // A range that is already open returns before the notification, so it is not announced again.
  if (allowed.Contains(unlock.range)) return;
  allowed.Include(unlock.range);
  AddNotificationAbout(world, {TJournalKind::jkResearch, {}}, "Космическая эра: открыто %s",
                       SpaceRangeName(unlock.range));
}

void UnlockRocketTypes(TECSWorld& world, TECSEntity node) {
  TUnlockRocketType unlock;
  if (!node.TryGet(unlock)) return;
  for (int i = 0; i < EnumCount<TRocketType>(); ++i) {
    const auto type = TRocketType(i);
    TRocketTypes& unlocked = world.SingletonRef<TUnlockedRocketTypes>().types;
    // Two nodes granting the same type announce it once: the second finds it in the unlocked set
    // and skips it.
    if (!unlock.types.Contains(type) || unlocked.Contains(type)) continue;
    unlocked.Include(type);
    AddNotificationAbout(world, {TJournalKind::jkResearch, {}}, "Разблокирован тип ракет: %s",
                         RocketTypeName(type));
  }
}
}  // namespace

bool IsResearched(TECSEntity item) {
  TResearchRequired required;
  if (!item.TryGet(required)) return true;
  return Bound(item, required.e).Has<TResearchComplete>();
}

bool SelectResearch(TECSEntity node) {
  // IsResearched(node) asks whether the node's own prerequisite is complete, not the node itself.
  if (!node.Has<TResearchNode>() || node.Has<TResearchComplete>() || !IsResearched(node))
    return false;
  TECSWorld& world = *node.World;
  if (world.Count<TCurrentResearch>() > 0) {
    const TECSEntity current = world.SingletonEntity<TCurrentResearch>();
    if (current == node) return true;
    // Only the marker moves. TResearchProgress stays on the old node, so selecting it again
    // resumes from there, and removing before adding keeps a single current node.
    current.Remove<TCurrentResearch>();
  }
  node.Add(TCurrentResearch{});
  return true;
}

int32_t CountCompleteRequirements(TECSEntity node) {
  TResearchMultiRequire multi;
  if (!node.TryGet(multi)) return 0;
  int32_t complete = 0;
  // The stored count is capped by the array size, so the loop cannot index past its end.
  const int32_t count = std::min<int32_t>(multi.count, int32_t(multi.requires_.size()));
  for (int32_t i = 0; i < count; ++i)
    if (Bound(node, multi.requires_[size_t(i)]).Has<TResearchComplete>()) ++complete;
  return complete;
}

bool BuildingRequirementMet(TECSEntity node) {
  TResearchBuildingReq req;
  if (!node.TryGet(req)) return true;
  return BuildingLevelOf(*node.World, req.kind) >= req.level;
}

std::unique_ptr<TECSFilter> TProgressResearch::Filter() {
  auto f = FWorld->Filter();
  f->Include<TCurrentResearch>();
  return f;
}

// Pays the pool into the node. With cost 100, progress 30 and pool 50, the node stores 80 and the
// pool drops to 0; a further 50 next turn makes 130, so it completes and 30 stays in the pool.
void TProgressResearch::Process(TECSEntity e) {
  TResearchProgress progress;
  e.TryGet(progress);
  const int32_t cost = e.Get<TResearchNode>().Cost;
  int32_t& pool = FWorld->SingletonRef<TResearchPoints>().v;
  // Summed in 64 bits because progress plus pool may exceed int32_t.
  const int64_t paid = int64_t(progress.v) + pool;
  if (paid < cost) {
    pool = 0;
    // The narrowing is lossless here: paid is below cost, itself an int32_t.
    e.Put(TResearchProgress{int32_t(paid)});
    return;
  }
  pool = SaturatingAdd(0, paid - cost);
  e.Remove<TCurrentResearch>();
  // A node paid off in one go never stored progress, hence the check.
  if (e.Has<TResearchProgress>()) e.Remove<TResearchProgress>();
  e.Put(TResearchComplete{});
  AddNotificationAbout(*FWorld, {TJournalKind::jkResearch, e}, "Исследование %s завершено",
                       e.Get<TResearchNode>().Name);
  UnlockRange(*FWorld, e);
  UnlockRocketTypes(*FWorld, e);
}

std::unique_ptr<TECSFilter> TResearchCheckPluses::Filter() {
  auto f = FWorld->Filter();
  // Excluding complete nodes means Process adds TResearchComplete only where it is absent.
  f->Include<TResearchMultiRequire>().Exclude<TResearchComplete>();
  return f;
}

void TResearchCheckPluses::Process(TECSEntity e) {
  if (!BuildingRequirementMet(e)) return;
  // Reaching `needed` is enough: with three prerequisites listed and two needed, any two complete
  // the node.
  if (CountCompleteRequirements(e) >= e.GetPtr<TResearchMultiRequire>().needed)
    e.Add(TResearchComplete{});
}
