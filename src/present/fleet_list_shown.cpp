// The payload and rocket fleets' lists.
#include "present/fleet_list_shown.h"

#include "model/components.h"

namespace {

// The saved designs (`TSaved`) in or out of the archive (`TArchived`); when none is listed, the
// archive says it is empty, and the fleet says whether everything is archived or nothing saved.
template <class TSaved, class TArchived>
TFleetListShown FleetListShown(TECSWorld& world, bool archived, const char* allArchived,
                               const char* noneSaved) {
  TFleetListShown list;
  bool anyArchived = false;
  for (auto [entity, saved] : world.Each<TSaved>()) {
    (void)saved;
    const TECSEntity design = entity;
    const bool inArchive = design.Has<TArchived>();
    anyArchived = anyArchived || inArchive;
    if (inArchive == archived) list.Designs.push_back(design);
  }
  if (!list.Designs.empty()) return list;
  list.EmptyText = archived ? "Архив пуст" : anyArchived ? allArchived : noneSaved;
  return list;
}

}  // namespace

TFleetListShown PayloadFleetListShown(TECSWorld& world, bool archived) {
  return FleetListShown<TPayloadTemplate, TPayloadArchived>(
      world, archived, "Нет ПН в списке. Все ПН в архиве.", "Нет ПН. Создайте первую ПН.");
}

TFleetListShown RocketFleetListShown(TECSWorld& world, bool archived) {
  return FleetListShown<TRocketTemplate, TRocketArchived>(
      world, archived, "Нет ракет в списке. Все ракеты в архиве.",
      "Нет ракет. Создайте первую ракету.");
}
