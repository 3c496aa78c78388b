// Archiving saved designs and toggling their ground tests.
#include "mechanics/actions/design_actions.h"

#include "mechanics/design/design_work.h"
#include "model/components.h"

namespace {

using R = TActionResult;

// Moves saved designs in and out of the archive and switches their ground testing. The archive
// state is a marker component on the design, one type for rockets and another for payloads. The
// toggles run their check before they act, so a refused call changes nothing.
R NotADesign() { return R::Refused(TRefusal::WrongTarget, "Это не сохранённый проект"); }

// The components are asked for only once the entity is known to be non-null and to have a world.
bool IsDesign(TECSEntity design) {
  return !design.IsNull() && design.World != nullptr &&
         (design.Has<TRocketTemplate>() || design.Has<TPayloadTemplate>());
}

}  // namespace

// Does not test for null; the actions below call IsDesign first.
bool IsDesignArchived(TECSEntity design) {
  return design.Has<TRocketArchived>() || design.Has<TPayloadArchived>();
}

TActionResult ArchiveDesign(TECSEntity design) {
  if (!IsDesign(design)) return NotADesign();
  if (IsDesignArchived(design)) return R::Refused(TRefusal::DesignArchived, "Проект уже в архиве");
  if (design.Has<TRocketTemplate>())
    design.Add(TRocketArchived{});
  else
    design.Add(TPayloadArchived{});
  return R::Done();
}

TActionResult UnarchiveDesign(TECSEntity design) {
  if (!IsDesign(design)) return NotADesign();
  if (!IsDesignArchived(design))
    return R::Refused(TRefusal::WrongTarget, "Проект не в архиве");
  // Either marker counts as archived, so both are cleared.
  if (design.Has<TRocketArchived>()) design.Remove<TRocketArchived>();
  if (design.Has<TPayloadArchived>()) design.Remove<TPayloadArchived>();
  return R::Done();
}

TActionResult CanToggleDesignArchive(TECSEntity design) {
  // Tested ahead of IsDesign, which would also turn null away but with a less helpful text.
  if (design.IsNull()) return R::Refused(TRefusal::WrongTarget, "Проект ещё не сохранён");
  if (!IsDesign(design)) return NotADesign();
  return R::Done();
}

TActionResult ToggleDesignArchive(TECSEntity design) {
  R can = CanToggleDesignArchive(design);
  if (!can) return can;
  return IsDesignArchived(design) ? UnarchiveDesign(design) : ArchiveDesign(design);
}

TActionResult CanToggleDesignTest(TECSEntity design) {
  if (design.IsNull()) return R::Refused(TRefusal::WrongTarget, "Проект ещё не сохранён");
  if (!IsDesign(design)) return NotADesign();
  if (design.Has<TDesigning>())
    return R::Refused(TRefusal::DesignInDevelopment, "Проект ещё в разработке");
  return R::Done();
}

TActionResult ToggleDesignTest(TECSEntity design) {
  TActionResult can = CanToggleDesignTest(design);
  if (!can) return can;
  // A false from ToggleDesignTesting is passed on as a refusal even though the check succeeded.
  if (!ToggleDesignTesting(design))
    return R::Refused(TRefusal::DesignInDevelopment, "Проект ещё в разработке");
  return can;
}
