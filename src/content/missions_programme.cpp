// The 46 programme missions (step 10), their prerequisites (step 11) and the finishing touches
// on them (step 16).
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content_lookup.h"
#include "content/content_steps.h"
#include "content/missions.h"

namespace {

// Turns a constant table into mission entities, then links and adjusts them in two later passes.
// AddProgrammeMissions resolves the body and device names of each row, hands the row to AddMission
// and checks the number that comes back. AddMissionPrerequisites and FinishProgrammeMissions then
// find missions by that number, so both need the missions to exist already. What the last pass
// adds, a suborbital mark and fixed delta-V values, is read by DistributeStageDeltaV, which
// therefore has to run after it.
struct TMissionRow {
  int32_t id;  // the number the mission receives; checked against the counter
  const char* name;
  // Looked up by exact name among the TSpaceBody entities, so the bodies must be in the world
  // before the missions.
  const char* body;
  TMissionKind kind;
  // Besides the crew size, this picks the prerequisites: any value other than 0 makes the mission
  // wait for the first crewed flight too, except for that flight itself.
  int32_t crew;
  // Goes into the payload requirement and also selects the hulls from which the payload estimate
  // is taken.
  TSCClass scClass;
  std::array<const char*, 2> devices;  // required devices; unused slots are null
  // Divides the science total into the monthly reward, so changing it alone also changes the
  // science paid per month.
  int32_t months;
  int32_t science;  // total over the months
  int32_t support;
  // A value above 0 is what makes the mission a base: it then gets TIsBase and TIncomeOnComplete.
  int32_t baseIncome;  // monthly science of a base; 0 for missions that found no base
  // Use an empty string where there is no text, not null, because AddMission takes a std::string
  // and building one from a null pointer is undefined.
  const char* desc;
};

using enum TMissionKind;
using enum TSCClass;

// Equals what an omitted slot of the devices array holds: {"Камера"} leaves the second slot null,
// and {} leaves both null.
constexpr const char* kNoDevice = nullptr;

// Descriptions the player reads on the first missions; the later ones have none.
constexpr const char* kDesc2 =
    "Исследуйте возможности реактивного движения запустив тестовую ракету на суборбитальную "
    "траекторию";
constexpr const char* kDesc3 = "Отправьте простой аппарат на околоземную орбиту";
constexpr const char* kDesc4 = "Исследуйте Луну с помощью аппарата на ее орбите";
constexpr const char* kDesc7 = "Отправьте на орбиту и верните назад капсулу с человеком на борту";
constexpr const char* kDesc15 = "Выведите телекоммуникационный спутник на высокую орбиту ";
constexpr const char* kDesc16 = "Высадите человека на Луну ";

// clang-format off
constexpr std::array<TMissionRow, 46> kMissions{{
    // no., name, body, kind, crew, payload class, devices, months, science total, support,
    // base income, description
    {2, "Испытательный запуск", "Земля", mkOrbit, 0, scTest, {}, 1, 250, 100, 0, kDesc2},
    {3, "Искусственный спутник", "Земля", mkOrbit, 0, scSatellite, {}, 2, 400, 150, 0, kDesc3},
    {4, "Окололунная орбита", "Луна", mkOrbit, 0, scSatellite, {}, 3, 900, 250, 0, kDesc4},
    {5, "Животное в космосе", "Земля", mkOrbit, 0, scCapsule, {"СЖО"}, 2, 600, 250, 0, ""},
    {6, "Съемка со спутника", "Земля", mkOrbit, 0, scSatellite, {"Камера"}, 4, 1200, 400, 0, ""},
    {7, "Человек в космосе", "Земля", mkOrbit, 1, scCapsule, {"СЖО"}, 4, 1400, 600, 0, kDesc7},
    {8, "КА для спуска на Венеру", "Венера", mkLand, 0, scLander, {}, 9, 2550, 500, 0, ""},
    {9, "Пролет около Марса", "Марс", mkFlyby, 0, scSatellite, {}, 12, 2400, 650, 0, ""},
    {10, "Многоместный аппарат на орбите", "Земля", mkOrbit, 2, scCapsule, {"СЖО"}, 4, 1600, 900, 0, ""},
    {11, "Орбита вокруг Венеры", "Венера", mkOrbit, 0, scSatellite, {"Спектрометр"}, 14, 3100, 600, 0, ""},
    {12, "Орбита вокруг Меркурия", "Меркурий", mkOrbit, 0, scSatellite, {"Магнитометр"}, 15, 2350, 700, 0, ""},
    {13, "Орбита вокруг Марса", "Марс", mkOrbit, 0, scSatellite, {"Радар"}, 19, 2800, 900, 0, ""},
    {14, "Выход в открытый космос", "Земля", mkOrbit, 2, scCapsule, {"СЖО"}, 5, 2000, 1200, 0, ""},
    {15, "Коммерческий спутник", "Земля", mkOrbit, 0, scSatellite, {}, 1, 0, 0, 0, kDesc15},
    {16, "Пилотируемая высадка на Луне", "Луна", mkLand, 3, scMannedLander, {"Улучшенная СЖО"}, 6, 3300, 2000, 0, kDesc16},
    {17, "Луноход", "Луна", mkLand, 0, scRover, {"Камера"}, 5, 2400, 900, 0, ""},
    {18, "Пролет около Юпитера", "Юпитер", mkFlyby, 0, scInterplanetary, {}, 25, 3900, 1250, 0, ""},
    {19, "Пролет около Сатурна", "Сатурн", mkFlyby, 0, scInterplanetary, {}, 40, 3800, 1600, 0, ""},
    {20, "Посадочный аппарат на Марсе", "Марс", mkLand, 0, scLander, {}, 19, 2350, 2000, 0, ""},
    {21, "Космическая станция", "Земля", mkOrbit, 4, scOrbital, {"Улучшенная СЖО"}, 25, 3000, 1750, 100, ""},
    {22, "Модульная космическая станция", "Земля", mkOrbit, 4, scStationModule, {"Улучшенная СЖО"}, 20, 3000, 2000, 50, ""},
    {23, "Обитаемый аэростат «Венера»", "Венера", mkOrbit, 3, scAerostat, {"Регенеративная СЖО"}, 30, 8000, 2200, 60, ""},
    {24, "Лунный телескоп", "Луна", mkLand, 0, scMoonTelescope, {}, 36, 9000, 1800, 60, ""},
    {25, "Гелиевый завод — Юпитер", "Юпитер", mkOrbit, 0, scRefinery, {}, 60, 11000, 2600, 120, ""},
    {26, "Гелиевый завод — Сатурн", "Сатурн", mkOrbit, 0, scRefinery, {}, 70, 12000, 3000, 140, ""},
    {27, "Лунная орбитальная станция «Артемида»", "Луна", mkOrbit, 4, scMoonStation, {"Улучшенная СЖО"}, 28, 7000, 2400, 80, ""},
    {28, "Лунная база", "Луна", mkLand, 4, scLunarHabitat, {"Улучшенная СЖО"}, 30, 8500, 2600, 85, ""},
    {29, "Пролет около Нептуна", "Нептун", mkFlyby, 0, scInterplanetary, {"Камера"}, 148, 5600, 1500, 0, ""},
    {30, "Пролет около Урана", "Уран", mkFlyby, 0, scInterplanetary, {"Камера"}, 112, 6200, 1350, 0, ""},
    {31, "Космический телескоп", "Земля", mkOrbit, 0, scTelescope, {}, 120, 7200, 1000, 50, ""},
    {32, "Большое путешествие", "Юпитер", mkFlyby, 0, scInterplanetary, {}, 158, 8300, 2700, 0, ""},
    {33, "Орбита вокруг Юпитера", "Юпитер", mkOrbit, 0, scInterplanetary, {}, 74, 5300, 1750, 0, ""},
    {34, "Орбита вокруг Сатурна", "Сатурн", mkOrbit, 0, scInterplanetary, {}, 100, 5200, 2100, 0, ""},
    {35, "Исследование кометы", "Венера", mkLand, 0, scInterplanetary, {"Спектрометр"}, 28, 3200, 1200, 0, ""},
    {36, "Исследование Марса", "Марс", mkLand, 0, scLander, {"Радар", "Камера"}, 43, 7100, 1750, 0, ""},
    {37, "Беспилотный марсоход", "Марс", mkLand, 0, scRover, {"Радар", "Камера"}, 29, 5100, 2750, 0, ""},
    {38, "Марсианский обитаемый модуль", "Марс", mkLand, 4, scMarsHabitat, {"Регенеративная СЖО"}, 34, 10000, 5000, 90, ""},
    {39, "Пролет около Меркурия", "Меркурий", mkFlyby, 0, scSatellite, {}, 8, 1800, 550, 0, ""},
    {40, "Посадочный аппарат на Меркурии", "Меркурий", mkLand, 0, scLander, {}, 16, 3400, 1800, 0, ""},
    {41, "Планетоход на Меркурии", "Меркурий", mkLand, 0, scRover, {"Радар", "Камера"}, 18, 3800, 2200, 0, ""},
    {42, "Пролет около Венеры", "Венера", mkFlyby, 0, scSatellite, {}, 6, 1500, 450, 0, ""},
    {43, "Планетоход на Венере", "Венера", mkLand, 0, scRover, {"Камера"}, 10, 3200, 1600, 0, ""},
    {44, "Орбита вокруг Урана", "Уран", mkOrbit, 0, scInterplanetary, {}, 118, 6800, 1800, 0, ""},
    {45, "Орбита вокруг Нептуна", "Нептун", mkOrbit, 0, scInterplanetary, {}, 152, 7600, 2000, 0, ""},
    {46, "Пролет около Плутона", "Плутон", mkFlyby, 0, scInterplanetary, {"Камера"}, 160, 7200, 1700, 0, ""},
    {47, "Орбита вокруг Плутона", "Плутон", mkOrbit, 0, scInterplanetary, {}, 180, 8600, 2200, 0, ""},
}};
// clang-format on

// Missions with a special role in the rules below.
constexpr int32_t kFirstLaunchId = 2;       // suborbital, no prerequisite
// These ids must match the first column of the table; if the rows are renumbered, the constants
// have to follow.
constexpr int32_t kFirstSatelliteId = 3;    // every later mission follows it
constexpr int32_t kImagingSatelliteId = 6;  // flies to a fixed delta-V
constexpr int32_t kFirstCrewedId = 7;       // crewed missions also follow it
constexpr int32_t kCommercialId = 15;       // fixed delta-V and a money reward

// Replaces the figure of the body for mission 6. Its only stage carries 100 percent, so that stage
// needs the full 9500.
constexpr int32_t kImagingDeltaV = 9500;
// Works the same way for mission 15, whose single stage needs the full 12000.
constexpr int32_t kCommercialDeltaV = 12000;
// The table gives mission 15 no science and no support, so this money is set apart from the row,
// in the finishing pass.
constexpr int32_t kCommercialMoney = 4500;

// Keeps the ids in the order given. The longest list built here has two, the first satellite and
// the first crewed flight.
TMissionPrereq Prereq(std::initializer_list<int32_t> ids) {
  TMissionPrereq p;
  for (int32_t id : ids) p.ids[size_t(p.count++)] = id;
  return p;
}

}  // namespace

