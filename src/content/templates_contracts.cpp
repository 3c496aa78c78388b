// The 88 contract templates (step 13): 63 single templates, with the five station-module
// templates of each of five base missions created between the 44th and the 45th.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "content/content_lookup.h"
#include "content/content_steps.h"
#include "content/missions.h"
#include "content/templates.h"

namespace {

// Turns constant tables into contract template entities. AddContractTemplates walks kContracts in
// order, handing each row to AddContractRow, which picks the builder for the row's type; partway
// through it switches to kModules, crossed with kModuleBases, and then finishes the first table.
// The builders are layered: AddContractTemplate creates the entity with the common component and
// the others add to it, so the kind of a contract is told by the components it carries. Missions
// are looked up by number and devices by name, so both have to be in the world before this step
// runs.
enum class TContractType : uint8_t { Military, Civilian, Base };

// One flat row serves all three types, and AddContractRow reads just the fields that belong to the
// row's type, so the rest may stay at their defaults. Each field has an initializer, which lets
// the constexpr functions below start from a bare row and still give a constant table.
struct TContractRow {
  TContractType type = TContractType::Civilian;
  const char* name = "";
  int32_t mission = 0;  // number of the programme mission it is modelled on
  float minDV = 1, maxDV = 1;
  const char* desc = "";
  // military: the payload mass range (kg) and the reward multiplier
  int32_t minMass = 0, maxMass = 0;
  float rewardMult = 0;
  // civilian: the one required device (null: none) and a replacement hull class
  const char* device = nullptr;
  // A separate flag is needed because a value-initialized payloadClass is an ordinary enum value
  // and could not say that no class was chosen.
  bool hasPayloadClass = false;
  TSCClass payloadClass{};
  // base: monthly income
  int32_t money = 0, science = 0;
};

constexpr TContractRow Military(const char* name, int32_t mission, float minDV, float maxDV,
                                int32_t minMass, int32_t maxMass, float rewardMult) {
  TContractRow r;
  r.type = TContractType::Military;
  r.name = name;
  r.mission = mission;
  r.minDV = minDV;
  r.maxDV = maxDV;
  r.minMass = minMass;
  r.maxMass = maxMass;
  r.rewardMult = rewardMult;
  return r;
}

// The type is not set here: the row relies on Civilian being the default in TContractRow, and
// changing that default would turn these rows into another type. A row with a description but no
// device has to pass nullptr explicitly, as the one with kTugDesc does.
constexpr TContractRow Civilian(const char* name, int32_t mission, float minDV, float maxDV,
                                const char* device = nullptr, const char* desc = "") {
  TContractRow r;
  r.name = name;
  r.mission = mission;
  r.minDV = minDV;
  r.maxDV = maxDV;
  r.device = device;
  r.desc = desc;
  return r;
}

constexpr TContractRow CivilianOfClass(const char* name, int32_t mission, float minDV, float maxDV,
                                       const char* device, TSCClass payloadClass) {
  TContractRow r = Civilian(name, mission, minDV, maxDV, device);
  r.hasPayloadClass = true;
  r.payloadClass = payloadClass;
  return r;
}

constexpr TContractRow Base(const char* name, int32_t mission, float minDV, float maxDV,
                            int32_t money, int32_t science, const char* desc = "") {
  TContractRow r;
  r.type = TContractType::Base;
  r.name = name;
  r.mission = mission;
  r.minDV = minDV;
  r.maxDV = maxDV;
  r.money = money;
  r.science = science;
  r.desc = desc;
  return r;
}

// Goes with the row whose range is 0.5 to 0.6, the one range in kContracts lying wholly below 1,
// as the customer's tug does the rest of the way.
constexpr const char* kTugDesc =
    "Заказчик доведет аппарат до рабочей орбиты своим буксиром — вам нужно лишь вывести его на "
    "промежуточную траекторию";
constexpr const char* kInfraredDesc =
    "Выведите инфракрасную обсерваторию в дальний космос — для этого потребуется ракета с большим "
    "запасом характеристической скорости";

// clang-format off
constexpr std::array<TContractRow, 63> kContracts{{
    // name, programme mission, MinDV, MaxDV, terms
    Military("Протестировать баллистическую ракету средней дальности", 2, 1.0f, 1.2f, 500, 1500, 1.0f),
    Civilian("Аэросъемка верхних слоев атмосферы для синоптиков", 2, 1.0f, 1.3f, "Камера"),
    Civilian("Коммуникационный спутник на низкой орбите", 3, 1.0f, 1.1f),
    Civilian("Коммуникационный спутник на средней орбите", 3, 1.1f, 1.25f),
    Civilian("Съемка поверхности из космоса", 6, 0.95f, 1.1f, "Камера"),
    Civilian("Съемка поверхности из космоса (полярная орбита)", 6, 1.0f, 1.15f, "Камера"),
    Civilian("Исследовательский спутник на полярной орбите", 6, 1.0f, 1.15f, "Магнитометр"),
    Military("Разведывательный спутник (заказ Министерства обороны)", 6, 1.0f, 1.15f, 400, 900, 1.0f),
    Civilian("Спутник связи на орбите Луны", 4, 1.0f, 1.2f),
    Civilian("Луноход для исследования поверхности", 17, 1.0f, 1.2f, "Камера"),
    Civilian("Атмосферный зонд Венеры", 8, 1.0f, 1.2f, "Спектрометр"),
    Civilian("Марсианский исследовательский зонд", 9, 1.0f, 1.2f, "Камера"),
    Civilian("Картографический спутник Марса", 13, 1.0f, 1.2f, "Камера"),
    Military("Доставка груза на поверхность Марса", 20, 1.0f, 1.2f, 1500, 2500, 1.0f),
    Civilian("Пилотируемый полет по заказу", 7, 1.0f, 1.1f),
    Civilian("Исследовательский зонд Меркурия", 39, 1.0f, 1.2f, "Магнитометр"),
    Military("Доставка груза на поверхность Меркурия", 40, 1.0f, 1.2f, 1500, 2500, 1.0f),
    Civilian("Планетоход на Меркурии", 41, 1.0f, 1.2f, "Камера"),
    Civilian("Пролетный зонд Венеры", 42, 1.0f, 1.2f, "Спектрометр"),
    Civilian("Планетоход на Венере", 43, 1.0f, 1.2f, "Камера"),
    Civilian("Исследовательский марсоход", 37, 1.0f, 1.2f, "Камера"),
    Civilian("Орбитальный зонд Урана", 44, 1.0f, 1.2f, "Спектрометр"),
    Civilian("Орбитальный зонд Нептуна", 45, 1.0f, 1.2f, "Камера"),
    Civilian("Пролетный зонд Плутона", 46, 1.0f, 1.2f, "Камера"),
    Civilian("Орбитальный зонд Плутона", 47, 1.0f, 1.2f, "Спектрометр"),
    Civilian("Навигационный спутник", 3, 1.3f, 1.5f, "Резервный компьютер"),
    Civilian("Метеорологический спутник", 3, 1.5f, 1.7f, "Камера"),
    Military("Спутник раннего предупреждения", 3, 1.2f, 1.4f, 300, 700, 1.0f),
    Civilian("Испытание орбитального буксира", 3, 0.5f, 0.6f, nullptr, kTugDesc),
    CivilianOfClass("Орбитальные испытания посадочного модуля", 3, 1.0f, 1.1f, "Резервный посадочный двигатель", TSCClass::scLander),
    Civilian("Спектральная съемка растительности", 6, 1.2f, 1.35f, "УФ-спектрометр"),
    Civilian("Радиолокационная съемка местности", 6, 1.3f, 1.5f, "Радар"),
    Military("Картографирование для Генерального штаба", 6, 1.2f, 1.4f, 500, 1000, 1.0f),
    Civilian("Орбитальный биоспутник", 5, 1.0f, 1.2f, "Радиационная защита"),
    Civilian("Космический туризм", 10, 1.0f, 1.1f),
    Civilian("Рекордный суточный полет", 7, 1.15f, 1.3f),
    Civilian("Обслуживание спутника на орбите", 14, 1.0f, 1.1f, "Радиационная защита"),
    Civilian("Противопожарные учения на станции", 21, 1.0f, 1.1f, "Система пожаротушения"),
    Base("Станция «Салют»", 21, 1.0f, 1.1f, 1200, 50),
    Base("Станция «Алмаз»", 21, 1.0f, 1.2f, 1500, 60),
    Base("Станция «Мир» — базовый блок", 21, 1.1f, 1.3f, 2000, 80),
    Base("Обсерватория «Рубин»", 31, 1.0f, 1.1f, 800, 30),
    Base("Обсерватория «Спектр-РГ»", 31, 1.0f, 1.2f, 1100, 45),
    Base("Космический телескоп «Ирвал»", 31, 1.3f, 1.5f, 2500, 90, kInfraredDesc),
    // the module templates of the five base missions come here
    Base("Аэростат «Венера-2»", 23, 1.0f, 1.15f, 2200, 70),
    Base("Лунный телескоп-2", 24, 1.0f, 1.15f, 1800, 70),
    Base("Марсианский модуль-2", 38, 1.0f, 1.15f, 3000, 100),
    Base("Гелиевый завод — Юпитер-2", 25, 1.0f, 1.15f, 4000, 130),
    Base("Гелиевый завод — Сатурн-2", 26, 1.0f, 1.15f, 4500, 150),
    Base("Станция «Артемида-2»", 27, 1.0f, 1.15f, 2600, 90),
    Base("Лунная база-2", 28, 1.0f, 1.15f, 2800, 95),
    Civilian("Обзорное картографирование неба", 31, 1.0f, 1.1f),
    Civilian("Рентгеновская карта галактики", 31, 1.0f, 1.1f, "Гамма-спектрометр"),
    Civilian("Ретранслятор для обратной стороны Луны", 4, 1.3f, 1.5f, "Резервная антенна"),
    Military("Лунный разведывательный аппарат", 4, 1.2f, 1.4f, 600, 1200, 1.0f),
    Civilian("Сейсмологические исследования Луны", 17, 1.3f, 1.5f, "Сейсмометр"),
    Military("Доставка ретранслятора на Луну", 17, 1.2f, 1.4f, 800, 1500, 1.0f),
    Civilian("Пилотируемая доставка научного оборудования", 16, 1.0f, 1.1f, "Сейсмометр"),
    Civilian("Климатические исследования Марса", 13, 1.3f, 1.5f, "УФ-спектрометр"),
    Civilian("Долгоживущий атмосферный зонд", 11, 1.2f, 1.4f, "УФ-спектрометр"),
    Civilian("Гравитационные исследования Юпитера", 18, 1.0f, 1.1f, "Магнитометр"),
    Civilian("Исследование колец Сатурна", 19, 1.0f, 1.1f, "Спектрометр"),
    Civilian("Метеостанция на Марсе", 20, 1.2f, 1.4f, "Сейсмометр"),
}};
// clang-format on

// The single templates created before the module templates.
constexpr size_t kTemplatesBeforeModules = 44;

// Device entities exist only at run time, so the constant module table stores this tag and
// AddModuleContracts swaps it for the entity it was passed.
enum class TModuleDevice : uint8_t { None, Science, Habitat };

// A template's name is the prefix with the base's suffix appended directly, which is why each
// prefix ends in a space.
struct TModuleRow {
  const char* prefix;
  const char* desc;
  TModuleDevice device;
  int32_t money, science;  // before the base's multiplier
  float maxDV;
  bool storage;  // the storage module adds supply capacity to its base
};

constexpr float kModuleMinDV = 0.95f;
constexpr int32_t kStorageExtraMonths = 12;

// clang-format off
constexpr std::array<TModuleRow, 5> kModules{{
    {"Добавить силовой модуль к ", "Выведите энергомодуль с солнечными батареями и состыкуйте его со станцией", TModuleDevice::None, 600, 10, 1.05f, false},
    {"Добавить научный модуль к ", "Доставьте на станцию модуль с научной аппаратурой для исследований", TModuleDevice::Science, 900, 25, 1.1f, false},
    {"Добавить жилой модуль к ", "Расширьте жилое пространство станции новым обитаемым отсеком", TModuleDevice::Habitat, 800, 15, 1.1f, false},
    {"Добавить гидропонный модуль к ", "Установите на станции оранжерею для экспериментов по выращиванию растений", TModuleDevice::None, 700, 20, 1.05f, false},
    {"Добавить складской модуль к ", "Выведите модуль со складами припасов — он увеличит запас автономности станции", TModuleDevice::None, 600, 0, 1.05f, true},
}};
// clang-format on

struct TModuleBase {
  int32_t mission;
  // Two bases, 22 and 27, share a suffix, so their module templates have the same names and differ
  // in mission and in the scaled amounts; a search by name alone cannot tell them apart.
  const char* suffix;
  double mult;  // on both money and science
};

// clang-format off
constexpr std::array<TModuleBase, 5> kModuleBases{{
    {22, "станции", 1.0},
    {23, "аэростата", 1.5},
    {27, "станции", 1.5},
    {28, "базы", 1.5},
    {38, "модуля", 2.0},
}};
// clang-format on

constexpr const char* kModuleScienceDevice = "Спектрометр";
constexpr const char* kModuleHabitatDevice = "Регенеративная СЖО";

// Round to the nearest integer, halves to even (the default floating-point rounding mode).
int32_t RoundHalfEven(double v) {
  // A fraction of exactly one half goes to the even neighbour: 15 * 1.5 = 22.5 becomes 22, while
  // 25 * 1.5 = 37.5 becomes 38. std::round would give 23 for the first, and changing the thread's
  // rounding mode would change the results too.
  return int32_t(std::nearbyint(v));
}

TECSEntity Device(TECSWorld& world, const char* name) {
  return FindByName<TDevice>(world, &TDevice::name, name);
}

// The mission is resolved before the switch because each type needs it. The switch names all three
// types and has no default, so a new type needs its own case or its rows would create nothing.
void AddContractRow(TECSWorld& world, const TContractRow& r) {
  TECSEntity mission = ProgrammeMission(world, r.mission);
  switch (r.type) {
    case TContractType::Military:
      // The builders take the upper bound before the lower one, for DV and for mass, the reverse
      // of the row. The types are the same, so a swapped pair would compile and give an inverted
      // range.
      AddMilitaryContractTemplate(world, mission, r.name, r.desc, r.maxDV, r.minDV, r.rewardMult,
                                  r.maxMass, r.minMass);
      break;
    case TContractType::Civilian: {
      std::vector<TECSEntity> devices;
      if (r.device != nullptr) devices.push_back(Device(world, r.device));
      // The payload class goes as a pointer, with null for none. It points into the row, which
      // outlives the call, and the builder stores the value behind it, not the pointer.
      AddCivilianContractTemplate(world, mission, r.name, r.desc, r.maxDV, r.minDV, devices,
                                  r.hasPayloadClass ? &r.payloadClass : nullptr);
      break;
    }
    case TContractType::Base:
      AddBaseContractTemplate(world, mission, r.name, r.desc, r.maxDV, r.minDV, r.money, r.science);
      break;
  }
}

// Packs the list into the component's fixed array, keeping its order. The copy goes by the list's
// length, so callers must not pass more devices than the array has places; the tables here give
// one at most.
TCivilianContract DeviceList(std::span<const TECSEntity> devices) {
  TCivilianContract c;
  std::copy(devices.begin(), devices.end(), c.devices.begin());
  c.deviceCount = int32_t(devices.size());
  return c;
}

}  // namespace

