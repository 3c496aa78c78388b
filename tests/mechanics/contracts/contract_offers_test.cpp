// Contract offers: when templates are offered, how often, and what an offer holds.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "content/missions.h"
#include "common/contract_test_world.h"
#include "mechanics/contracts/contract_offers.h"
#include "mechanics/turn/game_settings.h"
#include "model/random_source.h"

namespace {

constexpr char BallisticTest[] = "Протестировать баллистическую ракету средней дальности";
constexpr char LowOrbitComms[] = "Коммуникационный спутник на низкой орбите";
constexpr char LunarComms[] = "Спутник связи на орбите Луны";
constexpr char VenusProbe[] = "Атмосферный зонд Венеры";
constexpr char JupiterGravity[] = "Гравитационные исследования Юпитера";

// Offers from the template until both reward kinds have come up once; returns {science, support}.
std::pair<TMissionReward, TMissionReward> BothRewardKinds(TECSEntity contractTemplate) {
  // The first reward is the science one, the second the support one. Both start zeroed, and Months
  // == 0 means that kind has not been found yet, which works for templates whose rewards run for
  // at least one month.
  std::pair<TMissionReward, TMissionReward> found;
  // The limit of 200 offers guards against a kind that never comes up; its reward then stays
  // zeroed and the caller's comparison fails. All the offers made here remain in the world.
  for (int i = 0; i < 200 && (found.first.Months == 0 || found.second.Months == 0); ++i) {
    const TMissionReward r = CreateContractOffer(contractTemplate, 50).Get<TMissionReward>();
    EXPECT_TRUE(r.MonthScience == 0 || r.support == 0) << "a contract pays science or support";
    // While the other kind is awaited, a later offer of this kind replaces the earlier one, so the
    // money belongs to the last one drawn.
    if (r.MonthScience > 0) found.first = r;
    if (r.support > 0) found.second = r;
  }
  return found;
}

}  // namespace

// The period is the frequency setting divided according to range: by 10 for low orbit and the
// Moon, by 5 for Venus, by 2.5 for Jupiter. So 500 gives 50, 100 and 200, and 100 gives Jupiter
// 40. At a frequency of 5, low orbit comes to 0.5, which ends as 0, and a period of 0 means no
// offers.
TEST_F(TContractWorldTest, OfferPeriodFollowsTheRangeOfTheModelMission) {
  struct TCase {
    const char* name;
    int32_t mission;
    int32_t frequency;
    int32_t period;
  };
  const TCase cases[] = {
      {BallisticTest, 2, 500, 5},  // suborbital: 5 whatever the frequency
      {BallisticTest, 2, 100, 5},    {LowOrbitComms, 3, 500, 50},    {LunarComms, 4, 500, 50},
      {VenusProbe, 8, 500, 100},     {JupiterGravity, 18, 500, 200}, {LowOrbitComms, 3, 100, 10},
      {JupiterGravity, 18, 100, 40}, {LowOrbitComms, 3, 250, 25},    {LowOrbitComms, 3, 5, 0},
  };
  for (const TCase& c : cases) {
    Finish(c.mission);
    // Set for each row, since the setting is global and would otherwise carry over from the row
    // before.
    GameSettings().ContractFrequency = c.frequency;
    EXPECT_EQ(ContractOfferPeriod(Template(c.name), false), c.period)
        << c.name << " at frequency " << c.frequency;
  }
}

// The period is 0 before the model mission is finished. For suborbital templates it becomes 0
// again once the game is late, which is the second argument of ContractOfferPeriod.
TEST_F(TContractWorldTest, TemplatesWaitForTheirMissionAndSuborbitalOnesStopLate) {
  EXPECT_EQ(ContractOfferPeriod(Template(LowOrbitComms), false), 0);
  Finish(2);
  EXPECT_EQ(ContractOfferPeriod(Template(BallisticTest), false), 5);
  EXPECT_EQ(ContractOfferPeriod(Template(BallisticTest), true), 0);

  // "Late" is reached by finishing a programme mission numbered above 5, not 5 itself.
  Finish(3);
  Finish(5);
  RunSystem<TGenerateSecondaryMissions>(W());
  // Taken as a baseline with mission 5 already finished, so the templates that mission 5 may bring
  // cancel out and the difference shows mission 6 alone: 0.14 - 0.4 = -0.26.
  const float withSuborbital = GameSettings().ContractChance;
  Finish(6);
  RunSystem<TGenerateSecondaryMissions>(W());
  // Mission 6 adds seven low-orbit templates (1/50 each) and the two suborbital ones (1/5) go.
  EXPECT_NEAR(GameSettings().ContractChance, withSuborbital + 7 / 50.0 - 2 / 5.0, 1e-5);
}