// Row order matters, because AddMission numbers missions from a shared counter. The first row
// expects 2, so the counter must stand at 1 on entry, and an extra mission created earlier would
// shift every number.
void AddProgrammeMissions(TECSWorld& world) {
  for (const TMissionRow& m : kMissions) {
    std::vector<TECSEntity> devices;
    // Null slots are skipped, so the mission's device count covers only real devices: 2 for
    // mission 36, 1 for mission 6 and 0 for mission 2.
    for (const char* device : m.devices)
      if (device != kNoDevice)
        devices.push_back(FindByName<TDevice>(world, &TDevice::name, device));
    TECSEntity body = FindByName<TSpaceBody>(world, &TSpaceBody::name, m.body);
    TECSEntity e = AddMission(world, body, m.name, m.desc, m.kind, m.crew, m.months, m.science,
                              m.support, devices, m.scClass);
    // Stops the build as soon as a row is inserted, removed or moved without renumbering. The
    // stage lists and the special ids find missions by number and would otherwise attach to the
    // wrong ones. The entity already exists when this throws, so the world is left partly built.
    if (e.Get<TMissionId>().v != m.id)
      throw std::logic_error(std::string("Mission number out of order: ") + m.name);
    if (m.baseIncome > 0) {
      e.Add(TIsBase{});
      e.Add(TIncomeOnComplete{m.baseIncome});
    }
  }
}

