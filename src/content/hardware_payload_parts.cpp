// The catalogue of payload parts: spacecraft hulls, devices and energy sources (steps 7 to 9).
#include <array>

#include "content/content_steps.h"
#include "content/hardware.h"

namespace {

struct THullRow {
  const char* name;
  TSCClass scClass;
  int32_t slots, mass, cost, time, crew, energy, reliability;
  const char* node;
  TPayloadModelKind model;
};

using enum TSCClass;
using enum TPayloadModelKind;

// Masses in kg, costs in K, times in months, reliabilities in percent.
// clang-format off
constexpr std::array<THullRow, 21> kHulls{{
    // name, class, slots, mass, cost, time, crew, energy, reliability, research node, model
    {"Исследовательская ракета", scTest, 1, 30, 80, 2, 0, 5, 55, "Исследовательская ракета", pmNone},
    {"ПС-1", scSatellite, 2, 80, 100, 2, 0, 10, 55, "ПС-1", pmSputnik1},
    {"Объект Д", scSatellite, 5, 300, 200, 3, 0, 15, 70, "Объект Д", pmNone},
    {"Восток", scCapsule, 2, 1500, 400, 3, 1, 20, 55, "Восток", pmVostok},
    {"Восход", scCapsule, 2, 1800, 500, 3, 2, 20, 60, "Восход", pmVostok},
    {"Союз", scCapsule, 5, 3000, 720, 4, 3, 30, 70, "Союз", pmSoyuz},
    {"Е-6", scLander, 2, 2000, 600, 4, 0, 25, 60, "Е-6", pmNone},
    {"ЛК", scMannedLander, 3, 9000, 2200, 8, 3, 60, 55, "ЛК", pmLK},
    {"Луноход", scRover, 2, 1200, 500, 4, 0, 30, 60, "Луноход", pmNone},
    {"ДОС", scOrbital, 3, 2500, 800, 5, 4, 40, 60, "ДОС", pmNone},
    {"4МВ", scLander, 5, 4000, 1000, 5, 0, 35, 70, "4МВ", pmNone},
    {"ТКС", scOrbital, 6, 5000, 1300, 6, 4, 60, 75, "ТКС", pmNone},
    {"ФГБ", scStationModule, 3, 2500, 700, 4, 0, 40, 65, "Модули станции", pmNone},
    {"Вега", scAerostat, 3, 4000, 1500, 8, 3, 70, 55, "Вега", pmNone},
    {"Лунный телескоп", scMoonTelescope, 3, 3000, 900, 5, 0, 50, 70, "Лунный телескоп", pmNone},
    {"Марсианский обитаемый модуль", scMarsHabitat, 4, 9000, 2400, 10, 4, 90, 55, "Марсианский обитаемый модуль", pmNone},
    {"Гелиевый завод", scRefinery, 4, 10000, 2600, 10, 0, 120, 60, "Гелиевый завод", pmNone},
    {"Лунная орбитальная станция", scMoonStation, 4, 6000, 1600, 8, 4, 70, 60, "Лунная орбитальная станция", pmNone},
    {"Лунный обитаемый модуль", scLunarHabitat, 4, 7000, 1800, 8, 4, 80, 60, "Лунная база", pmNone},
    {"Астрон", scTelescope, 3, 2000, 700, 5, 0, 50, 70, "Астрон", pmNone},
    {"Дальнопуть", scInterplanetary, 3, 6000, 1500, 8, 0, 50, 60, "Дальнопуть", pmNone},
}};
// clang-format on

// Columns shared by every device row.
struct TDeviceBase {
  const char* name;
  int32_t mass, cost, time, energy, reliability;
  const char* node;
};

struct TLifeSupportRow {
  TDeviceBase device;
  TSCClasses restriction;
};

// clang-format off
const std::array<TLifeSupportRow, 3> kLifeSupport{{
    // name, mass, cost, time, energy, reliability, research node; hull classes
    {{"СЖО", 150, 120, 2, 10, 50, "СЖО"}, {scCapsule}},
    // The station, base and habitat classes are those the programme's bases and their habitat
    // modules ask these systems on; without them those missions could never be fitted.
    {{"Улучшенная СЖО", 450, 400, 3, 25, 72, "Улучшенная СЖО"},
     {scMannedLander, scOrbital, scStationModule, scMoonStation, scLunarHabitat}},
    {{"Регенеративная СЖО", 1000, 900, 5, 40, 90, "Регенеративная СЖО"},
     {scMannedLander, scInterplanetary, scAerostat, scMarsHabitat, scStationModule, scMoonStation,
      scLunarHabitat}},
}};
// clang-format on

struct TInstrumentRow {
  TDeviceBase device;
  bool orbitOnly;
  int32_t value, duration;
};

// clang-format off
constexpr std::array<TInstrumentRow, 8> kInstruments{{
    // name, mass, cost, time, energy, reliability, research node; orbit only, 🧪/month, months
    {{"Камера", 20, 30, 1, 3, 75, "Камера"}, false, 100, 1},
    {{"Спектрометр", 40, 60, 2, 5, 70, "Спектрометр"}, false, 90, 8},
    {{"Радар", 60, 90, 2, 10, 70, "Радар"}, false, 50, 12},
    {{"Магнитометр", 35, 120, 2, 4, 70, "Магнитометр"}, true, 50, 10},
    {{"Гамма-спектрометр", 80, 180, 3, 6, 70, "Гамма-спектрометр"}, true, 50, 16},
    {{"Сейсмометр", 50, 130, 2, 3, 70, "Сейсмометр"}, false, 25, 24},
    {{"Детектор частиц", 45, 160, 2, 5, 70, "Детектор частиц"}, false, 25, 24},
    {{"УФ-спектрометр", 55, 140, 2, 5, 70, "УФ-спектрометр"}, true, 50, 12},
}};
// clang-format on

// The cargo bay: the one stackable device, carrying supply to stations.
constexpr TDeviceBase kCargoBay{"Грузовой отсек", 300, 150, 2, 5, 85, "ДОС"};
constexpr int32_t kCargoBaySupplyMonths = 6;

struct TBackupRow {
  TDeviceBase device;
  TProblemEffects effects;
  TSCClasses restriction;
  int32_t bonus;
};

using enum TProblemEffect;

// clang-format off
const std::array<TBackupRow, 9> kBackups{{
    // name, mass, cost, time, energy, reliability, research node; countered effects,
    // hull classes (empty: any hull), reliability bonus
    {{"Резервная антенна", 25, 80, 2, 3, 90, "Надежность"}, {peLinkLoss}, {}, 5},
    {{"Резервная энергосистема", 40, 120, 2, 2, 90, "Надежность"}, {peEnergyLoss}, {}, 5},
    {{"Резервный компьютер", 30, 150, 2, 4, 95, "Надежность"}, {peDeviceFailure, peAttitude}, {}, 8},
    {{"Резервный посадочный двигатель", 60, 200, 3, 15, 90, "Надежность"}, {peDeltaVLoss}, {scLander, scMannedLander, scRover}, 8},
    {{"Система пожаротушения", 50, 150, 2, 3, 90, "Надежность"}, {peFire}, {scCapsule, scOrbital, scInterplanetary}, 6},
    {{"Радиационная защита", 150, 300, 3, 5, 85, "Надежность"}, {peRadiation}, {scCapsule, scOrbital, scInterplanetary}, 6},
    {{"Резервный РСО", 45, 180, 2, 10, 90, "Надежность"}, {peAttitude}, {scOrbital, scInterplanetary}, 7},
    {{"Пылезащитный кожух", 40, 120, 2, 2, 90, "Надежность"}, {peDeviceFailure}, {scRover}, 5},
    {{"Резервная система терморегулирования", 80, 220, 3, 5, 90, "Надежность"}, {peThermal}, {scOrbital, scInterplanetary}, 6},
}};
// clang-format on

struct TEnergyRow {
  const char* name;
  TEnergyKind kind;
  int32_t baseMass, massPerEnergy, baseCost, costPerEnergy;
  const char* node;  // empty: available from the start
};

using enum TEnergyKind;

// clang-format off
constexpr std::array<TEnergyRow, 7> kEnergySources{{
    // name, kind, base mass, mass per energy, base cost, cost per energy, research node
    {"Химические батареи", ekChemical, 10, 5, 10, 2, ""},
    {"Солнечные панели", ekSolar, 12, 4, 30, 3, "Солнечные панели"},
    {"Усовершенствованные солнечные панели", ekSolar, 10, 3, 40, 3, "Усовершенствованные солнечные панели"},
    {"Современные солнечные панели", ekSolar, 8, 2, 60, 2, "Современные солнечные панели"},
    {"Будущие солнечные панели", ekSolar, 8, 1, 90, 1, "Будущие солнечные панели"},
    {"РИТЭГ", ekRTG, 30, 5, 200, 8, "РИТЭГ"},
    {"Ядерный реактор", ekReactor, 100, 2, 600, 15, "Ядерный реактор"},
}};
// clang-format on

TECSEntity AddDeviceRow(TECSWorld& world, const TDeviceBase& d) {
  return AddDevice(world, d.name, d.mass, d.cost, OpeningResearchNode(world, d.node), d.reliability,
                   d.energy, d.time);
}

}  // namespace