// ContractChance is the sum of 1 / period over the templates on offer, here 0.4 + 0.14 = 0.54. It
// is an expected number of offers a month, not a probability, and is worked out afresh on each
// run. Templates with a period of 0 must be left out of the sum; at frequency 0 that leaves the
// two suborbital ones, whose period does not depend on the setting.
TEST_F(TContractWorldTest, ExpectedOffersSumOverTheTemplatesOfFinishedMissions) {
  Finish(2);  // two suborbital templates
  Finish(3);  // seven low-orbit templates
  RunSystem<TGenerateSecondaryMissions>(W());
  EXPECT_NEAR(GameSettings().ContractChance, 2 / 5.0 + 7 / 50.0, 1e-5);
  GameSettings().ContractFrequency = 0;  // periods of 0: nothing offered, nothing expected
  RunSystem<TGenerateSecondaryMissions>(W());
  EXPECT_NEAR(GameSettings().ContractChance, 2 / 5.0, 1e-5);
}

TEST_F(TContractWorldTest, SuborbitalTemplatesAreOfferedOneMonthInFive) {
  SeedRandom(55);
  Finish(2);
  const int months = 2000;
  // Offers already in the world are subtracted, so the check counts those made by the loop.
  const int32_t before = W().Count<TContractSource>();
  // Each run of the system stands for one month. The tolerance of 120 below is nearly five
  // standard deviations, so chance alone should not fail the test.
  for (int i = 0; i < months; ++i) RunSystem<TGenerateSecondaryMissions>(W());
  // Two templates at 1/5 a month: 800 expected, standard deviation about 25.
  EXPECT_NEAR(W().Count<TContractSource>() - before, 800, 120);
}

// Ending a base or a module contract turns its template off, while accepting offers does not: two
// may stand side by side, and the period stays 50 until the first is flown. An ordinary contract
// keeps its period of 50 after completion.
TEST_F(TContractWorldTest, BaseAndModuleContractsAreBuiltOnce) {
  Finish(21);
  Finish(22);
  for (TECSEntity t :
       {Template("Станция «Салют»"), Template("Добавить складской модуль к станции", 22)}) {
    EXPECT_EQ(ContractOfferPeriod(t, false), 50);
    const TECSEntity first = CreateContractOffer(t, 50);
    CreateContractOffer(t, 50);  // offers may stand side by side until one is flown
    EXPECT_EQ(ContractOfferPeriod(t, false), 50);
    // True means the entity stays as an installation. From then on the period is 0, even though
    // the second offer is still unflown.
    EXPECT_TRUE(EndMission(first));
    EXPECT_EQ(ContractOfferPeriod(t, false), 0);
  }
  // A single contract is offered again after completion.
  Finish(3);
  const TECSEntity comms = Template(LowOrbitComms);
  EndMission(CreateContractOffer(comms, 50));
  EXPECT_EQ(ContractOfferPeriod(comms, false), 50);
}

