// What finished contracts leave behind: completion counts, installations, repairs and supply.
#include <gtest/gtest.h>

#include "common/contract_test_world.h"
#include "mechanics/contracts/contract_offers.h"
#include "mechanics/contracts/station_missions.h"
#include "mechanics/effects/effect_apply.h"

namespace {

constexpr char LowOrbitComms[] = "Коммуникационный спутник на низкой орбите";
constexpr char Salyut[] = "Станция «Салют»";

// Adds one for each effect entity whose owner is the given mission; the comparison yields a bool,
// which counts as 0 or 1. The tests use it to show that EndMission clears a mission's effects away
// with it.
int32_t EffectsOf(TECSWorld& world, TECSEntity mission) {
  int32_t n = 0;
  for (TECSEntity e : world.Storage<TMissionEffectOwner>().Entities())
    n += e.Get<TMissionEffectOwner>().mission == mission;
  return n;
}

}  // namespace

// The template starts with the record {2, 5}, so the test sees counts being added to a record and
// not overwriting it: a science reward must give {3, 5}, a support reward {2, 6}. Mind the order
// of the numbers: a reward lists support first and monthly science second, while the completion
// record lists science first.
TEST_F(TContractWorldTest, CompletionIsCountedByWhatTheRewardPaid) {
  Finish(3);
  struct TCase {
    TMissionReward reward;
    TContractCompletions counted;
  };
  const TCase cases[] = {
      {{0, 40, 2, 100}, {1, 0}},
      {{80, 0, 2, 100}, {0, 1}},
      {{0, 0, 2, 100}, {0, 0}},  // money only: counted as a completion of neither kind
  };
  for (const TCase& c : cases) {
    const TECSEntity t = Template(LowOrbitComms);
    t.Put(TContractCompletions{2, 5});
    const TECSEntity contract = CreateContractOffer(t, 50);
    // Replaces the reward that was rolled when the offer was created, so the table row alone
    // decides what is counted.
    contract.Put(c.reward);
    // EndMission returns false when the mission entity is destroyed, and true when it stays in the
    // world as an installation, as in FlownBaseStaysAsAnInstallation.
    EXPECT_FALSE(EndMission(contract));
    EXPECT_FALSE(contract.Has<TMission>()) << "a flown contract is destroyed";
    EXPECT_EQ(t.Get<TContractCompletions>(),
              (TContractCompletions{2 + c.counted.science, 5 + c.counted.support}));
  }
  // The first completion gives the template its record even when it counts nothing.
  const TECSEntity fresh = Template("Коммуникационный спутник на средней орбите");
  const TECSEntity contract = CreateContractOffer(fresh, 50);
  contract.Put(TMissionReward{0, 0, 1, 50});
  EndMission(contract);
  EXPECT_EQ(fresh.Get<TContractCompletions>(), (TContractCompletions{0, 0}));
}

// Two endings that must not touch the template: one contract ends with the Failed status, the
// other ends without it but was reduced from an orbit to a flyby. Both entities are destroyed all
// the same.
TEST_F(TContractWorldTest, FailedOrReducedContractsGoUncounted) {
  Finish(21);
  const TECSEntity t = Template(Salyut);
  const TECSEntity failed = CreateContractOffer(t, 50);
  // Gives the failed contract an effect to leave behind, so that the count of 0 after EndMission
  // proves a cleanup.
  AddMissionEffect(failed, TProblemEffect::peThermal, 0, "Повреждение на борту.",
                   TECSEntity::Null());
  EXPECT_FALSE(EndMission(failed, TMissionStatus::Failed));
  EXPECT_FALSE(failed.Has<TMission>());
  EXPECT_EQ(EffectsOf(W(), failed), 0);

  const TECSEntity reduced = CreateContractOffer(t, 50);
  reduced.Add(TReducedMission{TMissionKind::mkOrbit, TMissionKind::mkFlyby, 1});
  EXPECT_FALSE(EndMission(reduced));
  EXPECT_FALSE(reduced.Has<TMission>());
  // The template has no record at all here, unlike a money-only completion, which leaves the
  // record {0, 0}.
  EXPECT_FALSE(t.Has<TContractCompletions>());
  EXPECT_EQ(W().Count<TPrimaryFinished>(), 1);  // only the programme mission
}

// The base is loaded by hand with the components of launch, flight and award, then ended. What
// matters only while a mission is under way must go, while the finish date, the income and the
// supply must remain on the same entity.
TEST_F(TContractWorldTest, FlownBaseStaysAsAnInstallation) {
  Finish(21);
  // Set before the mission ends, because the finish mark takes the current date: 40, not the
  // planned launch date 30.
  Date() = 40;
  const TECSEntity t = Template(Salyut);
  const TECSEntity base = CreateContractOffer(t, 50);
  base.Add(TPlannedLaunch{30});
  base.Add(TStageComplete{TStageResult::Success});
  base.Add(TCurrentStage{1});
  base.Add(TScript{});
  base.Add(TMissionAwardBonus{});
  base.Add(TLandingRewardHalf{});
  AddMissionEffect(base, TProblemEffect::peThermal, 0, "Повреждение на борту.", TECSEntity::Null());

  EXPECT_TRUE(EndMission(base));
  EXPECT_FALSE(base.Has<TMissionStatus>());
  EXPECT_FALSE(base.Has<TPlannedLaunch>());
  EXPECT_FALSE(base.Has<TStageComplete>());
  EXPECT_FALSE(base.Has<TCurrentStage>());
  EXPECT_FALSE(base.Has<TScript>());
  EXPECT_FALSE(base.Has<TDeadline>());
  EXPECT_FALSE(base.Has<TMissionAwardBonus>());
  EXPECT_FALSE(base.Has<TLandingRewardHalf>());
  EXPECT_FALSE(base.Has<TRemoveFinishedMission>());
  EXPECT_EQ(EffectsOf(W(), base), 0);
  EXPECT_EQ(base.Get<TPrimaryFinished>().when, 40);
  EXPECT_EQ(base.Get<TIncomeOnComplete>().science, 50);
  EXPECT_EQ(base.Get<TResupply>().supply, 12);  // crewed, in low orbit
  // A base pays money and a later income, but no science or support reward, so its completion
  // leaves the record at zero.
  EXPECT_EQ(t.Get<TContractCompletions>(), (TContractCompletions{0, 0}));
}

