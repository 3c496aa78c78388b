// Applying a problem's effect: reserve systems first, then the effect by kind; the terminal
// effects and the damage texts.
#include <gtest/gtest.h>

#include <set>

#include "mechanics/effects/effect_apply.h"
#include "common/effect_test_world.h"
#include "model/random_source.h"

namespace {

// Drives ApplyProblemEffect with problems of chosen kinds in a small test world and checks what
// each leaves behind. An effect can show up as effect entities, lines in the mission log, a
// changed mission status or a removed script, so the tests read several of these together. The
// order of calls matters in the reserve test, where every problem meets the devices already used
// up by the earlier ones. The random and table-driven tests build a fresh world per round for the
// opposite reason. EffectText is also called directly, without a mission.
TMissionEffect EffectOf(TECSEntity e) { return e.Get<TMissionEffect>(); }

}  // namespace

TEST_F(TEffectTest, ReserveAbsorbsEachEffectKindOncePerMission) {
  const TECSEntity reserve =
      Fit(Reserve("Резервный блок", {TProblemEffect::peEnergyLoss, TProblemEffect::peDeviceFailure}));
  // This second reserve covers only energy loss. It stays unused while the first one absorbs the
  // problem, so it can show that an absorbed kind is not absorbed again.
  const TECSEntity spare = Fit(Reserve("Второй резерв", {TProblemEffect::peEnergyLoss}, 10));
  const TECSEntity camera = Fit(AddDevice("Камера"));
  const TECSEntity first = Problem(TProblemEffect::peEnergyLoss, 5, "Разряд");

  ApplyProblemEffect(Mission, first);
  ASSERT_EQ(Effects().size(), 1u);
  const TECSEntity used = Effects()[0];
  // The recorded kind is peReserve with magnitude 0, not the energy loss of 5: an absorbed problem
  // costs nothing. The kind it stood for is kept apart, in TCounteredEffect.
  EXPECT_EQ(EffectOf(used), (TMissionEffect{TProblemEffect::peReserve, 0,
                                            "Задействована резервная система: Резервный блок."}));
  EXPECT_EQ(used.Get<TMissionEffectDevice>().device, reserve);
  EXPECT_EQ(used.Get<TCounteredEffect>().effect, TProblemEffect::peEnergyLoss);
  EXPECT_EQ(first.Get<TProblemInfo>().info, 20);
  EXPECT_EQ(first.Get<TProblemLog>().log[0].text, "Компенсировано резервной системой - Разряд");
  EXPECT_EQ(MissionLog(Mission),
            std::vector<std::string>{"Резервная система компенсировала проблему \"Разряд\"."});

  // The same kind again strikes, though an unused reserve for it is on board (it is then
  // switched off to save power).
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peEnergyLoss, 5));
  // One effect was there already; the new loss adds two, first the loss itself and then the device
  // it switched off. That order is why index 1 has the loss and index 2 the spare.
  ASSERT_EQ(Effects().size(), 3u);
  EXPECT_EQ(EffectOf(Effects()[1]).kind, TProblemEffect::peEnergyLoss);
  EXPECT_EQ(Effects()[2].Get<TMissionEffectDevice>().device, spare);

  // Another kind the first reserve counters: used once, it is affected and can neither absorb
  // nor fail; the camera fails instead.
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peDeviceFailure));
  ASSERT_EQ(Effects().size(), 4u);
  EXPECT_EQ(EffectOf(Effects()[3]).kind, TProblemEffect::peDeviceFailure);
  EXPECT_EQ(Effects()[3].Get<TMissionEffectDevice>().device, camera);
  EXPECT_EQ(Status(), TMissionStatus::Flight);
}

TEST(EffectRandom, BecomesOneOfFourAndMeetsTheReserveAsSuch) {
  // A fixed seed makes the draws repeatable, so the set of kinds seen does not vary from run to
  // run.
  SeedRandom(41);
  std::set<TProblemEffect> seen;
  for (int i = 0; i < 60; ++i) {
    // A world kept between rounds would still hold the old effects, and its camera could already
    // be out of use.
    TEffectTestWorld w;
    // A reserve for "random" itself never matches: the check is made for the resolved kind.
    w.Fit(w.Reserve("Резерв", {TProblemEffect::peRandom}));
    // A device failure needs an active device to hit. Without the camera that outcome would only
    // write a log line and the check for a recorded effect would stop the test.
    w.Fit(w.AddDevice("Камера"));
    ApplyProblemEffect(w.Mission, w.Problem(TProblemEffect::peRandom));
    ASSERT_FALSE(w.Effects().empty());
    // Only the first effect is taken, because an energy loss may add further ones for switched-off
    // devices. Had the reserve matched, peReserve would appear here and break the comparison
    // below.
    seen.insert(w.Effects()[0].Get<TMissionEffect>().kind);
  }
  EXPECT_EQ(seen, (std::set<TProblemEffect>{TProblemEffect::peEnergyLoss, TProblemEffect::peDeltaVLoss,
                                            TProblemEffect::peDeviceFailure, TProblemEffect::peAttitude}));
}

