// The rocket designer's, the engine picker's and the rocket fleet's texts, and the rocket cards'.
#include "present/rocket_designer_shown.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "mechanics/design/design_work.h"
#include "mechanics/design/rocket_design.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/research/research.h"
#include "model/display_texts.h"
#include "present/design_card_shown.h"

namespace {

template <class... A> std::string Format(const char* pattern, A... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, args...);
  return buffer;
}

// Handles kept in components may come from a loaded file: bind them to the design's world.
TECSEntity Bound(TECSEntity owner, TECSEntity e) { return TECSEntity{owner.World, e.Id}; }

TECSEntity StageEntity(TECSEntity design, const TStagesData& data, int32_t index) {
  return Bound(design, data.stages[size_t(index)]);
}

int32_t StagesInUse(const TStagesData& data) {
  return std::clamp<int32_t>(data.count, 0, int32_t(data.stages.size()));
}

std::string EngineText(TECSEntity stage) {
  TStageData data;
  if (!stage.TryGet(data) || data.engine.IsNull()) return {};
  TEngineData engine;
  if (!Bound(stage, data.engine).TryGet(engine)) return {};
  return data.count > 1 ? Format("%dx %s", data.count, engine.name.c_str()) : engine.name;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

std::string ProgressText(const TDesignProgress& progress) {
  return Format("Идет разработка (%d/%d мес.)", progress.done, progress.total);
}

// The fleet form's experience, test button and problems line, shared by both cards.
void FillFleetParts(TECSEntity design, TRocketCardShown& view) {
  TDesignXP xp;
  const int32_t points = design.TryGet(xp) ? xp.xp : 0;
  if (design.Has<TDesignTesting>()) {
    view.xpShown = true;
    view.xp = Format("%d🔧 -> %d🔧", points, points + TestingXpPerMonth(*design.World));
  } else {
    view.testShown = true;
    view.test = Format("%d🔧", points);
    view.testEnabled = !design.Has<TDesigning>();
  }
}

void FillProblems(TECSEntity design, TRocketCardShown& view) {
  const TOpenProblems problems = OpenProblems(design);
  if (problems.open == 0) return;
  if (problems.critical > 0) {
    view.problems = Format("⚠ %d · %d крит.", problems.open, problems.critical);
    view.problemsColour = TCardColour::DarkRed;
  } else {
    view.problems = Format("⚠ %d нереш.", problems.open);
    view.problemsColour = TCardColour::Amber;
  }
}

bool Selecting(TECSEntity mission) {
  TMissionStatus status;
  return mission.TryGet(status) && status == TMissionStatus::SelectingRocket;
}

std::string CardName(TECSEntity design) {
  return DesignName(design) + (design.Has<TRocketArchived>() ? " (архив)" : "");
}

}  // namespace