// Follows one offer through all it holds: texts and crew taken from the template or the model
// mission, a ready payload from the customer, its own scaled stages, a reward, a number, a
// deadline and a notice.
TEST_F(TContractWorldTest, MilitaryOfferBringsTheCustomersPayload) {
  Finish(2);
  Date() = 30;
  // The counter is noted before the offer is made; the new contract must get the next number and
  // leave the counter there.
  const int32_t counter = MissionCounter();
  TakeNotifications();
  const TECSEntity contract = CreateContractOffer(Template(BallisticTest), 5);

  const TMission m = contract.Get<TMission>();
  const TMission base = Programme(2).Get<TMission>();
  EXPECT_EQ(m.body, Body("Земля"));
  EXPECT_EQ(m.name, BallisticTest);
  EXPECT_EQ(m.desc, base.desc);  // the template has no description of its own
  EXPECT_EQ(m.crew, base.crew);
  EXPECT_EQ(m.kind, base.kind);
  EXPECT_EQ(contract.Get<TContractSource>().template_, Template(BallisticTest));
  // A customer's payload is fixed, so the contract carries no payload requirement for the player
  // to meet.
  EXPECT_TRUE(contract.Has<TFixedPayload>());
  EXPECT_TRUE(contract.Has<TSuborbital>());
  EXPECT_FALSE(contract.Has<TPayloadRequirement>());

  const TPartData payload = m.payload.Get<TPartData>();
  EXPECT_EQ(payload.name, "Контрактная нагрузка");
  EXPECT_GE(payload.weight, 500);
  EXPECT_LE(payload.weight, 1500);
  EXPECT_TRUE(m.payload.Has<TPayloadPart>());
  EXPECT_EQ(m.payload.Get<TPartReliability>().v, 100);
  // An empty configuration: the customer's payload lists no devices.
  EXPECT_EQ(m.payload.Get<TPayloadConfig>(), TPayloadConfig{});

  // One stage of 2000 m/s scaled by a factor of 1 to 1.2.
  const std::vector<TECSEntity> stages = StagesOf(contract);
  ASSERT_EQ(stages.size(), 1u);
  // The offer has stage entities of its own with equal contents. Sharing them would let the scaled
  // delta-v leak into the programme mission.
  EXPECT_NE(stages[0], StagesOf(Programme(2))[0]);
  EXPECT_EQ(stages[0].Get<TMissionStage>(), StagesOf(Programme(2))[0].Get<TMissionStage>());
  const int32_t dv = stages[0].Get<TNeededDeltaV>().dv;
  EXPECT_GE(dv, 2000);
  EXPECT_LE(dv, 2400);

  // The reward grows with the payload's mass: total 350 × 0.5 × f × (0.3 .. 0.7) × mass / 500.
  const TMissionReward reward = contract.Get<TMissionReward>();
  // The random factor is not visible, so it is recovered from the delta-v as dv / 2000. For 1000
  // kg and 2200 m/s the scale is 350 × 0.5 × 1.1 × 2 = 385, which allows money from 114 to 271.
  // The extra 1 on both sides covers the rounding of dv and of the money.
  const double scale = 350 * 0.5 * dv / 2000.0 * payload.weight / 500.0;
  EXPECT_GE(reward.money, std::floor(scale * 0.3) - 1);
  EXPECT_LE(reward.money, std::ceil(scale * 0.7) + 1);
  EXPECT_EQ(reward.Months, 1);

  EXPECT_EQ(contract.Get<TMissionId>().v, counter + 1);
  EXPECT_EQ(MissionCounter(), counter + 1);
  // The deadline counts from the current date: at date 30 it falls between 32 and 36.
  const int32_t deadline = contract.Get<TDeadline>().v;
  EXPECT_GE(deadline, 30 + 2);
  EXPECT_LE(deadline, 30 + 2 + 4);
  EXPECT_EQ(TakeNotifications(), std::vector<std::string>{"Новый заказ доступен для: Земля"});
}

// Both bounds can be drawn. With the range narrowed to 500..503 there are four possible weights,
// and 200 offers are enough to see all of them; comparing whole sets also shows that nothing falls
// outside.
TEST_F(TContractWorldTest, MilitaryPayloadMassSpansTheWholeRange) {
  SeedRandom(3);
  Finish(2);
  const TECSEntity t = Template(BallisticTest);
  // Changes the template in place, so the offers made below read the new bounds.
  t.GetPtr<TMilitaryContract>() = TMilitaryContract{500, 503, 1};
  std::set<int32_t> weights;
  for (int i = 0; i < 200; ++i)
    weights.insert(CreateContractOffer(t, 5).Get<TMission>().payload.Get<TPartData>().weight);
  EXPECT_EQ(weights, (std::set<int32_t>{500, 501, 502, 503}));
}

