// The fleet screens' actions on saved designs: the archive and ground testing.
#pragma once

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// A saved rocket or payload design goes into the archive (hidden from the mission pages and the
// fleet's main list) or comes back out of it; refused for anything but a saved design and when
// it already is where it should go.
TActionResult ArchiveDesign(TECSEntity design);
TActionResult UnarchiveDesign(TECSEntity design);
bool IsDesignArchived(TECSEntity design);

// The designers' archive button: takes the design out of the archive when it is in, else puts
// it in; refused for anything but a saved design (a project not yet saved among them).
TActionResult CanToggleDesignArchive(TECSEntity design);
TActionResult ToggleDesignArchive(TECSEntity design);

// Starts or stops the ground testing of a saved design (the test button); refused while the
// design is still in development. The check answers the same and changes nothing.
TActionResult ToggleDesignTest(TECSEntity design);
TActionResult CanToggleDesignTest(TECSEntity design);