TRocketDesignerShown RocketDesignerShown(TECSEntity design) {
  TRocketDesignerShown view;
  if (design.IsNull() || design.World == nullptr || !design.Has<TStagesData>()) return view;
  TECSWorld& world = *design.World;
  view.design = design;
  TUsedTemplate used;
  if (design.TryGet(used)) view.saved = Bound(design, used.v);
  const TECSEntity saved = view.saved;
  view.editable = saved.IsNull();
  view.archived = !saved.IsNull() && saved.Has<TRocketArchived>();
  view.name = DesignName(design) + (view.archived ? " (архив)" : saved.IsNull() ? " (новый)" : "");

  if (!saved.IsNull()) {
    TProblems problems;
    const int32_t discovered = saved.TryGet(problems) ? CountDiscovered(problems) : 0;
    view.problemsText = discovered > 0 ? Format("Проблемы · %d", discovered) : "Проблемы";
    view.testing = saved.Has<TDesignTesting>();
    view.testText = Format(view.testing ? "Испытания ✓ +%d🔧/мес" : "Испытания +%d🔧/мес",
                           TestingXpPerMonth(world));
  }
  if (const auto progress = saved.IsNull() ? std::nullopt : DesignProgress(saved)) {
    view.startShown = true;
    view.startText = ProgressText(*progress);
  } else if (view.editable) {
    view.startShown = true;
    view.startText = HasValidRocketStats(design)
                         ? Format("Начать разработку (%dК🪙, %d мес.)", RocketDesignCost(design),
                                  RocketDesignTime(design))
                         : "Начать разработку";
  }

  const TStagesData data = design.Get<TStagesData>();
  view.payload = data.payload;
  design.TryGet(view.type);
  TIsRBDesign kick;
  view.kickStage = design.TryGet(kick);
  view.maxMass = view.kickStage ? kick.max_mass : 0;
  if (world.Count<TUnlockedRocketTypes>() > 0) {
    const TRocketTypes unlocked = world.Singleton<TUnlockedRocketTypes>().types;
    for (TRocketType type : {TRocketType::Stages1, TRocketType::Stages2, TRocketType::Stages3,
                             TRocketType::Stages4, TRocketType::RB})
      if (unlocked.Contains(type)) view.types.push_back(type);
  }

  std::vector<std::string> memo;
  const int32_t inUse = StagesInUse(data);
  for (int32_t i = 0; i < inUse && i < 4; ++i) {
    const TECSEntity stage = StageEntity(design, data, i);
    TStageRowShown& row = view.stages[size_t(i)];
    row.active = true;
    TStageData stageData;
    if (!stage.TryGet(stageData)) stageData.count = 1;
    row.engineCount = stageData.count;
    view.engineCounts.push_back(std::max(row.engineCount, 1));
    row.engine = EngineText(stage);
    TStageStats stats;
    // A stage without an engine says so in the designer's own words, whatever its figures; one
    // with an engine has no figures while another stage stops the calculation.
    if (stage.IsNull() || stageData.engine.IsNull()) {
      memo.push_back(Format("Ступень %d: двигатель не выбран", i + 1));
    } else if (!stage.TryGet(stats)) {
      continue;
    } else if (!stats.error.empty()) {
      memo.push_back(Format("Ступень %d: %s", i + 1, stats.error.c_str()));
    } else {
      row.mass = FormatMass(stats.mass);
      row.deltaV = Format("%d м/с", stats.deltav);
    }
  }
  if (view.engineCounts.empty()) view.engineCounts.push_back(1);

  TStageStats stats;
  if (design.TryGet(stats)) {
    memo = {Format("Стоимость %d К (срок - %s)", stats.cost,
                   Counted(stats.time, MonthForms).c_str()),
            Format("Для нагрузки %s ΔV: %d м/с", FormatMass(data.payload).c_str(), stats.deltav)};
    TAddStagesStats orbit;
    if (design.TryGet(orbit)) {
      memo.push_back("Макс. нагрузка на НОО: " + FormatMass(orbit.maxmass));
      memo.push_back("Требуемая стартовая площадка: " + LaunchSizeName(orbit.need_launchpad));
    }
    TRBStats rb;
    if (design.TryGet(rb)) {
      memo.push_back("Сухая масса: " + FormatMass(rb.min_mass));
      memo.push_back("Макс. полезная нагрузка: " + FormatMass(rb.max_payload));
      memo.push_back(Format("ΔV для мин. нагрузки: %d м/с", rb.max_deltav));
    }
    view.reliabilityKnown = true;
    view.reliability = std::clamp(stats.reliability, 0, 100);
  }
  view.memo = Join(memo);
  return view;
}

std::vector<TMassItem> DesignMassItems(TECSWorld& world, TECSEntity design) {
  std::vector<TMassItem> items;
  auto add = [&items](int32_t mass) {
    const std::string text = FormatMass(mass);
    for (const TMassItem& item : items)
      if (item.text == text) return;
    items.push_back({text, mass});
  };
  TStagesData data;
  if (!design.IsNull() && design.World != nullptr && design.TryGet(data)) {
    add(data.payload);
    TIsRBDesign kick;
    if (design.TryGet(kick)) add(kick.max_mass);
  }
  for (auto [e, part] : world.Each<TPartData>())
    if (e.Has<TPayloadTemplate>() && !e.Has<TPayloadArchived>()) add(part.weight);
  std::stable_sort(items.begin(), items.end(),
                   [](const TMassItem& a, const TMassItem& b) { return a.mass < b.mass; });
  items.push_back({EnterMassText, -1});
  return items;
}

int32_t ParseMass(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (begin == end || end - begin > 9) return 0;
  int32_t mass = 0;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    mass = mass * 10 + (text[i] - '0');
  }
  return mass;
}

std::vector<TECSEntity> EngineChoices(TECSEntity design, int32_t stage) {
  std::vector<TECSEntity> engines;
  if (design.IsNull() || design.World == nullptr) return engines;
  const bool kickStage = design.Has<TIsRBDesign>();
  for (auto [engine, data] : design.World->Each<TEngineData>()) {
    if (kickStage ? !engine.Has<TEngineRestartable>()
                  : stage == 1 && !engine.Has<TEngineAtmospheric>())
      continue;
    if (IsResearched(engine)) engines.push_back(engine);
  }
  return engines;
}

std::string EngineDetails(TECSEntity engine) {
  TEngineData e;
  if (!engine.TryGet(e)) return {};
  std::vector<std::string> lines = {e.name,
                                    Format("Тяга: %d кН", e.Thrust),
                                    Format("Импульс: %dс", e.Impulse),
                                    Format("Масса: %dкг", e.Weight),
                                    Format("Длительность работы: %dс", e.MaxTime),
                                    Format("Стоимость: %dК", e.Cost),
                                    Format("Топливо: %dК/т", e.FuelCost)};
  if (engine.Has<TPartReliability>()) lines.push_back(ReliabilityText(engine));
  return Join(lines);
}