// A template with extreme bounds still gives a weight inside them, computed without overflow.
TEST_F(TContractWorldTest, MilitaryPayloadMassOfExtremeBoundsStaysInside) {
  SeedRandom(4);
  Finish(2);
  const TECSEntity t = Template(BallisticTest);
  // The first range has a width that does not fit in 32 bits, the second has one that just fits
  // but overflows when 1 is added to count its values, and the third has its bounds reversed.
  const TMilitaryContract cases[] = {
      {INT32_MIN, INT32_MAX, 1}, {0, INT32_MAX, 1}, {INT32_MAX, INT32_MIN, 1}};
  for (const TMilitaryContract& c : cases) {
    t.GetPtr<TMilitaryContract>() = c;
    for (int i = 0; i < 20; ++i) {
      const int32_t w = CreateContractOffer(t, 5).Get<TMission>().payload.Get<TPartData>().weight;
      EXPECT_GE(w, c.MinMass);
      // With reversed bounds no weight can satisfy both, so the lower one alone is checked. As it
      // is INT32_MAX there, the weight must be exactly that.
      if (c.MinMass <= c.MaxMass) {
        EXPECT_LE(w, c.MaxMass);
      }
    }
  }
}

// Halves go to the even neighbour: 3250 × 1.25 = 4062.5 gives 4062 and 9750 × 1.25 = 12187.5 gives
// 12188. Rounding halves up would fail on the first, truncation on the second.
TEST_F(TContractWorldTest, StageNeedsAreScaledWithBankersRounding) {
  Finish(4);  // stages of 3250 and 9750 m/s
  const TECSEntity t = Template(LunarComms);
  // Pins the random factor. 1.25 is exact in binary floating point, so the products are true
  // halves and really test the tie.
  FixFactor(t, 1.25f);
  const std::vector<TECSEntity> stages = StagesOf(CreateContractOffer(t, 50));
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_EQ(stages[0].Get<TNeededDeltaV>().dv, 4062);   // 4062.5
  EXPECT_EQ(stages[1].Get<TNeededDeltaV>().dv, 12188);  // 12187.5
  EXPECT_FALSE(stages[1].Has<TStageLanding>());
}

// Three templates show the three outcomes: a copy of the model mission's requirement, that
// requirement with a device added, and a requirement with a class of the contract's own.
TEST_F(TContractWorldTest, PayloadRequirementAddsDevicesOrReplacesTheClass) {
  Finish(3);
  Finish(6);
  const TECSEntity camera = Device("Камера");
  const TECSEntity lander = Device("Резервный посадочный двигатель");

  const TPayloadRequirement plain =
      CreateContractOffer(Template(LowOrbitComms), 50).Get<TPayloadRequirement>();
  EXPECT_EQ(plain, Programme(3).Get<TPayloadRequirement>());

  const TPayloadRequirement imaging =
      CreateContractOffer(Template("Съемка поверхности из космоса"), 50).Get<TPayloadRequirement>();
  EXPECT_EQ(imaging.scClass, TSCClass::scSatellite);
  // The same device is listed twice rather than merged, so the contract asks for two cameras.
  ASSERT_EQ(imaging.deviceCount, 2);  // the mission's camera, then the contract's
  EXPECT_EQ(imaging.devices[0], camera);
  EXPECT_EQ(imaging.devices[1], camera);

  const TPayloadRequirement landerTest =
      CreateContractOffer(Template("Орбитальные испытания посадочного модуля"), 50)
          .Get<TPayloadRequirement>();
  // The class is now a lander, and the device list holds nothing but the lander's engine.
  EXPECT_EQ(landerTest.scClass, TSCClass::scLander);
  ASSERT_EQ(landerTest.deviceCount, 1);
  EXPECT_EQ(landerTest.devices[0], lander);
}

