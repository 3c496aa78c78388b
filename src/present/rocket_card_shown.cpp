// The rocket and kick-stage cards' texts and colours.
#include "present/rocket_card_shown.h"

#include "mechanics/design/design_work.h"
#include "mechanics/design/rocket_design.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/economy/bonuses.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "present/design_card_shown.h"
#include "present/printf_text.h"

namespace {

// Handles kept in components may come from a loaded file: bind them to the design's world.
TECSEntity Bound(TECSEntity owner, TECSEntity e) { return TECSEntity{owner.World, e.Id}; }

std::string ProgressText(const TDesignProgress& progress) {
  return PrintfText("Идет разработка (%d/%d мес.)", progress.done, progress.total);
}

// The fleet form's experience, test button and problems line, shared by both cards.
void FillFleetParts(TECSEntity design, TRocketCardShown& view) {
  TDesignXP xp;
  // A design without the experience component counts as having zero points.
  const int32_t points = design.TryGet(xp) ? xp.xp : 0;
  // A design under test shows a forecast in place of the button: 10 points with 3 a month reads
  // "10🔧 -> 13🔧". Otherwise the button carries the points alone and is disabled while the design
  // is still being developed.
  if (design.Has<TDesignTesting>()) {
    view.xpShown = true;
    view.xp = PrintfText("%d🔧 -> %d🔧", points, points + TestingXpPerMonth(*design.World));
  } else {
    view.testShown = true;
    view.test = PrintfText("%d🔧", points);
    view.testEnabled = !design.Has<TDesigning>();
  }
}

void FillProblems(TECSEntity design, TRocketCardShown& view) {
  const TOpenProblems problems = OpenProblems(design);
  // Leaves the text empty, which is how the card hides the line.
  if (problems.open == 0) return;
  // Critical problems are among the open ones, so both numbers are shown: 5 open with 2 critical
  // gives "⚠ 5 · 2 крит.". The amber form is used only when none is critical.
  if (problems.critical > 0) {
    view.problems = PrintfText("⚠ %d · %d крит.", problems.open, problems.critical);
    view.problemsColour = TCardColour::DarkRed;
  } else {
    view.problems = PrintfText("⚠ %d нереш.", problems.open);
    view.problemsColour = TCardColour::Amber;
  }
}

// A mission without a status counts as not selecting, so its cards read as already chosen and
// their button stays disabled.
bool Selecting(TECSEntity mission) {
  TMissionStatus status;
  return mission.TryGet(status) && status == TMissionStatus::SelectingRocket;
}

std::string CardName(TECSEntity design) {
  return DesignName(design) + (design.Has<TRocketArchived>() ? " (архив)" : "");
}

}  // namespace

// Takes the counts from the design card's own record, so both cards agree on what is open and what
// is critical.
TOpenProblems OpenProblems(TECSEntity design) {
  const TDesignCardShown facts = DesignCardShown(design);
  TOpenProblems counts;
  counts.open = facts.OpenProblems;
  counts.critical = facts.CriticalProblems;
  return counts;
}

