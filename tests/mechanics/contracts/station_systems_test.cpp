// Stations month by month: breakdowns, repair offers and losses, supply and resupply offers.
#include <algorithm>

#include <gtest/gtest.h>

#include "common/contract_test_world.h"
#include "mechanics/contracts/contract_offers.h"
#include "mechanics/contracts/station_missions.h"
#include "mechanics/contracts/station_systems.h"
#include "mechanics/economy/economy_income.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/random_source.h"

namespace {

// Drives the monthly station systems directly on a contract world, without playing whole turns. A
// test finishes programme missions, builds stations and modules from contract templates, writes
// the failure or supply state it wants, and runs TStationFailures or TStationSupply. The outcome
// is read from the missions aimed at the station, from its own components and from the pending
// notifications. Reading notifications also empties them, so a test that compares the exact list
// drains it first.
constexpr char Salyut[] = "Станция «Салют»";
constexpr char StorageModule[] = "Добавить складской модуль к станции";

// Matches a whole message, not a part of one. It serves the tests where other messages may be
// pending beside the expected one.
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

// Capacity is counted in months and grows with distance: 12 for the station near Earth, 36 for
// those at Venus and Jupiter. A storage module adds to the station it was built for.
TEST_F(TContractWorldTest, SupplyCapacityByRangeAndFlownStorageModules) {
  Finish(21);
  Finish(23);
  Finish(25);
  EXPECT_EQ(SupplyCapacity(Install(Template(Salyut))), 12);
  EXPECT_EQ(SupplyCapacity(Install(Template("Аэростат «Венера-2»"))), 36);
  EXPECT_EQ(SupplyCapacity(Install(Template("Гелиевый завод — Юпитер-2"))), 36);

  Finish(22);
  const TECSEntity station = Programme(22);
  const TECSEntity offered = CreateContractOffer(Template(StorageModule, 22), 50);
  EXPECT_EQ(SupplyCapacity(station), 12) << "a module still on offer stores nothing";
  // EndMission returns true for a successful end. From here the module counts, and the capacity
  // becomes 12 + 12 = 24.
  EXPECT_TRUE(EndMission(offered));
  EXPECT_EQ(SupplyCapacity(station), 24);
}

// Each science completion halves both parts of the reward, up to three times. Support goes 300,
// 150, 75, 38 (from 37.5) and monthly science 50, 25, 12 (from 12.5), 6 (from 6.25). The fourth
// completion gives the same as the third.
TEST_F(TContractWorldTest, RepairOfferTermsAndHalvingReward) {
  Finish(27);  // the lunar station: orbit ΔV of the Moon is 13000 m/s
  const TECSEntity station = Programme(27);
  // The two numbers are the month of the failure and the deadline, 18 months apart. The repair
  // mission must take over the 38 as its own deadline.
  station.Add(TBaseFailed{20, 38});
  struct TCase {
    int32_t scienceCompletions;
    int32_t support;
    int32_t monthScience;
  };
  // Only the completions that paid research points halve the repair reward.
  const TCase cases[] = {{0, 300, 50}, {1, 150, 25}, {2, 75, 12}, {3, 38, 6}, {4, 38, 6}};
  for (const TCase& c : cases) {
    RepairTemplate().Put(TContractCompletions{c.scienceCompletions, 0});
    // Read before the offer is made, because the new mission must get the very next number.
    const int32_t counter = MissionCounter();
    TakeNotifications();
    const TECSEntity repair = CreateRepairMission(station, RepairTemplate());
    EXPECT_EQ(repair.Get<TMissionReward>(), (TMissionReward{c.support, c.monthScience, 12, 0}))
        << c.scienceCompletions << " completions";

    const TMission m = repair.Get<TMission>();
    EXPECT_EQ(m.name, "Ремонт: Лунная орбитальная станция «Артемида»");
    EXPECT_EQ(m.desc,
              "Отправьте пилотируемую экспедицию для ремонта и восстановления "
              "работоспособности");
    EXPECT_EQ(m.body, Body("Луна"));
    EXPECT_EQ(m.crew, 1);
    EXPECT_EQ(m.kind, TMissionKind::mkOrbit);
    EXPECT_EQ(m.payload.Get<TPartData>(), TPartData{});
    EXPECT_EQ(m.payload.Get<TPartReliability>().v, 100);
    EXPECT_EQ(repair.Get<TPayloadRequirement>(), (TPayloadRequirement{TSCClass::scCapsule, {}, 0}));
    EXPECT_EQ(repair.Get<TRepairMission>().target, station);
    EXPECT_EQ(repair.Get<TContractSource>().template_, RepairTemplate());
    EXPECT_EQ(repair.Get<TDeadline>().v, 38);
    EXPECT_EQ(repair.Get<TMissionId>().v, counter + 1);
    // A new repair is just an offer. It gets a status when the flight is taken up, and that
    // difference decides whether it can hold off the loss.
    EXPECT_FALSE(repair.Has<TMissionStatus>());
    const std::vector<TECSEntity> stages = StagesOf(repair);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].Get<TMissionStage>(),
              (TMissionStage{"Стыковка и ремонт", 2, 100, TMissionStageKind::mskRendezvous,
                             Body("Луна")}));
    EXPECT_EQ(stages[0].Get<TNeededDeltaV>().dv, 13000);
    EXPECT_EQ(TakeNotifications(),
              std::vector<std::string>{
                  "Авария на Лунная орбитальная станция «Артемида»: требуется ремонт"});
  }
}