// The returned handle is a world pointer and an id, so the more specific builders can go on adding
// components to the same entity through their copy.
TECSEntity AddContractTemplate(TECSWorld& world, TECSEntity mission, const std::string& name,
                               const std::string& desc, float MaxDV, float MinDV) {
  TECSEntity e = world.NewEntity();
  e.Add(TContractTemplate{mission, MinDV, MaxDV, name, desc});
  return e;
}

TECSEntity AddMilitaryContractTemplate(TECSWorld& world, TECSEntity mission,
                                       const std::string& name, const std::string& desc,
                                       float MaxDV, float MinDV, float RewardMult, int32_t MaxMass,
                                       int32_t MinMass) {
  TECSEntity e = AddContractTemplate(world, mission, name, desc, MaxDV, MinDV);
  e.Add(TMilitaryContract{MinMass, MaxMass, RewardMult});
  return e;
}

TECSEntity AddCivilianContractTemplate(TECSWorld& world, TECSEntity mission,
                                       const std::string& name, const std::string& desc,
                                       float MaxDV, float MinDV,
                                       std::span<const TECSEntity> devices,
                                       const TSCClass* scClass) {
  TECSEntity e = AddContractTemplate(world, mission, name, desc, MaxDV, MinDV);
  // With no devices the component is left out instead of being added with a count of 0, so its
  // presence means that something is required.
  if (!devices.empty()) e.Add(DeviceList(devices));
  if (scClass != nullptr) e.Add(TContractPayloadClass{*scClass});
  return e;
}

