// The rocket designer's and the engine picker's texts.
#include "present/rocket_designer_shown.h"

#include <algorithm>
#include <cctype>

#include "mechanics/design/design_work.h"
#include "mechanics/design/rocket_design.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/research/research.h"
#include "model/display_texts.h"
#include "present/printf_text.h"

namespace {

// Handles kept in components may come from a loaded file: bind them to the design's world.
TECSEntity Bound(TECSEntity owner, TECSEntity e) { return TECSEntity{owner.World, e.Id}; }

// The index is not checked here, so callers must keep it below StagesInUse.
TECSEntity StageEntity(TECSEntity design, const TStagesData& data, int32_t index) {
  return Bound(design, data.stages[size_t(index)]);
}

// Limits the stored count to the stage array, so a bad value cannot lead the loops outside it.
int32_t StagesInUse(const TStagesData& data) {
  return std::clamp<int32_t>(data.count, 0, int32_t(data.stages.size()));
}

// Gives an empty text when the stage has no data, no engine, or an engine handle that leads to no
// engine data. Four engines read as "4x" and the name; a count of one or less gives the name
// alone.
std::string EngineText(TECSEntity stage) {
  TStageData data;
  if (!stage.TryGet(data) || data.engine.IsNull()) return {};
  TEngineData engine;
  if (!Bound(stage, data.engine).TryGet(engine)) return {};
  return data.count > 1 ? PrintfText("%dx %s", data.count, engine.name.c_str()) : engine.name;
}

// The separator is put before a line only once there is text, so the result has no line break at
// its end.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

std::string ProgressText(const TDesignProgress& progress) {
  return PrintfText("Идет разработка (%d/%d мес.)", progress.done, progress.total);
}

}  // namespace

TRocketDesignerShown RocketDesignerShown(TECSEntity design) {
  TRocketDesignerShown view;
  if (design.IsNull() || design.World == nullptr || !design.Has<TStagesData>()) return view;
  TECSWorld& world = *design.World;
  view.design = design;
  TUsedTemplate used;
  // The saved design is the one this working copy came from. Its absence is what marks the design
  // as new and editable further down.
  if (design.TryGet(used)) view.saved = Bound(design, used.v);
  const TECSEntity saved = view.saved;
  view.editable = saved.IsNull();
  view.archived = !saved.IsNull() && saved.Has<TRocketArchived>();
  view.name = DesignName(design) + (view.archived ? " (архив)" : saved.IsNull() ? " (новый)" : "");

  // Problems and ground testing are read from the saved design, not from the working copy, so a
  // new design shows neither.
  if (!saved.IsNull()) {
    TProblems problems;
    const int32_t discovered = saved.TryGet(problems) ? CountDiscovered(problems) : 0;
    view.problemsText = discovered > 0 ? PrintfText("Проблемы · %d", discovered) : "Проблемы";
    view.testing = saved.Has<TDesignTesting>();
    view.testText = PrintfText(view.testing ? "Испытания ✓ +%d🔧/мес" : "Испытания +%d🔧/мес",
                           TestingXpPerMonth(world));
  }
  // Progress is asked for only when there is a saved design. A saved design with no development
  // running takes neither branch.
  if (const auto progress = saved.IsNull() ? std::nullopt : DesignProgress(saved)) {
    view.startShown = true;
    view.startText = ProgressText(*progress);
  } else if (view.editable) {
    view.startShown = true;
    // Cost and time are named only when the figures are valid; before that the button has its bare
    // caption.
    view.startText = HasValidRocketStats(design)
                         ? PrintfText("Начать разработку (%dК🪙, %d мес.)", RocketDesignCost(design),
                                  RocketDesignTime(design))
                         : "Начать разработку";
  }

  // The component is sure to be there, because the first test of the function returned without it.
  const TStagesData data = design.Get<TStagesData>();
  view.payload = data.payload;
  design.TryGet(view.type);
  TIsRBDesign kick;
  view.kickStage = design.TryGet(kick);
  view.maxMass = view.kickStage ? kick.max_mass : 0;
  // The singleton is read only when one exists. The types are then listed in the fixed order
  // below, whatever order the unlocked set holds them in.
  if (world.Count<TUnlockedRocketTypes>() > 0) {
    const TRocketTypes unlocked = world.Singleton<TUnlockedRocketTypes>().types;
    for (TRocketType type : {TRocketType::Stages1, TRocketType::Stages2, TRocketType::Stages3,
                             TRocketType::Stages4, TRocketType::RB})
      if (unlocked.Contains(type)) view.types.push_back(type);
  }

  std::vector<std::string> memo;
  const int32_t inUse = StagesInUse(data);
  // Stops at four rows even if the stage array were longer.
  for (int32_t i = 0; i < inUse && i < 4; ++i) {
    const TECSEntity stage = StageEntity(design, data, i);
    TStageRowShown& row = view.stages[size_t(i)];
    row.active = true;
    TStageData stageData;
    // A stage entity without data is treated as holding one engine, and its missing engine is
    // reported in the memo.
    if (!stage.TryGet(stageData)) stageData.count = 1;
    row.engineCount = stageData.count;
    // The list gets at least 1 for each stage, while the row keeps the stored count: a stored 0
    // gives 0 in the row and 1 here.
    view.engineCounts.push_back(std::max(row.engineCount, 1));
    row.engine = EngineText(stage);
    TStageStats stats;
    // A stage without an engine says so in the designer's own words, whatever its figures.
    if (!stage.TryGet(stats) || stageData.engine.IsNull()) {
      memo.push_back(PrintfText("Ступень %d: двигатель не выбран", i + 1));
    } else if (!stats.error.empty()) {
      memo.push_back(PrintfText("Ступень %d: %s", i + 1, stats.error.c_str()));
    } else {
      row.mass = FormatMass(stats.mass);
      row.deltaV = PrintfText("%d м/с", stats.deltav);
    }
  }
  // Keeps the list from being empty when no stage is in use.
  if (view.engineCounts.empty()) view.engineCounts.push_back(1);

  TStageStats stats;
  if (design.TryGet(stats)) {
    // Assigns instead of adding: once the design as a whole has figures, the messages collected
    // per stage are dropped and the memo starts again with the totals.
    memo = {PrintfText("Стоимость %d К (срок - %d месяца)", stats.cost, stats.time),
            PrintfText("Для нагрузки %s ΔV: %d м/c", FormatMass(data.payload).c_str(), stats.deltav)};
    TAddStagesStats orbit;
    if (design.TryGet(orbit)) {
      memo.push_back("Макс. нагрузка на НОО: " + FormatMass(orbit.maxmass));
      memo.push_back("Требуемая стартовая площадка: " + LaunchSizeName(orbit.need_launchpad));
    }
    TRBStats rb;
    if (design.TryGet(rb)) {
      memo.push_back("Сухая масса: " + FormatMass(rb.min_mass));
      memo.push_back("Макс. полезная нагрузка: " + FormatMass(rb.max_payload));
      memo.push_back(PrintfText("ΔV для мин. нагрузки: %d м/c", rb.max_deltav));
    }
    // The flag tells a real reliability of 0 from one not computed yet, and the value is held
    // within 0 to 100.
    view.reliabilityKnown = true;
    view.reliability = std::clamp(stats.reliability, 0, 100);
  }
  view.memo = Join(memo);
  return view;
}

