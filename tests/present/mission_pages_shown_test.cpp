// The missions tab's rules without a window: which mission stays selected, which page a status
// opens, which designs the pages offer, the page texts, and the 24 launch months with their
// ratings and whether the payload and the rocket are built by then.
#include "present/mission_pages_shown.h"

#include <gtest/gtest.h>

#include "common/mission_test_world.h"
#include "mechanics/actions/mission_actions.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar.h"
#include "model/display_texts.h"
#include "present/design_card_shown.h"
#include "present/rocket_card_shown.h"

namespace {

struct TPagesWorld : TMissionWorld {
  TPagesWorld() {
    Mission = AddMission("Спутник", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 100}});
    Payload = AddPayloadDesign(Hull);
    Rocket = AddRocketDesign("Р-1");
    Start();
  }
  TECSEntity Mission, Payload, Rocket;
};

TEST(MissionPages, SelectionIsKeptByEntityAndFallsBackToTheFirst) {
  TPagesWorld w;
  const TECSEntity second = w.AddMission("Вторая", {});
  w.Prepare(w.Mission, TMissionStatus::SelectingPayload, w.Payload);
  w.Prepare(second, TMissionStatus::SelectingPayload, w.Payload);
  ASSERT_EQ(AcceptedMissions(w.World), (std::vector<TECSEntity>{w.Mission, second}));

  EXPECT_EQ(KeptMission(AcceptedMissions(w.World), second), second);
  w.Mission.Remove<TMissionStatus>();  // an earlier mission leaves the list
  EXPECT_EQ(KeptMission(AcceptedMissions(w.World), second), second);
  second.Remove<TMissionStatus>();
  w.Prepare(w.Mission, TMissionStatus::SelectingPayload, w.Payload);
  EXPECT_EQ(KeptMission(AcceptedMissions(w.World), second), w.Mission);
  EXPECT_TRUE(KeptMission({}, second).IsNull());
}

TEST(MissionPages, EachStatusOpensItsPage) {
  using S = TMissionStatus;
  const std::pair<S, int32_t> pages[] = {
      {S::SelectingPayload, 0}, {S::BuildingPayload, 0}, {S::SelectingRocket, 1},
      {S::BuildingRocket, 1},   {S::SelectingLaunch, 2}, {S::Launch, 3},
      {S::Flight, 3},           {S::Failed, 3},          {S::Complete, 3}};
  for (auto [status, page] : pages) {
    EXPECT_EQ(MissionStatusPage(status), page) << int(status);
    // While the rocket is built the launch months may already be looked at.
    EXPECT_EQ(MissionFurthestPage(status), status == S::BuildingRocket ? 2 : page) << int(status);
  }
}

TEST(MissionPages, DesignListsFollowTheMission) {
  TPagesWorld w;
  const TECSEntity two = w.AddRocketDesign("Р-2");
  two.Set(TRocketType::Stages2);
  const TECSEntity archived = w.AddRocketDesign("Р-3");
  archived.Set(TRocketType::Stages2);
  archived.Add(TRocketArchived{});
  const TECSEntity kick = w.AddRocketDesign("РБ-1");
  kick.Set(TRocketType::RB);
  kick.Add(TIsRBDesign{1000});
  const TECSEntity unfit = w.AddPayloadDesign(w.AddHull("Зонд", TSCClass::scCapsule));
  w.Refresh();

  // One stage only for a suborbital flight; kick stages and archived designs never as launchers.
  EXPECT_EQ(MissionRocketDesigns(w.Mission), std::vector<TECSEntity>{two});
  w.Mission.Add(TSuborbital{});
  EXPECT_EQ(MissionRocketDesigns(w.Mission), (std::vector<TECSEntity>{w.Rocket, two}));
  EXPECT_EQ(MissionKickStageDesigns(w.World), std::vector<TECSEntity>{kick});
  EXPECT_EQ(MissionPayloadDesigns(w.Mission), std::vector<TECSEntity>{w.Payload});
  (void)unfit;

  // A kick stage only for a flight with a stage longer than a month that reaches orbit.
  const TECSEntity longFlight =
      w.AddMission("Долгая", {{"Полёт", 2, 100, TMissionStageKind::mskOrbit, 100}});
  EXPECT_TRUE(MissionTakesKickStage(longFlight));
  EXPECT_FALSE(MissionTakesKickStage(w.Mission));
  longFlight.Add(TSuborbital{});
  EXPECT_FALSE(MissionTakesKickStage(longFlight));
}

