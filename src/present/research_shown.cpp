// The research screen's texts and states, read from the tree and the items it opens.
#include "present/research_shown.h"

#include <algorithm>

#include "mechanics/buildings/buildings.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/research/research.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {
// Builds the texts and states of ordinary and bonus research nodes from their components.
// ResearchUnlocksText walks the entities that name a prerequisite and offers each match to the
// block writers in turn; a writer adds lines only if the item carries its component, so no switch
// on the item's kind is needed. Bonus nodes are judged by the number of complete prerequisites
// against the number needed, and their final verdict also takes in a building level. Lines within
// the longer texts end with this shared mark.
constexpr const char* Eol = "\r\n";

// A handle read from a component, bound to the world of the entity that holds it.
TECSEntity Bound(TECSEntity holder, TECSEntity ref) { return TECSEntity{holder.World, ref.Id}; }

// Takes 64 bits so that 32-bit fields and wider totals go through one function.
std::string Num(int64_t v) { return std::to_string(v); }

void Line(std::string& out, const std::string& text) { out += text + Eol; }

void MissionBlock(std::string& out, TECSEntity item) {
  TMission mission;
  if (!item.TryGet(mission)) return;
  TECSWorld& world = *item.World;
  TPartData payload;
  // The result is not tested: a payload without part data leaves the name at its default and the
  // block is still written.
  Bound(item, mission.payload).TryGet(payload);
  Line(out, "Миссия: " + mission.name);
  Line(out, mission.desc);
  Line(out, "Полезная нагрузка: " + payload.name);
  Line(out, "Награды: ");
  TMissionReward reward;
  if (item.TryGet(reward)) {
    Line(out, Num(ApplyGlobalBonus(world, reward.support, TGlobalBonus::AddSupport)) + " ❤ ");
    // Widened before multiplying, since a monthly amount times the months could overflow 32 bits.
    // The line shows the total, so 5 a month for 6 months starts from 30 before the bonus.
    const int64_t science = int64_t(reward.MonthScience) * reward.Months;
    // Brings the total back to the 32-bit argument that ApplyGlobalBonus is given. Stopping at
    // half the range leaves room for a bonus to raise it.
    const int32_t scienceInt = int32_t(std::clamp<int64_t>(science, 0, INT32_MAX / 2));
    Line(out, Num(ApplyGlobalBonus(world, scienceInt, TGlobalBonus::AddScience)) + " 🧪 за " +
                  Num(reward.Months) + " месяцев");
    // Money is shown as stored, without the global bonus applied to support and science above.
    if (reward.money > 0) Line(out, Num(reward.money) + "К🪙");
  }
  Line(out, "");
}

void PartBlock(std::string& out, TECSEntity item) {
  TPartData part;
  if (!item.TryGet(part)) return;
  TECSWorld& world = *item.World;
  TRocketPart rocket;
  // Decides two things below: which global bonus applies to the cost, and whether the block gives
  // the rocket's greatest payload or the part's own weight.
  const bool isRocket = item.TryGet(rocket);
  Line(out, part.name);
  Line(out, "Стоимость " +
                Num(ApplyGlobalBonus(world, part.cost,
                                     isRocket ? TGlobalBonus::RocketCost
                                              : TGlobalBonus::PayloadCost)) +
                "К");
  Line(out, isRocket ? "Макс. нагрузка " + Num(rocket.max_payload) + " кг"
                     : "Масса - " + Num(part.weight) + " кг");
  if (item.Has<TPartReliability>()) Line(out, ReliabilityText(item));
  Line(out, "");
}