// Counts breakdowns over 5000 independent months with a fixed seed, so the result is repeatable.
// At 2 in 100 the mean is 5000 x 0.02 = 100.
TEST_F(TContractWorldTest, HealthyInstallationsBreakDownTwoMonthsInAHundred) {
  SeedRandom(8);
  Finish(21);
  const TECSEntity station = Install(Template(Salyut));
  Programme(21).Remove<TPrimaryFinished>();  // the one installation that may break
  Date() = 100;
  int failures = 0;
  const int months = 5000;
  for (int i = 0; i < months; ++i) {
    RunSystem<TStationFailures>(W());
    if (!station.Has<TBaseFailed>()) continue;
    ++failures;
    // Failing in month 100 sets the deadline to 100 + 18 = 118.
    EXPECT_EQ(station.Get<TBaseFailed>(), (TBaseFailed{100, 118}));
    const std::vector<TECSEntity> repairs = MissionsAimedAt<TRepairMission>(W(), station);
    ASSERT_EQ(repairs.size(), 1u);
    // The station is made healthy again and its repair removed, so that the next month starts from
    // the same state. A station left broken could not break down anew, and the count would stop at
    // one.
    DestroyMission(repairs[0]);
    station.Remove<TBaseFailed>();
  }
  // 100 expected; the standard deviation is about 10.
  EXPECT_GT(failures, 60);
  // Both limits lie four standard deviations from the mean, which leaves room for chance but
  // catches a rate of 1 or 3 in 100.
  EXPECT_LT(failures, 140);
}

// Losing a station takes along everything that hangs on it: the flown module, the module still on
// offer, and the repairs aimed at either of them.
TEST_F(TContractWorldTest, StationPastItsDeadlineIsLostWithItsModules) {
  Finish(22);
  const TECSEntity station = Programme(22);
  const TECSEntity module = Install(Template(StorageModule, 22));
  const TECSEntity offeredModule =
      CreateContractOffer(Template("Добавить научный модуль к станции", 22), 50);
  station.Add(TBaseFailed{0, 18});
  const TECSEntity repair = CreateRepairMission(station, RepairTemplate());
  // The module itself has not failed. Its repair is there to show that missions aimed at a module
  // go too when the parent station is lost.
  const TECSEntity moduleRepair = CreateRepairMission(module, RepairTemplate());

  Date() = 17;
  RunSystem<TStationFailures>(W());
  EXPECT_TRUE(station.Has<TMission>()) << "the deadline has not come yet";
  TakeNotifications();

  // Reaching the deadline is enough: month 17 spares the station and month 18 loses it.
  Date() = 18;
  RunSystem<TStationFailures>(W());
  for (TECSEntity gone : {station, module, offeredModule, repair, moduleRepair})
    EXPECT_FALSE(gone.Has<TMission>());
  EXPECT_TRUE(Contains(TakeNotifications(),
                       "Модульная космическая станция потеряна: ремонт не выполнен вовремя"));
}