TEST(MissionPages, PayloadPageByStatusAndItsMemos) {
  TPagesWorld w;
  ASSERT_TRUE(AcceptMission(w.Mission));
  w.Refresh();
  TMissionPayloadPageShown page = MissionPayloadPageShown(w.Mission);
  EXPECT_EQ(page.Hint, "Выберите полезную нагрузку:");
  EXPECT_EQ(page.BuildText, "Собрать");
  EXPECT_FALSE(page.Progress.Shown);
  EXPECT_EQ(page.PayloadNeeds.rfind("Класс: ", 0), 0u);
  // Every stage lasts 0 months.
  const std::string ending = "\r\nДлительность миссии: 0 месяцев";
  ASSERT_GE(page.RocketNeeds.size(), ending.size());
  EXPECT_EQ(page.RocketNeeds.substr(page.RocketNeeds.size() - ending.size()), ending);
  EXPECT_NE(page.RocketNeeds.find("Разгонный блок: Неприменим"), std::string::npos);

  ASSERT_TRUE(ChooseMissionPayload(w.Mission, w.Payload));
  ASSERT_TRUE(BuildMissionPayload(w.Mission));
  page = MissionPayloadPageShown(w.Mission);
  // The test payload takes 3 months to build.
  EXPECT_EQ(page.CostText, "Идет создание, осталось месяцев: 3 ");
  EXPECT_FALSE(page.BuildShown);
  EXPECT_TRUE(page.Progress.Shown);
  EXPECT_EQ(page.Progress.Value, 0);
  EXPECT_EQ(page.Hint, "Полезная нагрузка:");

  w.Mission.Set(TMissionStatus::SelectingRocket);
  page = MissionPayloadPageShown(w.Mission);
  EXPECT_EQ(page.CostText, "Создание полезной нагрузки завершено");
  EXPECT_EQ(page.Progress.Value, 100);
}

// The memos name the devices by their own names, each once however often it is listed (one
// fitted device meets both), and name no mass while a contract's payload is still unchosen.
TEST(MissionPages, PayloadMemosNameTheNeededDevicesAndTheMass) {
  TPagesWorld w;
  const TECSEntity radar = w.AddDevice("Радар");
  const TECSEntity camera = w.AddDevice("Камера");
  struct TCase {
    std::vector<TECSEntity> devices;
    const char* line;  // the devices line, "" for none
  };
  const TCase cases[] = {{{}, ""},
                         {{radar, camera}, "\r\nПриборы: Радар, Камера\r\n"},
                         {{camera, radar, camera}, "\r\nПриборы: Камера, Радар\r\n"}};
  for (const TCase& c : cases) {
    TPayloadRequirement need = w.Mission.Get<TPayloadRequirement>();
    need.deviceCount = int32_t(c.devices.size());
    for (size_t i = 0; i < c.devices.size(); ++i) need.devices[i] = c.devices[i];
    w.Mission.Set(need);
    const std::string memo = MissionPayloadPageShown(w.Mission).PayloadNeeds;
    if (*c.line)
      EXPECT_NE(memo.find(c.line), std::string::npos) << memo;
    else
      EXPECT_EQ(memo.find("Приборы"), std::string::npos) << memo;
  }

  EXPECT_EQ(MissionPayloadPageShown(w.Mission).RocketNeeds.rfind("Масса ПН: 500 кг\r\n", 0), 0u);
  const TECSEntity estimate{&w.World, w.Mission.Get<TMission>().payload.Id};
  TPartData empty = estimate.Get<TPartData>();
  empty.weight = 0;
  estimate.Set(empty);
  EXPECT_EQ(MissionPayloadPageShown(w.Mission).RocketNeeds.rfind("Масса ПН: ПН не выбрана\r\n", 0),
            0u);
}