// The reward is divided by 2 for each earlier completion, at most three times, and the fraction is
// dropped: 300 / 8 = 37.5 gives 37, and 250 / 4 = 62.5 gives 62. The row with four completions
// repeats the one with three, which shows the floor.
TEST_F(TContractWorldTest, RewardHalvesWithEachCompletionDownToAnEighth) {
  // Mission 4 pays 300 🧪 for 3 months (900 in all) and 250 support.
  Finish(4);
  const TECSEntity t = Template(LunarComms);
  // With the factor fixed at 1 the science and support amounts are exact. The money keeps its
  // random share and is checked as a range.
  FixFactor(t, 1.0f);
  struct TCase {
    int32_t completions;
    int32_t monthScience;
    int32_t support;
  };
  const TCase cases[] = {{0, 300, 250}, {1, 150, 125}, {2, 75, 62}, {3, 37, 31}, {4, 37, 31}};
  for (const TCase& c : cases) {
    t.Put(TContractCompletions{c.completions, c.completions});
    const auto [science, support] = BothRewardKinds(t);
    EXPECT_EQ(science.MonthScience, c.monthScience) << c.completions << " completions";
    EXPECT_EQ(science.Months, 3);
    EXPECT_EQ(support.support, c.support) << c.completions << " completions";
    // Money is not halved: (900 + 250) × 0.5 × (0.3 .. 0.7).
    for (const TMissionReward& r : {science, support}) {
      // The base is 1150 × 0.5 = 575; 0.3 of it is 172.5 and 0.7 is 402.5, so whole amounts from
      // 172 to 403 are accepted.
      EXPECT_GE(r.money, 172);
      EXPECT_LE(r.money, 403);
    }
  }
}

// Bases and modules pay money at once and nothing else, so the first three numbers of the reward
// are 0. Science comes later through a separate income component, which is present on the module
// too, with 0.
TEST_F(TContractWorldTest, BaseAndModuleOffersCarryTheirIncome) {
  Finish(21);
  Finish(22);
  const TECSEntity base = CreateContractOffer(Template("Станция «Салют»"), 50);
  EXPECT_EQ(base.Get<TMissionReward>(), (TMissionReward{0, 0, 0, 1200}));
  EXPECT_EQ(base.Get<TIncomeOnComplete>().science, 50);
  EXPECT_TRUE(base.Has<TIsBase>());
  EXPECT_FALSE(base.Has<TStationModule>());
  EXPECT_EQ(base.Get<TMission>().crew, 4);

  const TECSEntity storage =
      CreateContractOffer(Template("Добавить складской модуль к станции", 22), 50);
  EXPECT_EQ(storage.Get<TMissionReward>(), (TMissionReward{0, 0, 0, 600}));
  EXPECT_EQ(storage.Get<TIncomeOnComplete>().science, 0);
  // The module points at programme mission 22, the station it is to be attached to, not at a base
  // built under contract.
  EXPECT_EQ(storage.Get<TStationModule>().base, Programme(22));
  EXPECT_EQ(storage.Get<TSupplyStorage>().extra, 12);
  EXPECT_FALSE(storage.Has<TIsBase>());
}

// Runs whole turns instead of the generating system alone, so the offers, their notices and the
// removal of expired ones are tested together.
TEST(ContractOffersInTurn, OfferedContractsAppearWithTheTurnAndExpire) {
  const TDefaultSettingsAfter defaults;
  TTestGame game = NewTestGame();
  GameSettings().ContractFrequency = 100;  // low orbit every 10 months on average
  ProgrammeMission(game.W(), 3).Put(TPrimaryFinished{0});
  // Seeded after the game has been set up, so the setup's own random draws do not shift the
  // offers.
  SeedRandom(21);
  int offers = 0;
  for (int turn = 0; turn < 60; ++turn)
    for (const std::string& text : game.NextTurn())
      offers += text == "Новый заказ доступен для: Земля";
  // The limit of 10 lies more than five standard deviations below the expected 42, so the test
  // does not depend on the exact sequence of draws.
  EXPECT_GT(offers, 10);  // seven templates at 1/10 a month: 42 expected
  // Every offer still standing is within its deadline.
  for (TECSEntity e : game.W().Storage<TContractSource>().Entities())
    EXPECT_GT(e.Get<TDeadline>().v, game.W().Singleton<TGameDate>().v);
}