// Starting supply depends on crew first and on distance second: the uncrewed telescope gets no
// supply component whatever its range, and the crewed bases get 12 or 36 depending on how far away
// they are.
TEST_F(TContractWorldTest, CrewedBasesStartWithFullSupply) {
  struct TCase {
    const char* name;
    int32_t mission;
    bool crewed;
    int32_t supply;
  };
  const TCase cases[] = {
      {"Обсерватория «Рубин»", 31, false, 0},  // an uncrewed telescope needs no supply
      {"Станция «Артемида-2»", 27, true, 12},  // lunar range
      {"Аэростат «Венера-2»", 23, true, 36},   // inner planets
  };
  for (const TCase& c : cases) {
    // Each installation is modelled on a different programme mission, which has to be finished
    // before its template is used.
    Finish(c.mission);
    const TECSEntity base = Install(Template(c.name));
    EXPECT_EQ(base.Has<TResupply>(), c.crewed) << c.name;
    if (c.crewed) {
      EXPECT_EQ(base.Get<TResupply>().supply, c.supply) << c.name;
    }
  }
}

// A repair mission is a separate entity that acts on the station: ending it destroys the repair,
// takes the failure off the station and leaves the station finished as before.
TEST_F(TContractWorldTest, RepairFlightRestoresTheStation) {
  Finish(21);
  const TECSEntity station = Install(Template(Salyut));
  station.Add(TBaseFailed{10, 28});
  const TECSEntity repair = CreateRepairMission(station, RepairTemplate());
  // Discards the notices queued by the setup, so the comparison below sees what EndMission alone
  // announces.
  TakeNotifications();

  EXPECT_FALSE(EndMission(repair));
  EXPECT_FALSE(repair.Has<TMission>());
  EXPECT_FALSE(station.Has<TBaseFailed>());
  EXPECT_TRUE(station.Has<TPrimaryFinished>());
  EXPECT_EQ(TakeNotifications(), std::vector<std::string>{"Станция «Салют» снова работает"});
  // The repair paid support and research points, so both halve next time.
  EXPECT_EQ(RepairTemplate().Get<TContractCompletions>(), (TContractCompletions{1, 1}));
}

// Supply after the flight is the smaller of old supply plus six per bay and the capacity: 3 + 6 =
// 9, but 3 + 12 = 15 is cut to 12. The message names the amount carried, +12, not the 9 months
// that fitted. A flight with no bays still reports, with +0.
TEST_F(TContractWorldTest, ResupplyFillsTheBaseUpToItsCapacity) {
  Finish(21);
  const TECSEntity cargo = Device("Грузовой отсек");  // six months each
  struct TCase {
    int32_t supply;
    int32_t bays;
    int32_t after;
    const char* message;
  };
  const TCase cases[] = {
      {3, 1, 9, "Станция «Салют» пополнена припасами (+6 мес.)"},
      {3, 2, 12, "Станция «Салют» пополнена припасами (+12 мес.)"},  // capacity 12 holds
      {0, 0, 0, "Станция «Салют» пополнена припасами (+0 мес.)"},
  };
  const TECSEntity base = Install(Template(Salyut));
  for (const TCase& c : cases) {
    // The same base serves all the rows, so its supply is reset before each flight.
    base.Put(TResupply{c.supply});
    const TECSEntity mission = CreateResupplyMission(base, ResupplyTemplate());
    // The parentheses choose the vector constructor that takes a count and a value: so many copies
    // of the cargo bay, or an empty design for 0 bays.
    mission.Add(TSelectedPayload{PayloadDesign(std::vector<TECSEntity>(size_t(c.bays), cargo))});
    TakeNotifications();
    EXPECT_FALSE(EndMission(mission));
    EXPECT_EQ(base.Get<TResupply>().supply, c.after);
    EXPECT_EQ(TakeNotifications(), std::vector<std::string>{c.message});
  }
  // A base that keeps no supply is left alone.
  Finish(31);
  const TECSEntity telescope = Install(Template("Обсерватория «Рубин»"));
  const TECSEntity mission = CreateResupplyMission(telescope, ResupplyTemplate());
  mission.Add(TSelectedPayload{PayloadDesign({cargo})});
  TakeNotifications();
  EXPECT_FALSE(EndMission(mission));
  // The delivery must not create a supply component on a base that had none, and no message is
  // sent either.
  EXPECT_FALSE(telescope.Has<TResupply>());
  EXPECT_TRUE(TakeNotifications().empty());
}