// Gives mission 2 no prerequisite, mission 3 only mission 2, and the others mission 3, with
// mission 7 added for later crewed flights.
void AddMissionPrerequisites(TECSWorld& world) {
  ProgrammeMission(world, kFirstSatelliteId).Add(Prereq({kFirstLaunchId}));
  // The loop adds TMissionPrereq and never TIsPrimary, so the set being walked keeps its members.
  for (TECSEntity e : world.Storage<TIsPrimary>().Entities()) {
    const int32_t id = e.Get<TMissionId>().v;
    // Mission 2 must stay without a prerequisite, and mission 3 got its own above; without this
    // skip it would be made to wait for itself.
    if (id == kFirstLaunchId || id == kFirstSatelliteId) continue;
    // Mission 7 has a crew of 1 and must be named here, or it would require itself. Mission 5 has
    // no crew and gets {3}; mission 10 has a crew of 2 and gets {3, 7}.
    if (e.Get<TMission>().crew == 0 || id == kFirstCrewedId)
      e.Add(Prereq({kFirstSatelliteId}));
    else
      e.Add(Prereq({kFirstSatelliteId, kFirstCrewedId}));
  }
}

void FinishProgrammeMissions(TECSWorld& world) {
  // DistributeStageDeltaV uses this mark to take the suborbital figure instead of the one for an
  // Earth orbit.
  ProgrammeMission(world, kFirstLaunchId).Add(TSuborbital{});
  ProgrammeMission(world, kImagingSatelliteId).Add(TMissionDeltaVOverride{kImagingDeltaV});
  TECSEntity commercial = ProgrammeMission(world, kCommercialId);
  commercial.Add(TMissionDeltaVOverride{kCommercialDeltaV});
  // Changes the reward AddMission created, leaving its other fields as they were.
  commercial.GetPtr<TMissionReward>().money = kCommercialMoney;
}
