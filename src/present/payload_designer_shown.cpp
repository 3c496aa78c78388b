// What the payload designer shows of its working design.
#include "present/payload_designer_shown.h"

#include <algorithm>

#include "mechanics/design/design_work.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/research/research.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {
// Taken from the array type itself, so the cap on slots follows if the array's size changes.
constexpr int32_t MaxSlots = int32_t(std::tuple_size_v<TEntitiesArray>);

// A handle read from a component, bound to the world of the entity that holds it.
TECSEntity Bound(TECSEntity holder, TECSEntity ref) {
  // Only the id is taken from `ref`, and the world comes from the holder. Null is kept apart so
  // that callers can still test the result with IsNull.
  return ref.IsNull() ? TECSEntity::Null() : TECSEntity{holder.World, ref.Id};
}

// The components are tried in turn and the first one present gives the name. An entity with none
// of them gives an empty string.
std::string NameOf(TECSEntity e) {
  TDevice device;
  if (e.TryGet(device)) return device.name;
  TSCType hull;
  if (e.TryGet(hull)) return hull.name;
  TEnergySource source;
  if (e.TryGet(source)) return source.name;
  return {};
}

// Mass, cost and time are read from the project's part data, while the energy need is worked out
// from the configuration. Without a hull the prompt replaces the whole summary.
std::string SummaryOf(TECSEntity project, const TPayloadConfig& config, bool hasHull) {
  if (!hasHull) return "Выберите тип аппарата";
  TPartData part;
  project.TryGet(part);
  const int32_t energy = PayloadEnergyNeed(config);
  const TECSEntity source = Bound(project, config.energySource);
  std::string memo = "Масса: " + FormatMass(part.weight) + "\r\n";
  // The first letter of "cрок" is a Latin c, as the game has always written it.
  memo += "Стоимость: " + std::to_string(part.cost) + "К, cрок создания: " +
          std::to_string(part.time) + " мес.\r\n";
  memo += "Энергия: " + std::to_string(energy) + "\r\n";
  // The reference must also carry TEnergySource to count as a source. Its mass depends on the
  // energy the design needs, so it is computed here for this configuration.
  if (source.IsNull() || !source.Has<TEnergySource>())
    memo += "Энергосистема: нет";
  else
    memo += "Энергосистема: " + NameOf(source) + " (" +
            FormatMass(EnergySourceMass(source, energy)) + ")";
  return memo;
}
}  // namespace

std::vector<TECSEntity> PayloadHullChoices(TECSWorld& world) {
  std::vector<TECSEntity> hulls;
  for (auto [e, hull] : world.Each<TSCType>()) {
    (void)hull;
    // Every spacecraft type is opened by research.
    if (e.Has<TResearchRequired>() && IsResearched(e)) hulls.push_back(e);
  }
  return hulls;
}

std::vector<TECSEntity> PayloadEnergyChoices(TECSWorld& world) {
  std::vector<TECSEntity> sources;
  for (auto [e, source] : world.Each<TEnergySource>()) {
    (void)source;
    // Unlike the hull list, this one does not insist on TResearchRequired, so a source without
    // that component can be offered too.
    if (IsResearched(e)) sources.push_back(e);
  }
  return sources;
}

std::vector<TECSEntity> PayloadDeviceChoices(TECSEntity project, int32_t slot) {
  std::vector<TECSEntity> devices;
  // A null project must leave here, before its world is used to walk the devices.
  if (project.IsNull()) return devices;
  for (auto [e, device] : project.World->Each<TDevice>()) {
    (void)device;
    // The fit depends on both the slot and the design's present state, so a list made for one slot
    // does not hold for another, nor after the design changes.
    if (IsResearched(e) && CanFitDevice(project, slot, e)) devices.push_back(e);
  }
  return devices;
}

// Two entities feed the record: the working copy gives the name, parts and reliability, and the
// saved design gives the archive mark, development progress, problems and testing.
TPayloadDesignerShown PayloadDesignerShown(TECSWorld& world) {
  TPayloadDesignerShown view;
  const TECSEntity project = PayloadWorkingCopy(world);
  // Without a working copy the defaults go back as they are: a null Project, no slots and a hidden
  // start button.
  if (project.IsNull()) return view;
  view.Project = project;
  view.Saved = PayloadTemplateOf(project);
  const TECSEntity saved = view.Saved;
  view.Editable = !project.Has<TUsedPayloadTemplate>();

  TPayloadProject named;
  project.TryGet(named);
  view.Archived = !saved.IsNull() && saved.Has<TPayloadArchived>();
  // A new project is checked first, so the archive mark can appear only on a design that has been
  // saved.
  view.Name = named.name + (saved.IsNull() ? " (новый)" : view.Archived ? " (архив)" : "");
  view.ArchiveText = view.Archived ? "Из архива" : "В архив";

  const TPayloadConfig config = PayloadConfigOf(project);
  TSCType hull;
  const bool hasHull = PayloadHullOf(project, hull);
  const auto progress = saved.IsNull() ? std::nullopt : DesignProgress(saved);
  // Running development comes before editability, so its progress is shown in either case; 2
  // months done of 6 reads "(2/6 мес.)". When no branch applies, Start stays Hidden and its text
  // empty.
  if (progress) {
    view.Start = TStartButtonState::InDevelopment;
    view.StartText = "Идет разработка (" + std::to_string(progress->done) + "/" +
                     std::to_string(progress->total) + " мес.)";
  } else if (view.Editable && !hasHull) {
    view.Start = TStartButtonState::NoHull;
    view.StartText = "Начать разработку";
  } else if (view.Editable) {
    view.Start = TStartButtonState::Ready;
    view.StartText = "Начать разработку (" + std::to_string(PayloadDesignCost(project)) + "К🪙, " +
                     std::to_string(PayloadDesignTime(project)) + " мес.)";
  }

  // A new project skips this block, leaving the problem and test texts empty and testing disabled.
  if (!saved.IsNull()) {
    TProblems problems;
    if (saved.TryGet(problems)) view.DiscoveredProblems = CountDiscovered(problems);
    view.ProblemsText = view.DiscoveredProblems > 0
                            ? "Проблемы · " + std::to_string(view.DiscoveredProblems)
                            : "Проблемы";
    view.TestEnabled = !saved.Has<TDesigning>();
    const std::string gain = "+" + std::to_string(TestingXpPerMonth(world)) + "🔧/мес";
    view.TestText = saved.Has<TDesignTesting>() ? "Испытания ✓ " + gain : "Испытания " + gain;
  }

  if (hasHull) view.Hull = Bound(project, config.scType);
  view.Energy = Bound(project, config.energySource);
  view.Slots = hasHull ? std::clamp(hull.slots, 0, MaxSlots) : 0;
  // Slots count from 1 and the array from 0, so slot 3 reads `devices[2]`. With 4 slots and a
  // device count of 2, slots 3 and 4 read "пусто". The count is tested before the array is read,
  // and devices past the hull's last slot are not listed.
  for (int32_t i = 1; i <= view.Slots; ++i) {
    const std::string slot = "Слот " + std::to_string(i) + ": ";
    view.SlotTexts.push_back(i > config.deviceCount
                                 ? slot + "пусто"
                                 : slot + NameOf(Bound(project, config.devices[size_t(i - 1)])));
  }
  TPartReliability reliability;
  if (project.TryGet(reliability)) view.Reliability = std::clamp(reliability.v, 0, 100);
  view.Memo = SummaryOf(project, config, hasHull);
  return view;
}
