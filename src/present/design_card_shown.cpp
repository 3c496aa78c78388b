// The lines of the design cards.
#include "present/design_card_shown.h"

#include <algorithm>

#include "mechanics/design/payload_design.h"
#include "mechanics/design/payload_fit.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {
// A reference read from a component is used for its Id alone and tied to the holder's world, so
// lookups through it go to the world the holder lives in. A null reference stays null.
TECSEntity Bound(TECSEntity holder, TECSEntity ref) {
  return ref.IsNull() ? TECSEntity::Null() : TECSEntity{holder.World, ref.Id};
}

std::string DeviceList(TECSEntity design) {
  const TPayloadConfig config = PayloadConfigOf(design);
  // The stored count is held to the array's size, so a negative or too large count can't index
  // outside it.
  const int32_t count = std::clamp(config.deviceCount, 0, int32_t(config.devices.size()));
  std::string names;
  for (int32_t i = 0; i < count; ++i) {
    TDevice device;
    // A null reference or an entity without TDevice is skipped. The separator therefore depends on
    // whether a name was already added, not on the index.
    if (!Bound(design, config.devices[size_t(i)]).TryGet(device)) continue;
    names += (names.empty() ? "" : ", ") + device.name;
  }
  return names.empty() ? "Нет приборов" : names;
}
}  // namespace

// Collects the facts in one pass over the design's components. Missing components leave the
// defaults, so a design without experience or problems gives zeros.
TDesignCardShown DesignCardShown(TECSEntity design) {
  TDesignCardShown facts;
  TDesignXP xp;
  if (design.TryGet(xp)) facts.Xp = xp.xp;
  facts.Testing = design.Has<TDesignTesting>();
  // Worked out even when no test is running; PayloadCardShown shows it only while Testing is set.
  facts.XpNext = facts.Xp + TestingXpPerMonth(*design.World);
  if (const auto progress = DesignProgress(design)) {
    facts.InDevelopment = true;
    facts.Progress = *progress;
  }
  TProblems problems;
  if (!design.TryGet(problems)) return facts;
  const int32_t count = std::clamp(problems.count, 0, int32_t(problems.items.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TECSEntity problem = Bound(design, problems.items[size_t(i)]);
    TProblemInfo info;
    TProblemState state;
    // A problem with no known facts is still undiscovered. It is left out of both counts, so the
    // card doesn't give it away.
    if (!problem.TryGet(info) || info.known.Empty()) continue;
    // A problem without a TProblemState counts as open.
    if (problem.TryGet(state) && state.solved) continue;
    ++facts.OpenProblems;
    TProblemTemplateRef ref;
    TProblemTemplate problemTemplate;
    // The danger is read from the problem's template, but it counts only once the player knows the
    // pfDanger fact. The problem is already in OpenProblems here, so CriticalProblems can't exceed
    // it: three open with one known catastrophic gives 3 and 1.
    if (info.known.Contains(TProblemFact::pfDanger) && problem.TryGet(ref) &&
        Bound(problem, ref.template_).TryGet(problemTemplate) &&
        problemTemplate.danger == TProblemDanger::pdCatastrophic)
      ++facts.CriticalProblems;
  }
  return facts;
}

// Fills the parts common to both forms first, then splits: a mission card returns early with the
// fit and the choice, and a fleet card goes on to development progress or cost.
TPayloadCardShown PayloadCardShown(TECSEntity design, TECSEntity mission) {
  TPayloadCardShown card;
  const TDesignCardShown facts = DesignCardShown(design);
  const bool fleet = mission.IsNull();
  // A null mission means the fleet form. A design under test shows its experience gain, another
  // one shows the test button, and a mission card shows neither.
  if (fleet && facts.Testing) {
    card.XpShown = true;
    card.XpText = std::to_string(facts.Xp) + "🔧 -> " + std::to_string(facts.XpNext) + "🔧";
  } else if (fleet) {
    card.TestShown = true;
    card.TestText = std::to_string(facts.Xp) + "🔧";
    // A design still in development keeps its test button visible but disabled.
    card.TestEnabled = !facts.InDevelopment;
  }

  TPayloadProject named;
  design.TryGet(named);
  card.Name = named.name + (design.Has<TPayloadArchived>() ? " (архив)" : "");
  TPartData part;
  design.TryGet(part);
  TSCType hull;
  card.Type = PayloadHullOf(design, hull)
                  ? SpacecraftClassName(hull.scClass) + " · " + FormatMass(part.weight)
                  : FormatMass(part.weight);
  card.Stats = "Приборы: " + DeviceList(design);

  // Critical problems are tested first because they are also counted as open; the other order
  // would never reach this branch.
  if (facts.CriticalProblems > 0) {
    card.Problems = TCardProblems::Critical;
    card.ProblemsText = "⚠ " + std::to_string(facts.OpenProblems) + " · " +
                        std::to_string(facts.CriticalProblems) + " крит.";
  } else if (facts.OpenProblems > 0) {
    card.Problems = TCardProblems::Open;
    card.ProblemsText = "⚠ " + std::to_string(facts.OpenProblems) + " нереш.";
  }

  if (!fleet) {
    const bool fits = PayloadFitsMission(design, mission);
    card.Fit = fits ? TCardFit::Fits : TCardFit::DoesNotFit;
    card.FitText = fits ? "Подходит для миссии" : "Не подходит для миссии";
    TMissionStatus status;
    // Only a mission still at SelectingPayload can take a design. In another status, or with none,
    // the caption reads as already chosen and the button is disabled even if the design fits.
    const bool selecting = mission.TryGet(status) && status == TMissionStatus::SelectingPayload;
    card.ActionText = selecting ? "Выбрать" : "Выбрано";
    card.ActionEnabled = selecting && fits;
    return card;
  }
  // Fit keeps its Neutral value on a fleet card, and the fit line carries the progress or the cost
  // instead.
  if (facts.InDevelopment) {
    card.FitText = "Идет разработка (" + std::to_string(facts.Progress.done) + "/" +
                   std::to_string(facts.Progress.total) + " мес.)";
  } else {
    TPartReliability reliability;
    design.TryGet(reliability);
    card.FitText = "Стоимость: " + std::to_string(part.cost) + "K · Сборка: " +
                   std::to_string(part.time) + " мес. · Н: " + std::to_string(reliability.v) + "%";
  }
  card.ActionText = "Открыть";
  card.ActionEnabled = true;
  return card;
}