std::vector<TMassItem> DesignMassItems(TECSWorld& world, TECSEntity design) {
  std::vector<TMassItem> items;
  // Duplicates are found by the shown text, not by the number, so two masses that print alike give
  // one item and the first one added keeps its exact value. The design's own masses are added
  // first for that reason to win over the payload templates.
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
  // Added after the sort, since its mass of -1 would otherwise put it at the top. The negative
  // value sets it apart from real masses.
  items.push_back({EnterMassText, -1});
  return items;
}

int32_t ParseMass(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // Nine digits at most, so the largest result is 999999999, which fits 32 bits and lets the loop
  // below run without an overflow check.
  if (begin == end || end - begin > 9) return 0;
  int32_t mass = 0;
  for (size_t i = begin; i < end; ++i) {
    // Any other character inside the number rejects the whole text: " 1200 " gives 1200, but "1
    // 200", "-5" and "1.5" give 0. An invalid text and a typed zero therefore look the same to the
    // caller.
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
    // The choice binds more loosely than the and, so the stage test belongs only to ordinary
    // rockets. A kick stage wants a restartable engine whatever the stage number; a rocket wants
    // an atmospheric one for stage 1 and takes any engine above it.
    if (kickStage ? !engine.Has<TEngineRestartable>()
                  : stage == 1 && !engine.Has<TEngineAtmospheric>())
      continue;
    // Checked last, so the list holds only engines that are both suitable and already opened by
    // research.
    if (IsResearched(engine)) engines.push_back(engine);
  }
  return engines;
}

// The figures are the engine's stored ones, with no global bonus applied. An entity that is not an
// engine gives an empty text, and the reliability line appears only when the engine carries that
// component.
std::string EngineDetails(TECSEntity engine) {
  TEngineData e;
  if (!engine.TryGet(e)) return {};
  std::vector<std::string> lines = {e.name,
                                    PrintfText("Тяга: %d кН", e.Thrust),
                                    PrintfText("Импульс: %dс", e.Impulse),
                                    PrintfText("Масса: %dкг", e.Weight),
                                    PrintfText("Длительность работы: %dс", e.MaxTime),
                                    PrintfText("Стоимость: %dК", e.Cost),
                                    PrintfText("Топливо: %dК/т", e.FuelCost)};
  if (engine.Has<TPartReliability>()) lines.push_back(ReliabilityText(engine));
  return Join(lines);
}
