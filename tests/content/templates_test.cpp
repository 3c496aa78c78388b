// The templates of a new game: problem templates, the repair and resupply templates, and the
// military, civilian, base and station-module contract templates.
#include "content/templates.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/new_game_fixture.h"
#include "content/content_lookup.h"
#include "model/components.h"

namespace {

// Checks the template entities that MakeNewGame puts into a world against values written out in
// the tests. GoogleTest builds the fixture anew for each test, so no test sees another's world.
// The helpers reach contracts by storage position or by name and follow entity references to
// mission numbers and device names. Many checks index by position, so inserting or reordering
// templates during creation shifts them even when the templates' own contents stay the same.
class CampaignTemplates : public ::testing::Test {
 protected:
  std::unique_ptr<TECSWorld> World = MakeNewGame();
  TECSWorld& W() { return *World; }

  // Copies the handles out of the storage so that tests can index them. The list keeps the
  // storage's order, which the tests below treat as creation order.
  std::vector<TECSEntity> Contracts() {
    std::vector<TECSEntity> list;
    for (TECSEntity e : W().Storage<TContractTemplate>().Entities()) list.push_back(e);
    return list;
  }
  TECSEntity Contract(const std::string& name) {
    return FindByName<TContractTemplate>(W(), &TContractTemplate::name, name);
  }
  // The contract holds its mission as an entity reference and the number sits in that entity's
  // TMissionId, hence the two lookups.
  static int32_t MissionNumber(TECSEntity contract) {
    return contract.Get<TContractTemplate>().mission.Get<TMissionId>().v;
  }
  // Reads the first deviceCount slots and follows each to its device's name. A contract without
  // TCivilianContract gives an empty list, just as a count of zero would, so tests that care about
  // the difference check Has separately.
  static std::vector<std::string> DeviceNames(TECSEntity contract) {
    std::vector<std::string> names;
    TCivilianContract c;
    if (contract.TryGet(c))
      for (int32_t i = 0; i < c.deviceCount; ++i)
        names.push_back(c.devices[size_t(i)].Get<TDevice>().name);
    return names;
  }
};

using enum TProblemDomain;
using enum TProblemDanger;
using enum TProblemEffect;

TEST_F(CampaignTemplates, ProblemTemplates) {
  std::vector<TProblemTemplate> all;
  for (TECSEntity e : W().Storage<TProblemTemplate>().Entities())
    all.push_back(e.Get<TProblemTemplate>());
  // Fatal on a mismatch, because the checks below index up to all[27].
  ASSERT_EQ(all.size(), 28u);
  EXPECT_EQ(all[0], (TProblemTemplate{"Вибрация на участке выведения",
                                      "Вибрации превышают расчётные значения, конструкция "
                                      "испытывает перегрузки.",
                                      pdRocket, pdMinor, TSCClasses{}, peRollPenalty, 0}));
  EXPECT_EQ(all[6], (TProblemTemplate{"Разрушение турбонасосного агрегата",
                                      "ТНА разрушился, топливо не подаётся в камеру сгорания.",
                                      pdRocket, pdCatastrophic, TSCClasses{}, peDeltaVLoss, 2000}));
  EXPECT_EQ(all[18], (TProblemTemplate{"Отказ системы ориентации",
                                       "Аппарат не может стабилизировать своё положение.",
                                       pdPayload, pdMajor, TSCClasses{}, peAttitude, 400}));
  EXPECT_EQ(all[19].magnitude, 40);
  EXPECT_EQ(all[19].effect, peEnergyLoss);
  EXPECT_EQ(all[27], (TProblemTemplate{"Тревога датчика давления в кабине",
                                       "Датчики фиксируют падение давления в кабине экипажа.",
                                       pdPayload, pdMajor, CrewClasses, peThermal, 0}));
  // Spelled out class by class instead of reusing CrewClasses: all[27] is compared with the
  // constant above and with this set in the loop, which together pin the constant's contents.
  const TSCClasses crew{TSCClass::scCapsule,     TSCClass::scMannedLander,
                        TSCClass::scOrbital,     TSCClass::scStationModule,
                        TSCClass::scAerostat,    TSCClass::scMarsHabitat,
                        TSCClass::scMoonStation, TSCClass::scLunarHabitat};
  int32_t rocket = 0, limited = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    // The comparison adds 1 or 0, so this counts the rocket templates.
    rocket += all[i].domain == pdRocket;
    if (!all[i].payloadClasses.Empty()) {
      ++limited;
      EXPECT_EQ(all[i].payloadClasses, crew);
      EXPECT_EQ(all[i].domain, pdPayload);
      // With 28 templates this admits positions 26 and 27 alone; together with limited == 2 below,
      // both must be restricted to crewed classes.
      EXPECT_GE(i, 26u);
    }
  }
  EXPECT_EQ(rocket, 15);
  EXPECT_EQ(limited, 2);
  EXPECT_EQ(all[26].name, "Сбой системы жизнеобеспечения");
}

