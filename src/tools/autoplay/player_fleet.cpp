// Old designs to the archive. A design counts as used while an accepted mission has chosen it or
// it is under development or test; one unused for ten years has been overtaken by newer ones.
#include "tools/autoplay/player_fleet.h"

#include <string>
#include <vector>

#include "mechanics/actions/design_actions.h"
#include "model/display_texts.h"

namespace {

constexpr int32_t ArchiveAfterMonths = 120;

void MarkUsed(TPlayer& p, TECSEntity design) {
  if (!design.IsNull()) p.LastUsed[design.Id] = p.Date();
}

}  // namespace

void ArchiveOldDesigns(TPlayer& p) {
  for (TECSEntity m : p.W.Storage<TMissionStatus>().Entities()) {
    TSelectedPayload payload;
    if (m.TryGet(payload)) MarkUsed(p, Bound(p.W, payload.v));
    TSelectedRocket rocket;
    if (m.TryGet(rocket)) MarkUsed(p, Bound(p.W, rocket.v));
    TSelectedRB kick;
    if (m.TryGet(kick)) MarkUsed(p, Bound(p.W, kick.v));
  }
  std::vector<TECSEntity> old;
  auto judge = [&](TECSEntity d) {
    if (d.Has<TDesigning>() || d.Has<TDesignTesting>()) MarkUsed(p, d);
    const int32_t since = p.LastUsed.emplace(d.Id, p.Date()).first->second;
    if (p.Date() - since >= ArchiveAfterMonths) old.push_back(d);
  };
  for (TECSEntity d : p.W.Storage<TRocketTemplate>().Entities())
    if (!d.Has<TRocketArchived>()) judge(d);
  for (TECSEntity d : p.W.Storage<TPayloadTemplate>().Entities())
    if (!d.Has<TPayloadArchived>()) judge(d);
  for (TECSEntity d : old) {
    // The designer's archive button toggles the tag on the saved design.
    if (!ArchiveDesign(d)) continue;
    p.LastUsed.erase(d.Id);
    p.Note("archived " + std::string(d.Has<TRocketTemplate>() ? "rocket" : "payload") + " design " +
           DesignName(d));
  }
}