void AddSpacecraftTypes(TECSWorld& world) {
  for (const THullRow& h : kHulls) {
    TECSEntity e =
        AddSpacecraftType(world, h.name, h.scClass, h.slots, OpeningResearchNode(world, h.node),
                          h.reliability, h.energy, h.crew, h.time, h.cost, h.mass);
    if (h.model != pmNone) e.Add(TPayloadModel{h.model});
  }
}

void AddDevices(TECSWorld& world) {
  for (const TLifeSupportRow& r : kLifeSupport)
    AddDeviceRow(world, r.device).Add(TDeviceRestriction{r.restriction});
  for (const TInstrumentRow& r : kInstruments) {
    const TDeviceBase& d = r.device;
    AddScienceDevice(world, d.name, d.mass, d.cost, OpeningResearchNode(world, d.node),
                     d.reliability, d.energy, d.time, r.orbitOnly, r.value, r.duration);
  }
  TECSEntity cargo = AddDeviceRow(world, kCargoBay);
  cargo.Add(TDeviceSupply{kCargoBaySupplyMonths});
  cargo.Add(TStackableDevice{});
  for (const TBackupRow& r : kBackups) {
    const TDeviceBase& d = r.device;
    AddBackupDevice(world, d.name, d.mass, d.cost, OpeningResearchNode(world, d.node),
                    d.reliability, d.energy, d.time, r.bonus, r.restriction, r.effects);
  }
}

void AddEnergySources(TECSWorld& world) {
  for (const TEnergyRow& s : kEnergySources)
    AddEnergySource(world, s.name, s.kind, s.baseMass, OpeningResearchNode(world, s.node),
                    s.costPerEnergy, s.baseCost, s.massPerEnergy);
}
