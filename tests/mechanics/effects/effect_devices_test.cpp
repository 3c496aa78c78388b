// Power and device damage: what an energy loss switches off and when it loses the mission,
// failing devices and damaged instruments.
#include <gtest/gtest.h>

#include "mechanics/effects/effect_apply.h"
#include "common/effect_test_world.h"
#include "model/random_source.h"

namespace {

// Checks how an energy loss, a device failure and instrument damage pick their victims, and which
// of them end the mission. An energy loss compares the load on board with the power left: the
// mission is lost if hull and required devices cannot be fed, otherwise spare devices go dark,
// instruments first. Failures and instrument damage each take one device not yet affected. Every
// victim gets an effect entity pointing at it, and those entities keep it from being picked again,
// so the order of the problems matters.
class TEnergyTest : public TEffectTest {
 protected:
  // Devices switched off (or failed) by the mission's effects, in order.
  std::vector<std::string> AffectedNames() {
    std::vector<std::string> names;
    for (TECSEntity e : Effects()) {
      TMissionEffectDevice d;
      // Effects without a device, such as the energy loss itself, are skipped, so the names cover
      // only the devices hit.
      if (e.TryGet(d)) names.push_back(d.device.Get<TDevice>().name);
    }
    return names;
  }
};

}  // namespace

TEST_F(TEnergyTest, LossBelowTheRequiredSystemsLosesTheMission) {
  // Hull 10 + required 5 = 15 needed; 35 on board, 25 lost: even switching off the spare
  // instrument would not help, and the rule does not try.
  Require(Fit(AddDevice("Передатчик", 5)));
  Fit(Instrument("Спектрометр", 20));
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peEnergyLoss, 25));
  EXPECT_EQ(Status(), TMissionStatus::Failed);
  // Only the verdict is logged; the general text of the loss stays on the effect below.
  EXPECT_EQ(MissionLog(Mission),
            std::vector<std::string>{"Недостаточно энергии для обязательных систем. Миссия потеряна."});
  // A single effect means that the spectrometer was not switched off before the mission was given
  // up.
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(Effects()[0].Get<TMissionEffect>(),
            (TMissionEffect{TProblemEffect::peEnergyLoss, 25, "Нехватка энергии: часть систем обесточена."}));
}

TEST_F(TEnergyTest, InstrumentsGoDarkBeforeOtherDevices) {
  // 30 on board, 8 lost: 22 left, so two instruments of 5 go and the spare camera stays on.
  Fit(AddDevice("Камера", 5));
  Require(Fit(AddDevice("Передатчик", 5)));
  // The camera was fitted before the instruments, so the order of fitting cannot be what saves it.
  // Switching off one instrument brings the load from 30 to 25, still above 22; the second brings
  // it to 20.
  Fit(Instrument("Магнитометр", 5));
  Fit(Instrument("Спектрометр", 5));
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peEnergyLoss, 8));
  EXPECT_EQ(Status(), TMissionStatus::Flight);
  EXPECT_EQ(AffectedNames(), (std::vector<std::string>{"Магнитометр", "Спектрометр"}));
  EXPECT_EQ(MissionLog(Mission),
            (std::vector<std::string>{"Магнитометр обесточен — научные данные с него получены не будут.",
                                      "Спектрометр обесточен — научные данные с него получены не будут.",
                                      "Часть приборов обесточена для экономии энергии."}));
}

TEST_F(TEnergyTest, RequiredSystemsStayOnEvenWhenPowerStaysShort) {
  // A failed device still counts in the load, so switching off the spare camera is not enough;
  // the required transmitter stays on.
  const TECSEntity broken = Fit(AddDevice("Высотомер", 5));
  Require(Fit(AddDevice("Передатчик", 5)));
  Fit(AddDevice("Камера", 5));
  // Hull and three devices make a load of 25, and losing 8 leaves 17. Hull and transmitter need
  // 15, so the mission lives, but without the camera the load is still 20, because the failed
  // altimeter counts.
  AddMissionEffect(Mission, TProblemEffect::peDeviceFailure, 0, "Отказ", broken);
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peEnergyLoss, 8));
  EXPECT_EQ(Status(), TMissionStatus::Flight);
  EXPECT_EQ(AffectedNames(), (std::vector<std::string>{"Высотомер", "Камера"}));
  EXPECT_EQ(MissionLog(Mission).back(), "Энергии всё ещё не хватает, но обязательные системы работают.");
}

