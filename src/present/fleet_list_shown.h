// What a design fleet lists: the saved designs in or out of the archive, and the text shown
// when that list is empty.
#pragma once

#include <string>
#include <vector>

#include "ecs/ecs.h"

struct TFleetListShown {
  std::vector<TECSEntity> Designs;  // catalogue order
  std::string EmptyText;            // empty when there are designs
};
// The saved payload designs whose archived state is `archived`.
TFleetListShown PayloadFleetListShown(TECSWorld& world, bool archived);