// Name, type and figures are shared by both forms. With a mission the function returns before the
// fleet parts are filled, so the experience, test button and problems stay hidden there.
TRocketCardShown RocketCardShown(TECSEntity design, TECSEntity mission) {
  TRocketCardShown view;
  view.name = CardName(design);
  TRocketType type = TRocketType::Stages1;
  design.TryGet(type);
  view.type = RocketTypeName(type);
  if (!HasValidRocketStats(design)) {
    view.stats = "Проектирование не завершено";
  } else {
    // Get is reached only after the validity test above; a design without finished figures must
    // not come here.
    const TStageStats stats = design.Get<TStageStats>();
    view.stats = PrintfText("ΔV: %d м/с", stats.deltav);
    TAddStagesStats orbit;
    if (design.TryGet(orbit)) view.stats += " · НОО: " + FormatMass(orbit.maxmass);
    TRBStats rb;
    if (design.TryGet(rb)) view.stats += " · ПН: " + FormatMass(rb.max_payload);
    view.stats += PrintfText(" · Н: %d%%", stats.reliability);
  }
  if (!mission.IsNull()) {
    // A kick stage cannot be picked as the rocket, so no fit is computed and actionEnabled keeps
    // its default of false.
    if (design.Has<TIsRBDesign>()) {
      view.fit = "Разгонный блок выбирается отдельно";
      view.fitColour = TCardColour::White;
      view.action = "Выбрано";
      return view;
    }
    const TRocketFit fit = RocketFitsMission(design, mission);
    view.fit = fit.fit ? "Подходит для миссии" : fit.reason;
    view.fitColour = fit.fit ? TCardColour::Green : TCardColour::Red;
    view.action = Selecting(mission) ? "Выбрать" : "Выбрано";
    // The button needs both: a mission still choosing its rocket and a design that fits it.
    view.actionEnabled = Selecting(mission) && fit.fit;
    return view;
  }
  FillFleetParts(design, view);
  FillProblems(design, view);
  // Running development takes the place of the cost line. With neither progress nor valid figures
  // the text stays empty.
  if (const auto progress = DesignProgress(design)) {
    view.fit = ProgressText(*progress);
  } else if (HasValidRocketStats(design)) {
    const TStageStats stats = design.Get<TStageStats>();
    TECSWorld& world = *design.World;
    view.fit = PrintfText("Стоимость: %dK · Сборка: %d мес.",
                      ApplyGlobalBonus(world, stats.cost, TGlobalBonus::RocketCost),
                      ApplyGlobalBonus(world, stats.time, TGlobalBonus::RocketTime));
  }
  view.action = "Открыть";
  view.actionEnabled = true;
  return view;
}

TRocketCardShown KickStageCardShown(TECSEntity design, TECSEntity mission) {
  TRocketCardShown view;
  view.name = CardName(design);
  view.type = "Разгонный блок";
  if (HasValidRocketStats(design)) {
    TRBStats rb;
    design.TryGet(rb);
    // The temporary string from FormatMass lives until the end of this statement, so its c_str
    // stays valid during the call.
    view.stats = PrintfText("ΔV: %d–%d м/с · ПН до %s · Н: %d%%", rb.normal_deltav, rb.max_deltav,
                        FormatMass(rb.max_payload).c_str(), design.Get<TStageStats>().reliability);
  } else {
    view.stats = "Проектирование не завершено";
  }
  if (mission.IsNull()) {
    FillFleetParts(design, view);
    FillProblems(design, view);
    view.action = "Открыть";
    view.actionEnabled = true;
    return view;
  }
  TSelectedRocket rocket;
  // With no rocket selected a null launcher is still passed on, and the plan's rocketChosen flag
  // picks the message below.
  const TECSEntity launcher = mission.TryGet(rocket) ? Bound(mission, rocket.v) : TECSEntity::Null();
  const TKickStagePlan plan = KickStagePlan(mission, launcher, design);
  bool fits = false;
  // The tests run from the widest condition to the narrowest, so the card names the first thing
  // that stands in the way. Only the branch with a ready kick stage can set fits; every other one
  // leaves the button disabled.
  if (!plan.used) {
    view.fit = "Не требуется для миссии";
    view.fitColour = TCardColour::Grey;
  } else if (!plan.rocketChosen) {
    view.fit = "Сначала выберите ракету";
    view.fitColour = TCardColour::Grey;
  } else if (!plan.rocketReady) {
    view.fit = "Проектирование ракеты не завершено";
    view.fitColour = TCardColour::Red;
  } else if (plan.kickReady) {
    fits = plan.kickEnough;
    view.fit = PrintfText("Ракета: может %d → даст %d м/с\r\nРБ: нужно %d → даст %d м/с",
                      plan.rocketDv, plan.rocketPart, plan.kickNeeded, plan.kickDv);
    view.fitColour = fits ? TCardColour::Green : TCardColour::Red;
  } else {
    view.fit = "Проектирование не завершено";
    view.fitColour = TCardColour::Red;
  }
  view.action = Selecting(mission) ? "Выбрать" : "Выбрано";
  view.actionEnabled = Selecting(mission) && fits;
  return view;
}