TEST_F(TEnergyTest, MagnitudeZeroTakesTwelveAndNoConfigurationMeansNothingToLose) {
  Fit(AddDevice("Камера", 20));
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peEnergyLoss, 0));
  // The default of 12 is written into the effect in place of the 0.
  EXPECT_EQ(Effects()[0].Get<TMissionEffect>().magnitude, 12);

  TEffectTestWorld bare;
  // Without a payload configuration there is no load to compare, so even a loss of 50 switches
  // nothing off and only the closing line is logged.
  bare.Payload.Remove<TPayloadConfig>();
  ApplyProblemEffect(bare.Mission, bare.Problem(TProblemEffect::peEnergyLoss, 50));
  EXPECT_EQ(bare.Status(), TMissionStatus::Flight);
  EXPECT_EQ(MissionLog(bare.Mission),
            std::vector<std::string>{"Часть приборов обесточена для экономии энергии."});
}

TEST_F(TEffectTest, DeviceFailureOfARequiredDeviceLosesTheMission) {
  // The transmitter is the only device on board, so the choice of the failing one is certain
  // without a seed.
  Require(Fit(AddDevice("Передатчик")));
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peDeviceFailure));
  EXPECT_EQ(Status(), TMissionStatus::Failed);
  EXPECT_EQ(MissionLog(Mission),
            std::vector<std::string>{"Отказ прибора Передатчик, необходимого для миссии. Миссия потеряна."});
}

TEST_F(TEffectTest, DeviceFailuresUseUpTheDevicesOneByOne) {
  Fit(AddDevice("Камера"));
  Fit(Instrument("Магнитометр"));
  SeedRandom(51);
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peDeviceFailure));
  // The thermal effect takes a device just as a failure does but is recorded under its own kind.
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peThermal));
  ASSERT_EQ(Effects().size(), 2u);
  EXPECT_EQ(Effects()[0].Get<TMissionEffect>().kind, TProblemEffect::peDeviceFailure);
  EXPECT_EQ(Effects()[1].Get<TMissionEffect>().kind, TProblemEffect::peThermal);
  // Which device goes first depends on the draw. The rule is only that the second problem may not
  // hit the same one.
  EXPECT_NE(Effects()[0].Get<TMissionEffectDevice>().device,
            Effects()[1].Get<TMissionEffectDevice>().device);
  // Nothing left to fail: the mission goes on.
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peDeviceFailure));
  EXPECT_EQ(Effects().size(), 2u);
  EXPECT_EQ(MissionLog(Mission).back(), "Отказ прибора: на борту нет активных приборов.");
  EXPECT_EQ(Status(), TMissionStatus::Flight);
  const auto log = MissionLog(Mission);
  EXPECT_TRUE(log[0] == "Отказ Камера — часть систем недоступна." ||
              log[0] == "Отказ Магнитометр — научные данные не будут получены.")
      << log[0];
}

TEST_F(TEffectTest, InstrumentDamageNeverLosesTheMission) {
  // The camera is no instrument. It is still working when the second problem arrives, yet the log
  // then says that no instruments are left.
  Fit(AddDevice("Камера"));
  const TECSEntity required = Instrument("Спектрометр");
  Require(Fit(required));
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peScienceLoss));
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(Effects()[0].Get<TMissionEffectDevice>().device, required);
  // The instrument is required, and a device failure would lose the mission here; instrument
  // damage does not.
  EXPECT_EQ(Status(), TMissionStatus::Flight);
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peScienceLoss));
  EXPECT_EQ(MissionLog(Mission),
            (std::vector<std::string>{
                "Сбой научной аппаратуры: Спектрометр повреждён — новые данные не будут получены.",
                "Сбой научной аппаратуры: приборов на борту нет."}));
}