TEST_F(TEffectTest, SomeEffectsLoseTheMissionOutright) {
  struct TCase {
    TProblemEffect effect;
    int32_t crew;
    const char* message;
    bool lost;
  };
  // A reserve or roll penalty arriving as a problem's own effect loses the mission with the same
  // text. Radiation is listed twice because the crew decides: with 0 aboard it is only logged,
  // with 2 the mission ends.
  const TCase cases[] = {
      {TProblemEffect::peRollPenalty, 0, "Отказ по вине проблемы \"Сбой\". Миссия потеряна.", true},
      {TProblemEffect::peReserve, 0, "Отказ по вине проблемы \"Сбой\". Миссия потеряна.", true},
      {TProblemEffect::peFire, 0, "Пожар на борту (Сбой). Миссия потеряна.", true},
      {TProblemEffect::peRadiation, 0, "Радиационный фон выше нормы, экипажа на борту нет.", false},
      {TProblemEffect::peRadiation, 2, "Радиационное поражение экипажа. Миссия прервана.", true},
  };
  for (const TCase& c : cases) {
    TEffectTestWorld w;
    w.Mission.GetPtr<TMission>().crew = c.crew;
    // The script is added so that its removal can be seen: a lost mission drops it, a surviving
    // one keeps it.
    w.Mission.Add(TScript{});
    ApplyProblemEffect(w.Mission, w.Problem(c.effect, 0, "Сбой"));
    EXPECT_EQ(MissionLog(w.Mission), std::vector<std::string>{c.message});
    EXPECT_EQ(w.Status(), c.lost ? TMissionStatus::Failed : TMissionStatus::Flight);
    EXPECT_EQ(w.Mission.Has<TScript>(), !c.lost);
    // None of these cases records an effect entity, not even the radiation that the mission
    // survives.
    EXPECT_TRUE(w.Effects().empty());
  }
}

TEST_F(TEffectTest, EffectTextsByKindAndDevice) {
  const TECSEntity plain = AddDevice("Камера");
  const TECSEntity science = Instrument("Магнитометр");
  const TECSEntity reserve = Reserve("Резервная антенна", {TProblemEffect::peLinkLoss});
  // This device counters nothing but carries a reliability bonus, and its energy loss text is
  // still the one for a reserve. The two components lead to the same wording.
  const TECSEntity booster = AddDevice("Дублёр");
  booster.Add(TReliabilityBonus{5});
  const TECSEntity none = TECSEntity::Null();
  struct TCase {
    TProblemEffect kind;
    TECSEntity device;
    int32_t magnitude;
    const char* text;
  };
  // For an energy loss the null device selects the general text, and a given device selects one by
  // its components: instrument, reserve or bonus, then plain. The magnitude shows up only in the
  // ΔV and attitude texts; the 12 of the energy loss does not.
  const TCase cases[] = {
      {TProblemEffect::peRollPenalty, none, 0, "Снижение надёжности носителя."},
      {TProblemEffect::peEnergyLoss, none, 12, "Нехватка энергии: часть систем обесточена."},
      {TProblemEffect::peEnergyLoss, science, 0, "Магнитометр обесточен — научные данные с него получены не будут."},
      {TProblemEffect::peEnergyLoss, reserve, 0, "Резервная антенна обесточен — резерв недоступен."},
      {TProblemEffect::peEnergyLoss, booster, 0, "Дублёр обесточен — резерв недоступен."},
      {TProblemEffect::peEnergyLoss, plain, 0, "Камера обесточен."},
      {TProblemEffect::peDeltaVLoss, none, 700, "Потеря запаса ΔV: 700 м/с — возможна сокращённая миссия."},
      {TProblemEffect::peDeviceFailure, plain, 0, "Отказ Камера — часть систем недоступна."},
      {TProblemEffect::peThermal, science, 0, "Отказ Магнитометр — научные данные не будут получены."},
      {TProblemEffect::peScienceLoss, science, 0, "Сбой научной аппаратуры: Магнитометр повреждён — новые данные не будут получены."},
      {TProblemEffect::peAttitude, none, 500, "Сбой ориентации: управление затруднено, израсходовано 500 м/с."},
      {TProblemEffect::peRadiation, none, 0, "Повышенный радиационный фон."},
      {TProblemEffect::peReserve, reserve, 0, "Задействована резервная система: Резервная антенна."},
      {TProblemEffect::peFire, none, 0, "Повреждение на борту."},
      {TProblemEffect::peLinkLoss, none, 0, "Повреждение на борту."},
  };
  for (const TCase& c : cases) EXPECT_EQ(EffectText(c.kind, c.device, c.magnitude), c.text);
}