std::vector<TECSEntity> RocketFleet(TECSWorld& world, bool archived) {
  std::vector<TECSEntity> designs;
  for (auto [e, tag] : world.Each<TRocketTemplate>())
    if (e.Has<TRocketArchived>() == archived) designs.push_back(e);
  return designs;
}

std::string RocketFleetEmptyText(TECSWorld& world, bool archived) {
  bool any = false, anyArchived = false;
  for (auto [e, tag] : world.Each<TRocketTemplate>()) {
    const bool isArchived = e.Has<TRocketArchived>();
    if (isArchived == archived) return {};
    any = true;
    anyArchived = anyArchived || isArchived;
  }
  if (archived) return "Архив пуст";
  return any && anyArchived ? "Нет ракет в списке. Все ракеты в архиве."
                            : "Нет ракет. Создайте первую ракету.";
}

TOpenProblems OpenProblems(TECSEntity design) {
  const TDesignCardShown facts = DesignCardShown(design);
  TOpenProblems counts;
  counts.open = facts.OpenProblems;
  counts.critical = facts.CriticalProblems;
  return counts;
}

TRocketCardShown RocketCardShown(TECSEntity design, TECSEntity mission) {
  TRocketCardShown view;
  view.name = CardName(design);
  TRocketType type = TRocketType::Stages1;
  design.TryGet(type);
  view.type = RocketTypeName(type);
  if (!HasValidRocketStats(design)) {
    view.stats = "Проектирование не завершено";
  } else {
    const TStageStats stats = design.Get<TStageStats>();
    view.stats = Format("ΔV: %d м/с", stats.deltav);
    TAddStagesStats orbit;
    if (design.TryGet(orbit)) view.stats += " · НОО: " + FormatMass(orbit.maxmass);
    TRBStats rb;
    if (design.TryGet(rb)) view.stats += " · ПН: " + FormatMass(rb.max_payload);
    view.stats += Format(" · Н: %d%%", stats.reliability);
  }
  FillProblems(design, view);
  if (!mission.IsNull()) {
    if (design.Has<TIsRBDesign>()) {
      view.fit = "Разгонный блок выбирается отдельно";
      view.fitColour = TCardColour::White;
      view.action = "Выбрано";
      return view;
    }
    const TRocketFit fit = RocketFitsMission(design, mission);
    view.fit = fit.fit ? "Подходит для миссии" : fit.reason;
    view.fitColour = fit.fit ? TCardColour::Green : TCardColour::Red;
    TSelectedRocket chosen;
    mission.TryGet(chosen);
    view.action = ChoiceActionText(Selecting(mission), design, chosen.v);
    view.actionEnabled = Selecting(mission) && fit.fit;
    return view;
  }
  FillFleetParts(design, view);
  if (const auto progress = DesignProgress(design)) {
    view.fit = ProgressText(*progress);
  } else if (HasValidRocketStats(design)) {
    const TStageStats stats = design.Get<TStageStats>();
    TECSWorld& world = *design.World;
    view.fit = Format("Стоимость: %dK · Сборка: %d мес.",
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
    view.stats = Format("ΔV: %d–%d м/с · ПН до %s · Н: %d%%", rb.normal_deltav, rb.max_deltav,
                        FormatMass(rb.max_payload).c_str(), design.Get<TStageStats>().reliability);
  } else {
    view.stats = "Проектирование не завершено";
  }
  FillProblems(design, view);
  if (mission.IsNull()) {
    FillFleetParts(design, view);
    view.action = "Открыть";
    view.actionEnabled = true;
    return view;
  }
  TSelectedRocket rocket;
  const TECSEntity launcher = mission.TryGet(rocket) ? Bound(mission, rocket.v) : TECSEntity::Null();
  const TKickStagePlan plan = KickStagePlan(mission, launcher, design);
  bool fits = false;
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
    view.fit = Format("Ракета: может %d → даст %d м/с\r\nРБ: нужно %d → даст %d м/с",
                      plan.rocketDv, plan.rocketPart, plan.kickNeeded, plan.kickDv);
    view.fitColour = fits ? TCardColour::Green : TCardColour::Red;
  } else {
    view.fit = "Проектирование не завершено";
    view.fitColour = TCardColour::Red;
  }
  TSelectedRB chosen;
  mission.TryGet(chosen);
  view.action = ChoiceActionText(Selecting(mission), design, chosen.v);
  view.actionEnabled = Selecting(mission) && fits;
  return view;
}
