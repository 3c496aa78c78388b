// What the payload and the rocket fleet list: the saved designs in or out of the archive, and the text shown
// when that list is empty.
#pragma once

#include <string>
#include <vector>

#include "ecs/ecs.h"

struct TFleetListShown {
  std::vector<TECSEntity> Designs;  // catalogue order
  std::string EmptyText;            // empty when there are designs
};
// The saved payload or rocket designs (launchers and kick stages) whose archived state is
// `archived`.
TFleetListShown PayloadFleetListShown(TECSWorld& world, bool archived);
TFleetListShown RocketFleetListShown(TECSWorld& world, bool archived);