// The loss runs from a station down to its modules and not back up.
TEST_F(TContractWorldTest, LostModuleLeavesItsStationStanding) {
  Finish(22);
  const TECSEntity station = Programme(22);
  const TECSEntity module = Install(Template(StorageModule, 22));
  // Taken while the module still exists, since it is looked up by number after it is gone.
  const int32_t moduleId = module.Get<TMissionId>().v;
  module.Add(TBaseFailed{0, 18});
  Date() = 30;
  // The healthy station also faces its monthly chance of breaking down here, so the seed keeps
  // this run repeatable.
  SeedRandom(1);
  RunSystem<TStationFailures>(W());
  EXPECT_FALSE(MissionExists(W(), moduleId));
  EXPECT_TRUE(station.Has<TPrimaryFinished>());
  EXPECT_TRUE(Contains(TakeNotifications(),
                       "Добавить складской модуль к станции потеряна: ремонт не выполнен вовремя"));
}

// A repair in flight protects the station even after the deadline, here in month 25 against a
// deadline of 18. An offer nobody has taken up gives no such delay.
TEST_F(TContractWorldTest, AcceptedRepairFlightHoldsOffTheLoss) {
  Finish(21);
  const TECSEntity station = Install(Template(Salyut));
  station.Add(TBaseFailed{0, 18});
  const TECSEntity repair = CreateRepairMission(station, RepairTemplate());
  repair.Add(TMissionStatus::Flight);

  Date() = 25;
  RunSystem<TStationFailures>(W());
  EXPECT_TRUE(station.Has<TPrimaryFinished>());
  EXPECT_EQ(MissionsAimedAt<TRepairMission>(W(), station).size(), 1u);

  // The flight fails: nothing holds the station any more.
  EXPECT_FALSE(EndMission(repair, TMissionStatus::Failed));
  // Same date as the run above. The ended flight is the one thing that changed, so it alone
  // explains the loss.
  RunSystem<TStationFailures>(W());
  EXPECT_FALSE(station.Has<TMission>());
}

// A broken station with no repair aimed at it gets a new offer from the monthly run.
TEST_F(TContractWorldTest, WithdrawnRepairOfferIsRenewedWhileTimeRemains) {
  Finish(21);
  const TECSEntity station = Install(Template(Salyut));
  station.Add(TBaseFailed{0, 18});
  Date() = 10;
  RunSystem<TStationFailures>(W());
  std::vector<TECSEntity> repairs = MissionsAimedAt<TRepairMission>(W(), station);
  ASSERT_EQ(repairs.size(), 1u);
  // The renewed offer keeps the deadline of the failure, 18. Counting afresh from month 10 would
  // give 28 and let the player gain time by withdrawing offers.
  EXPECT_EQ(repairs[0].Get<TDeadline>().v, 18);
  RunSystem<TStationFailures>(W());
  EXPECT_EQ(MissionsAimedAt<TRepairMission>(W(), station).size(), 1u) << "one offer at a time";

  // Without a repair template nothing happens at all.
  DestroyMission(repairs[0]);
  RepairTemplate().RemoveAll();
  // Well past the deadline of 18, so the station would be lost if the system were still working.
  Date() = 30;
  RunSystem<TStationFailures>(W());
  EXPECT_TRUE(station.Has<TPrimaryFinished>());
  EXPECT_TRUE(MissionsAimedAt<TRepairMission>(W(), station).empty());
}