// A mission page's cards show their design's open problems as the fleets do, and once the
// mission's step is past only the chosen design's card reads "Выбрано".
TEST(MissionPages, MissionCardsShowProblemsAndOnlyTheChosenReadsChosen) {
  TPagesWorld w;
  const TECSEntity otherRocket = w.AddRocketDesign("Р-2");
  const TECSEntity otherPayload = w.AddPayloadDesign(w.Hull);
  const TECSEntity kick = w.AddRocketDesign("РБ-1");
  kick.Set(TRocketType::RB);
  kick.Add(TIsRBDesign{1000});
  const TECSEntity otherKick = w.AddRocketDesign("РБ-2");
  otherKick.Set(TRocketType::RB);
  otherKick.Add(TIsRBDesign{1000});
  for (TECSEntity design : {w.Rocket, w.Payload, kick})
    w.AddProblem(design, 10, 50).GetPtr<TProblemInfo>().known.Include(TProblemFact::pfName);
  w.Refresh();
  w.Prepare(w.Mission, TMissionStatus::SelectingPayload, w.Payload, w.Rocket);
  w.Mission.Put(TSelectedRB{kick});

  using S = TMissionStatus;
  struct TCase {
    S status;
    const char* payload;  // the action of the chosen card; the other card's
    const char* otherPayload;
    const char* rocket;
    const char* otherRocket;
  };
  const TCase cases[] = {
      {S::SelectingPayload, "Выбрать", "Выбрать", "Выбрано", "Выбрать"},
      {S::SelectingRocket, "Выбрано", "Выбрать", "Выбрать", "Выбрать"},
      {S::BuildingRocket, "Выбрано", "Выбрать", "Выбрано", "Выбрать"},
  };
  for (const TCase& c : cases) {
    w.Mission.Set(c.status);
    EXPECT_EQ(PayloadCardShown(w.Payload, w.Mission).ActionText, c.payload) << int(c.status);
    EXPECT_EQ(PayloadCardShown(otherPayload, w.Mission).ActionText, c.otherPayload);
    EXPECT_EQ(RocketCardShown(w.Rocket, w.Mission).action, c.rocket) << int(c.status);
    EXPECT_EQ(RocketCardShown(otherRocket, w.Mission).action, c.otherRocket);
    EXPECT_EQ(KickStageCardShown(kick, w.Mission).action, c.rocket) << int(c.status);
    EXPECT_EQ(KickStageCardShown(otherKick, w.Mission).action, c.otherRocket);

    EXPECT_EQ(PayloadCardShown(w.Payload, w.Mission).ProblemsText, "⚠ 1 нереш.");
    EXPECT_EQ(RocketCardShown(w.Rocket, w.Mission).problems, "⚠ 1 нереш.");
    EXPECT_EQ(KickStageCardShown(kick, w.Mission).problems, "⚠ 1 нереш.");
    EXPECT_EQ(RocketCardShown(otherRocket, w.Mission).problems, "");
  }
}

TEST(MissionPages, LaunchMonthsTellWhatIsNotBuiltYet) {
  TPagesWorld w;
  w.Prepare(w.Mission, TMissionStatus::SelectingRocket, w.Payload, w.Rocket);
  w.Refresh();
  EXPECT_TRUE(LaunchMonths(w.Mission).empty());  // nothing to plan before the rocket is built

  const int32_t now = CurrentDate(w.World);
  w.Mission.Set(TMissionStatus::BuildingRocket);
  w.Mission.Put(TFutureEvent{now + 3, "Создание Р-1 завершено"});
  std::vector<TLaunchMonth> months = LaunchMonths(w.Mission);
  ASSERT_EQ(months.size(), 24u);
  EXPECT_EQ(months.front().Month, now + 1);
  EXPECT_EQ(months.back().Month, now + 24);
  EXPECT_FALSE(months[1].RocketReady);
  EXPECT_TRUE(months[1].PayloadReady);
  EXPECT_TRUE(months[2].RocketReady);
  EXPECT_NE(months[1].Text.find(" · ракета не готова"), std::string::npos) << months[1].Text;
  EXPECT_EQ(months[2].Text.find(" · "), std::string::npos) << months[2].Text;
  EXPECT_EQ(months[2].Text.rfind(FormatGameDate(now + 3) + " — ", 0), 0u);
  const TActionResult refused = CanPlanLaunch(w.Mission, now + 3);
  EXPECT_EQ(refused.Code, TRefusal::WrongStep);
  EXPECT_NE(refused.Text.find(FormatGameDate(now + 3)), std::string::npos) << refused.Text;

  // Built: every month is ready, and each is rated by the body's launch windows.
  w.Mission.Set(TMissionStatus::SelectingLaunch);
  w.Mission.Remove<TFutureEvent>();
  months = LaunchMonths(w.Mission);
  for (const TLaunchMonth& m : months) {
    EXPECT_TRUE(m.PayloadReady && m.RocketReady);
    const char* rating = m.Rating == TLaunchDateRating::ldrOptimal      ? "Оптимальное"
                         : m.Rating == TLaunchDateRating::ldrUnreachable ? "Недостижимое"
                                                                         : "м/с";
    EXPECT_NE(m.Text.find(rating), std::string::npos) << m.Text;
  }
}