// No empty line closes an engine block: the engines a node opens follow each other directly.
void EngineBlock(std::string& out, TECSEntity item) {
  TEngineData engine;
  if (!item.TryGet(engine)) return;
  Line(out, "Двигатель: " + engine.name);
  Line(out, "Тяга: " + Num(engine.Thrust) + " кН");
  Line(out, "Импульс: " + Num(engine.Impulse) + "с");
  Line(out, "Масса: " + Num(engine.Weight) + "кг");
  Line(out, "Длительность работы: " + Num(engine.MaxTime) + "с");
  Line(out, "Стоимость: " + Num(engine.Cost) + "К");
  Line(out, "Топливо: " + Num(engine.FuelCost) + "К/т");
  if (item.Has<TEngineAtmospheric>())
    Line(out, "Подходит для первой ступени (плотных слоев атмосферы)");
  if (item.Has<TEngineRestartable>()) Line(out, "Подходит для последней ступени (перезапускаемый)");
  if (item.Has<TPartReliability>()) Line(out, ReliabilityText(item));
}

void HullBlock(std::string& out, TECSEntity item) {
  TSCType type;
  if (!item.TryGet(type)) return;
  Line(out, "Тип аппарата: " + type.name);
  Line(out, "Класс: " + SpacecraftClassName(type.scClass));
  Line(out, "Слотов: " + Num(type.slots));
  Line(out, "Масса: " + Num(type.mass) + " кг");
  Line(out, "Стоимость: " + Num(type.cost) + "К");
  Line(out, "Энергия: " + Num(type.energy));
  // Left out for a hull that carries nobody.
  if (type.crew > 0) Line(out, "Экипаж: " + Num(type.crew));
  Line(out, "Надежность: " + Num(type.reliability) + "%");
  Line(out, "");
}

void DeviceBlock(std::string& out, TECSEntity item) {
  TDevice device;
  if (!item.TryGet(device)) return;
  Line(out, "Прибор: " + device.name);
  Line(out, "Масса: " + Num(device.mass) + " кг");
  Line(out, "Стоимость: " + Num(device.cost) + "К");
  Line(out, "Энергия: " + Num(device.energy));
  Line(out, "Надежность: " + Num(device.reliability) + "%");
  TReliabilityBonus bonus;
  if (item.TryGet(bonus)) Line(out, "Бонус к надежности: +" + Num(bonus.bonus) + "%");
  TScienceInstrument science;
  if (item.TryGet(science)) {
    // Gives the monthly yield and the duration apart, unlike the mission block, which multiplies
    // them.
    Line(out, "Научный прибор: +" + Num(science.value) + " 🧪/мес на " + Num(science.duration) +
                  " мес.");
    Line(out, science.orbitOnly ? "Работает только на орбите"
                                : "Работает на пролете, орбите и посадке");
  }
  if (item.Has<TDeviceRestriction>()) Line(out, "Только для: " + DeviceRestrictionText(item));
  Line(out, "");
}

void EnergyBlock(std::string& out, TECSEntity item) {
  TEnergySource source;
  if (!item.TryGet(source)) return;
  Line(out, "Энергосистема: " + source.name);
  Line(out, "Тип: " + EnergyKindName(source.kind));
  Line(out, "Базовая масса: " + Num(source.baseMass) + " кг");
  Line(out, "Масса на ед. энергии: " + Num(source.massPerEnergy) + " кг");
  Line(out, "Базовая стоимость: " + Num(source.baseCost) + "К");
  Line(out, "Стоимость на ед. энергии: " + Num(source.costPerEnergy) + "К");
  Line(out, "");
}

// Both conditions must hold: enough prerequisites complete and the building requirement met. With
// 2 needed and 3 complete the first part passes, yet a building level that is too low still fails
// the whole.
bool RequirementsMet(TECSEntity bonus) {
  TResearchMultiRequire multi;
  bonus.TryGet(multi);
  return CountCompleteRequirements(bonus) >= multi.needed && BuildingRequirementMet(bonus);
}
}  // namespace

// The order of the tests sets the priority: completion hides every other state, and an unmet
// prerequisite outranks the mark of current research.
TResearchNodeState ResearchNodeState(TECSEntity node) {
  if (node.Has<TResearchComplete>()) return TResearchNodeState::Complete;
  if (!IsResearched(node)) return TResearchNodeState::Locked;
  if (node.Has<TCurrentResearch>()) return TResearchNodeState::Current;
  return TResearchNodeState::Available;
}