// Adjacent ids show the creation order: the last problem template, then repair, then resupply,
// then the mission counter, with no entity created in between.
TEST_F(CampaignTemplates, RepairAndResupplyTemplatesPrecedeTheMissionCounter) {
  const TECSEntity repair = W().SingletonEntity<TRepairTemplate>();
  const TECSEntity resupply = W().SingletonEntity<TResupplyTemplate>();
  EXPECT_EQ(repair.Get<TMissionReward>(), (TMissionReward{300, 50, 12, 0}));
  EXPECT_EQ(resupply.Get<TMissionReward>(), (TMissionReward{0, 0, 1, 300}));
  EXPECT_EQ(repair.Id + 1, resupply.Id);
  EXPECT_EQ(resupply.Id + 1, W().SingletonEntity<TGlobalMissionId>().Id);
  const auto& problems = W().Storage<TProblemTemplate>();
  // Dense lists the owners' ids and DenseUsed is how many slots are filled, so this is the last
  // problem template's id. It needs a storage that is not empty.
  EXPECT_EQ(problems.Dense[size_t(problems.DenseUsed - 1)] + 1, repair.Id);
}

TEST_F(CampaignTemplates, ContractCountsByType) {
  EXPECT_EQ(W().Count<TContractTemplate>(), 88);
  EXPECT_EQ(W().Count<TMilitaryContract>(), 8);
  EXPECT_EQ(W().Count<TModuleContract>(), 25);
  // Module contracts carry a TBaseContract as well: 13 contracts for bases themselves plus 5 bases
  // times 5 modules.
  EXPECT_EQ(W().Count<TBaseContract>(), 13 + 25);
  // One storage module for each of the five bases.
  EXPECT_EQ(W().Count<TSupplyStorage>(), 5);
  EXPECT_EQ(W().Count<TContractPayloadClass>(), 1);
}

TEST_F(CampaignTemplates, SingleContractTemplates) {
  const auto list = Contracts();
  ASSERT_EQ(list.size(), 88u);
  // One expected contract, found by position. An empty device list matches a contract with no
  // devices, whether or not it has the civilian component.
  struct TCase {
    size_t index;  // in creation order
    const char* name;
    int32_t mission;
    float minDV, maxDV;
    std::vector<std::string> devices;
  };
  // clang-format off
  const TCase cases[] = {
      {0, "Протестировать баллистическую ракету средней дальности", 2, 1.0f, 1.2f, {}},
      {1, "Аэросъемка верхних слоев атмосферы для синоптиков", 2, 1.0f, 1.3f, {"Камера"}},
      {3, "Коммуникационный спутник на средней орбите", 3, 1.1f, 1.25f, {}},
      {4, "Съемка поверхности из космоса", 6, 0.95f, 1.1f, {"Камера"}},
      {25, "Навигационный спутник", 3, 1.3f, 1.5f, {"Резервный компьютер"}},
      {28, "Испытание орбитального буксира", 3, 0.5f, 0.6f, {}},
      {29, "Орбитальные испытания посадочного модуля", 3, 1.0f, 1.1f, {"Резервный посадочный двигатель"}},
      {43, "Космический телескоп «Ирвал»", 31, 1.3f, 1.5f, {}},
      {69, "Аэростат «Венера-2»", 23, 1.0f, 1.15f, {}},
      {75, "Лунная база-2", 28, 1.0f, 1.15f, {}},
      {87, "Метеостанция на Марсе", 20, 1.2f, 1.4f, {"Сейсмометр"}},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TContractTemplate t = list[c.index].Get<TContractTemplate>();
    EXPECT_EQ(t.name, c.name);
    EXPECT_EQ(MissionNumber(list[c.index]), c.mission);
    // Exact float equality works here because the expected values are float literals, not results
    // of arithmetic.
    EXPECT_EQ(t.MinDV, c.minDV);
    EXPECT_EQ(t.MaxDV, c.maxDV);
    EXPECT_EQ(DeviceNames(list[c.index]), c.devices);
  }
  // Templates without devices carry no civilian component at all.
  EXPECT_FALSE(list[2].Has<TCivilianContract>());
  EXPECT_FALSE(list[0].Has<TCivilianContract>());

  EXPECT_EQ(list[0].Get<TMilitaryContract>(), (TMilitaryContract{500, 1500, 1.0f}));
  EXPECT_EQ(Contract("Лунный разведывательный аппарат").Get<TMilitaryContract>(),
            (TMilitaryContract{600, 1200, 1.0f}));
  // The one contract counted under TContractPayloadClass in ContractCountsByType.
  EXPECT_EQ(list[29].Get<TContractPayloadClass>().scClass, TSCClass::scLander);
  EXPECT_EQ(list[38].Get<TBaseContract>(), (TBaseContract{50, 1200}));
  EXPECT_EQ(list[38].Get<TContractTemplate>().name, "Станция «Салют»");
  EXPECT_EQ(Contract("Гелиевый завод — Сатурн-2").Get<TBaseContract>(), (TBaseContract{150, 4500}));
  // A contract for a base itself has the base component without the module marker.
  EXPECT_FALSE(list[38].Has<TModuleContract>());

  EXPECT_EQ(list[28].Get<TContractTemplate>().desc,
            "Заказчик доведет аппарат до рабочей орбиты своим буксиром — вам нужно лишь вывести "
            "его на промежуточную траекторию");
  EXPECT_EQ(list[43].Get<TContractTemplate>().desc,
            "Выведите инфракрасную обсерваторию в дальний космос — для этого потребуется ракета с "
            "большим запасом характеристической скорости");
  EXPECT_EQ(list[0].Get<TContractTemplate>().desc, "");
}