TECSEntity AddBaseContractTemplate(TECSWorld& world, TECSEntity mission, const std::string& name,
                                   const std::string& desc, float MaxDV, float MinDV, int32_t money,
                                   int32_t science) {
  TECSEntity e = AddContractTemplate(world, mission, name, desc, MaxDV, MinDV);
  // Science goes before money here, the reverse of the parameters; both are int32_t, so the
  // compiler would not notice a swap.
  e.Add(TBaseContract{science, money});
  return e;
}

// Builds on the founding template, so a module template has TBaseContract too. Code that looks for
// founding contracts has to check for the absence of TModuleContract, not just for TBaseContract.
TECSEntity AddModuleContractTemplate(TECSWorld& world, TECSEntity mission, const std::string& name,
                                     const std::string& desc, float MaxDV, float MinDV,
                                     std::span<const TECSEntity> devices, int32_t money,
                                     int32_t science) {
  TECSEntity e = AddBaseContractTemplate(world, mission, name, desc, MaxDV, MinDV, money, science);
  e.Add(TModuleContract{});
  if (!devices.empty()) e.Add(DeviceList(devices));
  return e;
}

void AddModuleContracts(TECSWorld& world, TECSEntity baseMission, TECSEntity scienceDevice,
                        TECSEntity habitatDevice, double moneyMult, double scienceMult,
                        const std::string& suffix) {
  for (const TModuleRow& m : kModules) {
    std::vector<TECSEntity> devices;
    if (m.device == TModuleDevice::Science) devices.push_back(scienceDevice);
    if (m.device == TModuleDevice::Habitat) devices.push_back(habitatDevice);
    TECSEntity e = AddModuleContractTemplate(
        world, baseMission, m.prefix + suffix, m.desc, m.maxDV, kModuleMinDV, devices,
        RoundHalfEven(m.money * moneyMult), RoundHalfEven(m.science * scienceMult));
    if (m.storage) e.Add(TSupplyStorage{kStorageExtraMonths});
  }
}

// The two loops over kContracts cover indices 0 to 43 and 44 to 62, so each row is used once, and
// 44 + 5 * 5 + 19 gives the 88 templates. A row added or removed before the module templates means
// changing kTemplatesBeforeModules as well, or the boundary moves to another row.
void AddContractTemplates(TECSWorld& world) {
  for (size_t i = 0; i < kTemplatesBeforeModules; ++i) AddContractRow(world, kContracts[i]);
  const TECSEntity science = Device(world, kModuleScienceDevice);
  const TECSEntity habitat = Device(world, kModuleHabitatDevice);
  for (const TModuleBase& b : kModuleBases)
    AddModuleContracts(world, ProgrammeMission(world, b.mission), science, habitat, b.mult, b.mult,
                       b.suffix);
  for (size_t i = kTemplatesBeforeModules; i < kContracts.size(); ++i)
    AddContractRow(world, kContracts[i]);
}