TBonusMarkShown BonusMarkShown(TECSEntity bonus) {
  if (bonus.Has<TResearchComplete>()) return {"V", TResearchNodeState::Complete};
  TResearchMultiRequire multi;
  bonus.TryGet(multi);
  const int32_t complete = CountCompleteRequirements(bonus);
  TBonusMarkShown view;
  // One complete prerequisite is enough for Available, even when more are needed, and the building
  // level is not looked at. This is a colour hint and not the verdict of RequirementsMet.
  view.state = complete > 0 ? TResearchNodeState::Available : TResearchNodeState::Locked;
  // The plus sign stands for needing the whole list, however many are done. With 2 needed out of 3
  // and one complete the text is "1/2".
  view.text = multi.needed == multi.count ? "+" : Num(complete) + "/" + Num(multi.needed);
  return view;
}

TResearchInfoShown ResearchNodeInfo(TECSEntity node) {
  TResearchNode info;
  node.TryGet(info);
  TResearchProgress progress;
  // The component's presence decides, not its value: a node costing 40 with progress 0 shows
  // "0/40", one without the component shows "40".
  const bool started = node.TryGet(progress);
  return {info.Name, started ? Num(progress.v) + "/" + Num(info.Cost) : Num(info.Cost),
          ResearchUnlocksText(node)};
}

TResearchInfoShown BonusNodeInfo(TECSEntity bonus) {
  TResearchMultiRequire multi;
  bonus.TryGet(multi);
  return {"Требования", Num(CountCompleteRequirements(bonus)) + "/" + Num(multi.needed),
          BonusRequirementsText(bonus)};
}

std::string ResearchUnlocksText(TECSEntity node) {
  std::string out;
  TResearchNode info;
  if (node.TryGet(info) && !info.Desc.empty()) out = info.Desc + Eol + Eol;
  // The description needs no world, so it is returned alone when there is none to search for
  // opened items.
  if (node.World == nullptr) return out;
  for (auto [item, required] : node.World->Each<TResearchRequired>()) {
    // Research nodes name their prerequisite too; only what the node opens is listed.
    if (required.e.Id != node.Id || item.Has<TResearchPos>()) continue;
    // All the writers are tried without an else, so an item carrying several of these components
    // gets several blocks, in this order.
    MissionBlock(out, item);
    PartBlock(out, item);
    EngineBlock(out, item);
    HullBlock(out, item);
    DeviceBlock(out, item);
    EnergyBlock(out, item);
  }
  return out;
}

std::string BonusRequirementsText(TECSEntity bonus) {
  std::string out;
  TResearchMultiRequire multi;
  bonus.TryGet(multi);
  // The stored count is held within the list's size, so a negative or too large value cannot index
  // outside it.
  const int32_t count = std::clamp<int32_t>(multi.count, 0, int32_t(multi.requires_.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TECSEntity item = Bound(bonus, multi.requires_[size_t(i)]);
    TResearchNode node;
    out += item.Has<TResearchComplete>() ? "✓ " : "✗ ";
    // A prerequisite without research node data has no name to show and gets the general word
    // instead.
    out += item.TryGet(node) ? node.Name : "бонус";
    out += Eol;
  }
  TResearchBuildingReq building;
  if (bonus.TryGet(building)) {
    TECSWorld& world = *bonus.World;
    const int32_t now = BuildingLevelOf(world, building.kind);
    TBuildingDef def;
    FindBuilding(world, building.kind).TryGet(def);
    // Reaching the level is enough: level 2 needed and level 2 built gives a tick.
    out += now < building.level ? "✗ " : "✓ ";
    out += "Здание: " + def.name + " (нужен ур. " + Num(building.level) + ", сейчас ур. " +
           Num(now) + ")" + Eol;
  }
  out += Eol;
  // The verdict comes from the count needed, not from the ticks above: with 2 needed out of 3, two
  // ticks and a cross still read as met if the building also fits.
  out += RequirementsMet(bonus) ? "Требования выполнены" : "Недостаточно требований";
  return out;
}
