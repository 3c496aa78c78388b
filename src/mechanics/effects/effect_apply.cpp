// The outcome of a problem that mission control could not contain: a reserve system absorbs it,
// or its effect strikes the spacecraft.
#include "mechanics/effects/effect_apply.h"

#include "mechanics/turn/calendar_messages.h"
#include "mechanics/effects/effect_internal.h"
#include "mechanics/flight/launch_script.h"
#include "mechanics/problems/problem_info.h"
#include "model/random_source.h"

using namespace effect_detail;

namespace {
constexpr int32_t ReserveInformation = 20;
// Used for an attitude problem whose template has no positive magnitude. Passing it on keeps
// ApplyDeltaVLoss from rolling a loss of its own.
constexpr int32_t DefaultAttitudeLoss = 500;

// A computer fault shows itself as one of four ordinary failures.
TProblemEffect ResolveRandomEffect() {
  switch (Random(4)) {
    case 0: return TProblemEffect::peEnergyLoss;
    case 1: return TProblemEffect::peDeltaVLoss;
    case 2: return TProblemEffect::peDeviceFailure;
    default: return TProblemEffect::peAttitude;
  }
}

// Looks for the TCounteredEffect marks that AbsorbByReserve leaves. The match is by kind, not by
// device, so a second device able to counter the same kind is not used either.
bool AlreadyCountered(TECSEntity mission, TProblemEffect kind) {
  for (TECSEntity effect : MissionEffects(mission)) {
    TCounteredEffect countered;
    if (effect.TryGet(countered) && countered.effect == kind) return true;
  }
  return false;
}

// The first unaffected payload device able to counter the effect kind absorbs it, once per kind
// and mission.
bool AbsorbByReserve(TECSEntity mission, TECSEntity problem, TProblemEffect kind,
                     const std::string& problemName) {
  if (AlreadyCountered(mission, kind)) return false;
  for (TECSEntity device : PayloadDevices(mission)) {
    TEffectCounter counter;
    if (!device.TryGet(counter) || !counter.effects.Contains(kind)) continue;
    // The peReserve effect below names the absorbing device, which makes it affected from then on.
    // A device that counters several kinds therefore absorbs just one problem per mission.
    if (IsAffected(mission, device)) continue;
    const TECSEntity effect = AddMissionEffect(
        mission, TProblemEffect::peReserve, 0, EffectText(TProblemEffect::peReserve, device), device);
    // This mark is what AlreadyCountered finds next time. It lives on the effect entity, so
    // destroying the mission's effects also clears the memory of spent reserves.
    effect.Add(TCounteredEffect{kind});
    AddProblemInformation(problem, ReserveInformation);
    AddProblemLogNow(problem, "Компенсировано резервной системой");
    AddMissionMessage(mission, "Резервная система компенсировала проблему \"%s\".", problemName);
    return true;
  }
  return false;
}

void LoseWithMessage(TECSEntity mission, const std::string& text) {
  AddMissionMessageText(mission, text);
  LoseMission(mission);
}
}  // namespace

// Reads the problem's template, settles a random kind, offers the problem to the reserves and only
// then lets it strike. Each case of the switch ends the call, so one problem has one outcome.
void ApplyProblemEffect(TECSEntity mission, TECSEntity problem) {
  TProblemTemplate tmpl;
  TProblemTemplateRef ref;
  // If the reference or the template is absent, tmpl keeps its default values and the rest runs on
  // those.
  if (problem.TryGet(ref)) Bind(problem, ref.template_).TryGet(tmpl);
  const std::string& name = tmpl.name;
  TProblemEffect kind = tmpl.effect;
  // This has to come before the reserve check, because counters and their marks are matched by
  // concrete kind. A computer fault that turns into peEnergyLoss can be absorbed by a device that
  // counters energy loss.
  if (kind == TProblemEffect::peRandom) kind = ResolveRandomEffect();

  if (AbsorbByReserve(mission, problem, kind, name)) return;

  switch (kind) {
    case TProblemEffect::peEnergyLoss: ApplyEnergyLoss(mission, tmpl.magnitude); return;
    case TProblemEffect::peDeltaVLoss:
      ApplyDeltaVLoss(mission, tmpl.magnitude, TProblemEffect::peDeltaVLoss);
      return;
    case TProblemEffect::peDeviceFailure:
      ApplyDeviceFailure(mission, TProblemEffect::peDeviceFailure);
      return;
    case TProblemEffect::peLinkLoss: ApplyLinkLoss(mission); return;
    case TProblemEffect::peFire:
      LoseWithMessage(mission, FormatText("Пожар на борту (%s). Миссия потеряна.", {name}));
      return;
    case TProblemEffect::peScienceLoss: ApplyInstrumentDamage(mission); return;
    case TProblemEffect::peThermal: ApplyDeviceFailure(mission, TProblemEffect::peThermal); return;
    case TProblemEffect::peAttitude:
      ApplyDeltaVLoss(mission, tmpl.magnitude > 0 ? tmpl.magnitude : DefaultAttitudeLoss,
                      TProblemEffect::peAttitude);
      return;
    case TProblemEffect::peRadiation: {
      TMission m;
      mission.TryGet(m);
      // Without a crew, radiation leaves a message and no effect entity, so it adds nothing to the
      // damage lines.
      if (m.crew <= 0)
        AddMissionMessage(mission, "Радиационный фон выше нормы, экипажа на борту нет.");
      else
        LoseWithMessage(mission, "Радиационное поражение экипажа. Миссия прервана.");
      return;
    }
    default:
      // A roll penalty, and any kind without an effect of its own, loses the mission.
      LoseWithMessage(mission,
                      FormatText("Отказ по вине проблемы \"%s\". Миссия потеряна.", {name}));
      return;
  }
}