// The 25 module contracts fill positions 44 to 68, five in a row for each base. Base row 2 and
// module 3, for example, give 44 + 2 * 5 + 3 = 57, the hydroponics module of mission 27.
TEST_F(CampaignTemplates, ModuleTemplatesOfTheFiveBases) {
  const auto list = Contracts();
  ASSERT_EQ(list.size(), 88u);
  // What differs between bases. The income rows match the first one scaled by 1.5 for missions 23,
  // 27 and 28 and by 2 for mission 38, with halves going to the even number: science 25 becomes 38
  // (from 37.5), but 15 becomes 22 (from 22.5).
  struct TBase {
    int32_t mission;
    const char* suffix;
    // money and science of the power, science, habitat, hydroponics and storage modules
    std::array<std::pair<int32_t, int32_t>, 5> income;
  };
  // clang-format off
  const TBase bases[] = {
      {22, "станции", {{{600, 10}, {900, 25}, {800, 15}, {700, 20}, {600, 0}}}},
      {23, "аэростата", {{{900, 15}, {1350, 38}, {1200, 22}, {1050, 30}, {900, 0}}}},
      {27, "станции", {{{900, 15}, {1350, 38}, {1200, 22}, {1050, 30}, {900, 0}}}},
      {28, "базы", {{{900, 15}, {1350, 38}, {1200, 22}, {1050, 30}, {900, 0}}}},
      {38, "модуля", {{{1200, 20}, {1800, 50}, {1600, 30}, {1400, 40}, {1200, 0}}}},
  };
  // clang-format on
  const char* prefixes[] = {"Добавить силовой модуль к ", "Добавить научный модуль к ",
                            "Добавить жилой модуль к ", "Добавить гидропонный модуль к ",
                            "Добавить складской модуль к "};
  // Indexed by module position m, like prefixes and maxDV, so the three arrays must keep the same
  // order as the income pairs.
  const std::vector<std::string> devices[] = {{}, {"Спектрометр"}, {"Регенеративная СЖО"}, {}, {}};
  const float maxDV[] = {1.05f, 1.1f, 1.1f, 1.05f, 1.05f};
  // Runs on across both loops without a reset, so a base or module missing from the tables would
  // misalign the checks after it.
  size_t index = 44;
  for (const TBase& b : bases) {
    for (size_t m = 0; m < 5; ++m, ++index) {
      const TECSEntity e = list[index];
      const TContractTemplate t = e.Get<TContractTemplate>();
      SCOPED_TRACE(t.name);
      EXPECT_EQ(t.name, std::string(prefixes[m]) + b.suffix);
      // Tells apart contracts with equal names: missions 22 and 27 both use the suffix "станции",
      // so a search by name could not separate them.
      EXPECT_EQ(MissionNumber(e), b.mission);
      EXPECT_EQ(t.MinDV, 0.95f);
      EXPECT_EQ(t.MaxDV, maxDV[m]);
      EXPECT_TRUE(e.Has<TModuleContract>());
      // The pair is swapped on purpose: income lists money first, TBaseContract takes science
      // first. The pair {600, 10} becomes {10, 600}.
      EXPECT_EQ(e.Get<TBaseContract>(), (TBaseContract{b.income[m].second, b.income[m].first}));
      EXPECT_EQ(DeviceNames(e), devices[m]);
      EXPECT_EQ(e.Has<TSupplyStorage>(), m == 4);
      // Guarded because the other four modules have no TSupplyStorage to read.
      if (m == 4) {
        EXPECT_EQ(e.Get<TSupplyStorage>().extra, 12);
      }
    }
  }
  EXPECT_EQ(list[44].Get<TContractTemplate>().desc,
            "Выведите энергомодуль с солнечными батареями и состыкуйте его со станцией");
  EXPECT_EQ(list[48].Get<TContractTemplate>().desc,
            "Выведите модуль со складами припасов — он увеличит запас автономности станции");
}

}  // namespace
