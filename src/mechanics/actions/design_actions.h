// The fleet screens' actions on saved designs (the archive and ground testing), and the start of
// development both designers share.
#pragma once

#include <string>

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

// The designers' "Начать разработку": once the designer's check `can` passed and the name is not
// empty, the working copy takes the name and `start` saves it and starts its development. `can`
// covers every refusal of `start`, so the name is written after the last check that can say no
// and a refusal changes nothing.
template <class TProject>
TActionResult StartNamedDevelopment(TECSEntity project, const std::string& name,
                                    TActionResult can, TActionResult (*start)(TECSEntity)) {
  if (!can) return can;
  if (name.empty()) return TActionResult::Refused(TRefusal::EmptyName, "Название проекта пустое");
  TProject named = project.Get<TProject>();
  named.name = name;
  project.Set(named);
  return start(project);
}