TEST(MissionPages, PreparationPageFollowsThePlan) {
  TPagesWorld w;
  FindBuilding(w.World, TBuildingKind::bkLaunchPad).Set(TBuildingLevel{3});
  w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
  w.Refresh();
  const int32_t now = CurrentDate(w.World);
  TMissionPreparationPageShown page = MissionPreparationPageShown(w.Mission, -1);
  EXPECT_TRUE(page.DatesEnabled);
  EXPECT_EQ(page.SelectedMonth, -1);
  EXPECT_EQ(page.ButtonText, "Одобрить план полета");
  EXPECT_TRUE(page.ButtonShown);
  EXPECT_FALSE(page.Progress.Shown);

  ASSERT_TRUE(PlanLaunch(w.Mission, now + 12)) << CanPlanLaunch(w.Mission, now + 12).Text;
  page = MissionPreparationPageShown(w.Mission, -1);
  EXPECT_FALSE(page.DatesEnabled);
  EXPECT_EQ(page.SelectedMonth, now + 12);
  EXPECT_EQ(page.ButtonText, "Перенести запуск");
  EXPECT_EQ(page.MonthsText, "12 месяцев до запуска");
  EXPECT_EQ(page.Progress.Value, 50);

  ASSERT_TRUE(WithdrawLaunch(w.Mission));
  FindBuilding(w.World, TBuildingKind::bkLaunchPad).Set(TBuildingLevel{0});
  page = MissionPreparationPageShown(w.Mission, now + 1);
  EXPECT_FALSE(page.ButtonShown);
  EXPECT_NE(page.LaunchpadWarning.find("стартовая площадка!"), std::string::npos);

  w.Mission.Put(TPlannedLaunch{now});
  w.Mission.Set(TMissionStatus::Flight);
  page = MissionPreparationPageShown(w.Mission, -1);
  EXPECT_FALSE(page.ButtonShown);
  EXPECT_FALSE(page.DatesEnabled);
  EXPECT_EQ(page.MonthsText, "Запуск произведен: " + FormatGameDate(now));
  w.Mission.Remove<TPlannedLaunch>();
  EXPECT_EQ(MissionPreparationPageShown(w.Mission, -1).MonthsText, "Запуск произведен");
}

// A stored month anywhere in the int32 range: the months to it and the building progress are
// counted without wrapping (a launch planned at the range's start lies 2 147 483 653 months back).
TEST(MissionPages, DatesAtTheEndsOfTheRangeDoNotWrap) {
  TPagesWorld w;
  w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
  w.World.SingletonRef<TGameDate>().v = 5;
  w.Mission.Put(TPlannedLaunch{INT32_MIN});
  EXPECT_EQ(MissionPreparationPageShown(w.Mission, -1).MonthsText.rfind("-2147483653 ", 0), 0u);

  // The rocket's building ends at the event: long past it is whole, far ahead not begun.
  const struct {
    int32_t Event;
    bool Whole;
  } rows[] = {{INT32_MIN, true}, {INT32_MAX, false}};
  w.Mission.Set(TMissionStatus::BuildingRocket);
  for (const auto& row : rows) {
    w.Mission.Put(TFutureEvent{row.Event, "готово"});
    const TMissionRocketPageShown page = MissionRocketPageShown(w.Mission);
    EXPECT_TRUE(page.Progress.Shown);
    EXPECT_EQ(page.Progress.Value, row.Whole ? page.Progress.Maximum : 0) << row.Event;
    EXPECT_EQ(page.CostText, "Идет создание, осталось месяцев: " +
                                 std::to_string(int64_t(row.Event) - 5) + " ");
  }
}

}  // namespace