// Each run uses one month of supply. Five runs take 12 down to 7 with no call for help, and the
// sixth reaches 6, where the resupply offer appears.
TEST_F(TContractWorldTest, CrewedBaseRunsLowCallsForSupplyOnceAndStarves) {
  Finish(21);
  const TECSEntity base = Install(Template(Salyut));  // 12 months of supply
  Programme(21).Remove<TPrimaryFinished>();           // its income would count too
  TakeNotifications();
  const int32_t counter = MissionCounter();
  for (int month = 1; month <= 5; ++month) RunSystem<TStationSupply>(W());
  EXPECT_EQ(base.Get<TResupply>().supply, 7);
  EXPECT_TRUE(MissionsAimedAt<TResupplyMission>(W(), base).empty());

  RunSystem<TStationSupply>(W());
  EXPECT_EQ(base.Get<TResupply>().supply, 6);
  std::vector<TECSEntity> offers = MissionsAimedAt<TResupplyMission>(W(), base);
  ASSERT_EQ(offers.size(), 1u);
  const TECSEntity mission = offers[0];
  EXPECT_EQ(TakeNotifications(),
            std::vector<std::string>{"Припасы Станция «Салют» заканчиваются: требуется снабжение"});
  const TMission m = mission.Get<TMission>();
  EXPECT_EQ(m.name, "Снабжение: Станция «Салют»");
  EXPECT_EQ(m.desc, "Доставьте припасы на станцию — экипаж должен продолжать работу");
  EXPECT_EQ(m.body, Body("Земля"));
  EXPECT_EQ(m.crew, 1);
  EXPECT_EQ(m.kind, TMissionKind::mkOrbit);
  TPayloadRequirement needs{TSCClass::scCapsule, {}, 1};
  needs.devices[0] = Device("Грузовой отсек");
  EXPECT_EQ(mission.Get<TPayloadRequirement>(), needs);
  // The reward is the template's own, unlike a repair's, which is computed from the completions.
  EXPECT_EQ(mission.Get<TMissionReward>(), ResupplyTemplate().Get<TMissionReward>());
  EXPECT_EQ(mission.Get<TContractSource>().template_, ResupplyTemplate());
  EXPECT_EQ(mission.Get<TMissionId>().v, counter + 1);
  EXPECT_FALSE(mission.Has<TDeadline>());
  const std::vector<TECSEntity> stages = StagesOf(mission);
  ASSERT_EQ(stages.size(), 1u);
  EXPECT_EQ(stages[0].Get<TMissionStage>().name, "Стыковка и снабжение");
  EXPECT_EQ(stages[0].Get<TMissionStage>().kind, TMissionStageKind::mskRendezvous);
  EXPECT_EQ(stages[0].Get<TNeededDeltaV>().dv, 9000);

  // One offer at a time; supply runs out and stays at zero, and the base stops paying.
  EXPECT_EQ(MissionScienceIncome(W()), 50);
  // Six of these ten months empty the base. The other four check that supply does not go below
  // zero and that no second offer is made.
  for (int month = 0; month < 10; ++month) RunSystem<TStationSupply>(W());
  EXPECT_EQ(base.Get<TResupply>().supply, 0);
  EXPECT_EQ(MissionsAimedAt<TResupplyMission>(W(), base).size(), 1u);
  EXPECT_EQ(MissionScienceIncome(W()), 0);

  // Without a resupply template supply is not used up.
  ResupplyTemplate().RemoveAll();
  // Supply stands at zero by now, where a further decrease would not show, so it is set to 5
  // first.
  base.Put(TResupply{5});
  RunSystem<TStationSupply>(W());
  EXPECT_EQ(base.Get<TResupply>().supply, 5);
}
