// The payload fleet's list.
#include "present/fleet_list_shown.h"

#include "model/components.h"

TFleetListShown PayloadFleetListShown(TECSWorld& world, bool archived) {
  TFleetListShown list;
  bool anyArchived = false;
  for (auto [design, saved] : world.Each<TPayloadTemplate>()) {
    (void)saved;
    const bool inArchive = design.Has<TPayloadArchived>();
    anyArchived = anyArchived || inArchive;
    if (inArchive == archived) list.Designs.push_back(design);
  }
  if (!list.Designs.empty()) return list;
  list.EmptyText = archived      ? "Архив пуст"
                   : anyArchived ? "Нет ПН в списке. Все ПН в архиве."
                                 : "Нет ПН. Создайте первую ПН.";
  return list;
}
