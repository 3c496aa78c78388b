// The missions tab through its widgets: the empty list, the page each status opens and the page
// row, the cancel button and its question, the rocket lists and the kick-stage toggle, the
// requirements memo, withdrawing a planned launch, the selection kept by mission, and the space
// overview and the month opening a mission here.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "ui/cards/rocket_cards.h"
#include "ui/missions/mission_rocket.h"
#include "ui/missions/missions_screen.h"
#include "ui/automation/widget_dump.h"
#include "ui/space/space_view.h"
#include "ui/widgets/dialogs.h"
#include "ui/ui_fixture.h"

namespace {
class MissionsTab : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    Main->NewGame();
    Mission = MissionNamed("Испытательный запуск");
  }
  void Accept(TECSEntity mission, TMissionStatus status) {
    if (!mission.Has<TMissionStatus>()) mission.Add(status);
    mission.Set(status);
  }
  void Show() {
    Main->UpdateAllViews();
    Main->SelectTab(TGameTab::Missions);
    QApplication::processEvents();
  }
  TfrMissions& Screen() { return *Main->Missions(); }
  bool Shown(const QString& name) { return Widget(name)->isVisible(); }
  QComboBox& Combo(const QString& name) { return *qobject_cast<QComboBox*>(Widget(name)); }
  // Another mission of the new game, accepted as it is.
  TECSEntity OtherMission() {
    for (auto [mission, data] : World().Each<TMission>())
      if (mission != Mission && !mission.Has<TMissionStatus>()) return mission;
    return TECSEntity::Null();
  }
  TECSEntity Mission;
};

TEST_F(MissionsTab, WithoutAcceptedMissionsOnlyTheHintIsShown) {
  Show();
  EXPECT_EQ(Combo("cbMissions").count(), 0);
  EXPECT_EQ(Text("lbSelectMission"), "Планируйте миссии во вкладке \"Космос\"");
  for (const char* name : {"tcPages", "layStages", "btCancel"}) EXPECT_FALSE(Shown(name)) << name;
  EXPECT_TRUE(Screen().SelectedMission.IsNull());
  // The list stays where it stands with a mission, under its label at the top.
  QApplication::processEvents();
  const QWidget* list = Widget("cbMissions");
  EXPECT_LT(list->mapTo(&Screen(), QPoint(0, 0)).y(), 80);
  EXPECT_LT(Widget("lbSelectMission")->height(), 60);
}

TEST_F(MissionsTab, EachStatusOpensItsPageAndThePlayerLooksBackOnly) {
  Accept(Mission, TMissionStatus::SelectingRocket);
  Show();
  EXPECT_EQ(Text("lbSelectMission"), "Выберите миссию");
  EXPECT_EQ(Screen().Page(), 1);
  EXPECT_EQ(Text("lbCurStage"), "Ракета носитель");
  EXPECT_FALSE(Shown("btNext"));
  Click("btPrev");
  EXPECT_EQ(Screen().Page(), 0);
  EXPECT_EQ(Text("lbCurStage"), "Полезная нагрузка");
  EXPECT_FALSE(Shown("btPrev"));
  ASSERT_TRUE(Shown("btNext"));
  Click("btNext");
  EXPECT_EQ(Screen().Page(), 1);
  EXPECT_FALSE(Shown("btNext"));
  EXPECT_TRUE(Shown("btCancel"));

  // Over: the flight page, nothing to cancel.
  Mission.Set(TMissionStatus::Complete);
  Show();
  EXPECT_EQ(Screen().Page(), 3);
  EXPECT_EQ(Text("lbCurStage"), "Ход миссии");
  EXPECT_FALSE(Shown("btCancel"));
  EXPECT_FALSE(Shown("btNext"));
  EXPECT_TRUE(Shown("frMissionLaunch"));
}

TEST_F(MissionsTab, CancellingAsksFirstAndNoIsTheDefault) {
  ASSERT_TRUE(AcceptMission(Mission));
  Show();
  Click("btCancel");  // the script's default answer is not "yes"
  EXPECT_EQ(dialogs::History().back(), "Подтвердите отмену миссии");
  EXPECT_TRUE(Mission.Has<TMissionStatus>());
  dialogs::QueueAnswer("yes");
  Click("btCancel");
  EXPECT_FALSE(Mission.Has<TMissionStatus>());
  EXPECT_EQ(Combo("cbMissions").count(), 0);
  EXPECT_FALSE(Shown("btCancel"));
}

TEST_F(MissionsTab, OneStageRocketsOnlyForSuborbitalFlightsAndTheKickStageWhenItLasts) {
  for (TRocketType type : {TRocketType::Stages1, TRocketType::Stages2}) {
    const TECSEntity design = World().NewEntity();
    design.Add(TRocketTemplate{});
    design.Add(type);
    design.Add(TRocketProject{"Р-" + std::to_string(int(type) + 1)});
  }
  Accept(Mission, TMissionStatus::SelectingRocket);
  ASSERT_TRUE(Mission.Has<TSuborbital>());
  Show();
  const auto& cards = Screen().RocketPage()->Rockets();
  auto shown = [&] {
    int n = 0;
    for (QWidget* card : cards) n += card->isVisible() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 2);
  EXPECT_FALSE(Widget("btTabRB")->isEnabled());
  EXPECT_FALSE(Widget("btTabRB")->toolTip().isEmpty());

  // An orbital flight with a two-month stage: no one-stage rocket, a kick stage may be chosen.
  Mission.Remove<TSuborbital>();
  TMissionStages stages = Mission.Get<TMissionStages>();
  TMissionStage stage = stages.stages[0].Get<TMissionStage>();
  stage.time = 2;
  stages.stages[0].Set(stage);
  Show();
  EXPECT_EQ(shown(), 1);
  ASSERT_TRUE(Widget("btTabRB")->isEnabled());
  Click("btTabRB");
  EXPECT_TRUE(Shown("sbKickStages"));
  EXPECT_FALSE(Shown("sbRockets"));
  // Back to a suborbital flight: the kick-stage list gives way to the rockets.
  Mission.Add(TSuborbital{});
  Show();
  EXPECT_TRUE(Shown("sbRockets"));
  EXPECT_FALSE(Screen().RocketPage()->KickstageTab);
}

// The rocket list opens on the chosen rocket, the only card that reads "Выбрано", and every
// card shows its design's open problems.
TEST_F(MissionsTab, TheRocketListOpensOnTheChosenRocketWithTheProblemsShown) {
  std::vector<TECSEntity> designs;
  for (int i = 0; i < 8; ++i) {
    const TECSEntity design = World().NewEntity();
    design.Add(TRocketTemplate{});
    design.Add(TRocketType::Stages1);
    design.Add(TRocketProject{"Р-" + std::to_string(i + 1)});
    designs.push_back(design);
  }
  const TECSEntity problem = World().NewEntity();
  TProblemInfo info;
  info.known.Include(TProblemFact::pfName);
  problem.Add(info);
  problem.Add(TProblemState{});
  TProblems list;
  list.items[size_t(list.count++)] = problem;
  designs.front().Add(list);
  Accept(Mission, TMissionStatus::BuildingRocket);
  Mission.Put(TSelectedRocket{designs.back()});
  Mission.Put(TFutureEvent{CurrentDate(World()) + 2, "Создание Р-8 завершено"});
  Show();
  ASSERT_EQ(Screen().Page(), 1);
  QApplication::processEvents();

  const auto& cards = Screen().RocketPage()->Rockets();
  ASSERT_EQ(cards.size(), designs.size());
  auto* scroll = qobject_cast<QScrollArea*>(Widget("sbRockets"));
  ASSERT_NE(scroll, nullptr);
  for (size_t i = 0; i < cards.size(); ++i) {
    const bool chosen = i + 1 == cards.size();
    EXPECT_EQ(cards[i]->findChild<QPushButton*>("btAction")->text(),
              chosen ? "Выбрано" : "Выбрать") << i;
    EXPECT_EQ(cards[i]->findChild<QLabel*>("lbProblems")->isVisibleTo(cards[i]), i == 0) << i;
  }
  const QRect seen = scroll->viewport()->rect();
  const QPoint top = cards.back()->mapTo(scroll->viewport(), QPoint(0, 0));
  EXPECT_TRUE(seen.contains(top) && seen.contains(top + QPoint(0, cards.back()->height() - 1)))
      << top.y() << " of " << seen.height();
}

// The pages follow their tables: the cards' heights, and the flight page's places (the page,
// 441 high, holds the table's frame of 421), with every caption whole in its place.
TEST_F(MissionsTab, CardsAndTheFlightPageStandWhereTheirTablesPutThem) {
  for (TRocketType type : {TRocketType::Stages1, TRocketType::RB}) {
    const TECSEntity design = World().NewEntity();
    design.Add(TRocketTemplate{});
    design.Add(type);
    design.Add(TRocketProject{"Р-" + std::to_string(int(type))});
    if (type == TRocketType::RB) design.Add(TIsRBDesign{1000});
  }
  Accept(Mission, TMissionStatus::SelectingRocket);
  Show();
  EXPECT_EQ(Widget("MissionRocket_0")->height(), 92);
  EXPECT_EQ(Widget("MissionRB_0")->height(), 104);

  Mission.Set(TMissionStatus::Complete);
  Show();
  ASSERT_EQ(Screen().Page(), 3);
  QWidget* page = Widget("frMissionLaunch");
  const std::pair<const char*, QRect> places[] = {
      {"Label18", {24, 48, 336, 23}},        {"rectChances", {24, 94, 313, 50}},
      {"ProgressBar4", {24, 152, 313, 10}},  {"btLaunch", {104, 170, 153, 49}},
      {"btFix", {104, 170, 153, 49}},        {"btNextStage", {104, 170, 153, 49}},
      {"btRemove", {104, 170, 153, 49}},     {"lbNextStage", {0, 180, 360, 23}},
      {"pbNextStage", {24, 199, 313, 20}},   {"Memo1", {24, 240, 313, 173}}};
  for (const auto& [name, place] : places) {
    QWidget* widget = page->findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr) << name;
    if (std::string(name) == "Memo1" && page->findChild<QWidget*>("MemoEffects")->isVisible())
      continue;  // the damage list takes half of the place
    EXPECT_EQ(QRect(widget->mapTo(page, QPoint(0, 0)), widget->size()), place) << name;
    EXPECT_FALSE(TextCut(*widget)) << name;
  }
  EXPECT_LE(page->findChild<QWidget*>("Memo1")->mapTo(page, QPoint(0, 173)).y(), page->height());
}

TEST_F(MissionsTab, TheRequirementsOfAMissionWhoseStagesTakeNoTime) {
  const TMissionStages stages = Mission.Get<TMissionStages>();
  for (int32_t i = 0; i < stages.count; ++i) {
    TMissionStage stage = stages.stages[size_t(i)].Get<TMissionStage>();
    stage.time = 0;
    stages.stages[size_t(i)].Set(stage);
  }
  ASSERT_TRUE(AcceptMission(Mission));
  Show();
  EXPECT_EQ(Screen().Page(), 0);
  const QString memo = qobject_cast<QPlainTextEdit*>(Widget("mmRocketNeeds"))->toPlainText();
  EXPECT_TRUE(memo.endsWith("\nДлительность миссии: 0 месяцев")) << memo.toStdString();
  EXPECT_EQ(Text("lbHint"), "Нет подходящих ПН. Создайте во вкладке \"ПН\"");
  EXPECT_FALSE(Widget("btBuildPayload")->isEnabled());
  EXPECT_EQ(Widget("btBuildPayload")->toolTip(), "Выберите полезную нагрузку");
}

TEST_F(MissionsTab, WithdrawingAPlannedLaunchLeavesNoMonthChosen) {
  Accept(Mission, TMissionStatus::SelectingLaunch);
  const int32_t month = World().Singleton<TGameDate>().v + 3;
  Mission.Put(TPlannedLaunch{month});
  Mission.Put(TFutureEvent{month, "Запуск"});
  Show();
  EXPECT_EQ(Screen().Page(), 2);
  QComboBox& dates = Combo("cbLaunchDates");
  EXPECT_EQ(dates.count(), 24);
  EXPECT_FALSE(dates.isEnabled());
  EXPECT_EQ(dates.currentData().toInt(), month);
  EXPECT_EQ(Text("lbLaunchMonths"), "3 месяца до запуска");
  EXPECT_EQ(Text("btSelectLaunch"), "Перенести запуск");
  Click("btSelectLaunch");
  EXPECT_FALSE(Mission.Has<TPlannedLaunch>());
  EXPECT_FALSE(Mission.Has<TFutureEvent>());
  EXPECT_EQ(Screen().Page(), 2);
  EXPECT_TRUE(dates.isEnabled());
  EXPECT_EQ(dates.currentIndex(), -1);
  EXPECT_EQ(Text("btSelectLaunch"), "Одобрить план полета");
  EXPECT_FALSE(Widget("btSelectLaunch")->isEnabled());
  EXPECT_EQ(Widget("btSelectLaunch")->toolTip(), "Выберите дату запуска");
  EXPECT_FALSE(Shown("lbLaunchMonths"));
}

TEST_F(MissionsTab, TheSelectedMissionStaysWhenAnEarlierOneLeaves) {
  ASSERT_TRUE(AcceptMission(Mission));
  Accept(OtherMission(), TMissionStatus::SelectingRocket);
  Show();
  QComboBox& list = Combo("cbMissions");
  ASSERT_EQ(list.count(), 2);
  const TECSEntity first = World().Unpack(list.itemData(0).toUInt());
  const TECSEntity second = World().Unpack(list.itemData(1).toUInt());
  list.setCurrentIndex(1);
  EXPECT_EQ(Screen().SelectedMission, second);
  // The build button of the page shown answers for the mission now chosen.
  if (second == Mission)
    EXPECT_EQ(Widget("btBuildPayload")->toolTip(), "Выберите полезную нагрузку");
  else
    EXPECT_EQ(Widget("btBuildRocket")->toolTip(), "Выберите ракету");

  // The first mission leaves the list (cancelled); the second stays selected.
  ASSERT_TRUE(CancelMission(first));
  Show();
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(Screen().SelectedMission, second);
  EXPECT_EQ(list.currentText().toStdString(), second.Get<TMission>().name);
  EXPECT_EQ(Screen().Page(), second == Mission ? 0 : 1);

  // The selected mission leaves: the first item is shown.
  Accept(first, TMissionStatus::SelectingPayload);
  second.Remove<TMissionStatus>();
  Show();
  EXPECT_EQ(Screen().SelectedMission, first);
  EXPECT_EQ(list.currentIndex(), 0);
}

TEST_F(MissionsTab, TheSpaceOverviewOpensTheMissionOfACard) {
  ASSERT_TRUE(AcceptMission(Mission));
  const TECSEntity other = OtherMission();
  Accept(other, TMissionStatus::SelectingLaunch);
  Show();
  Main->SelectTab(TGameTab::Space);
  QApplication::processEvents();
  for (const TECSEntity wanted : {other, Mission}) {
    TfrMissionCard* card = nullptr;
    for (TfrMissionCard* each : Main->Space()->MissionCards())
      if (each->isVisible() && each->Entity == wanted) card = each;
    ASSERT_NE(card, nullptr);
    Click(card->objectName() + "/btAction");
    EXPECT_EQ(Main->CurrentTab(), TGameTab::Missions);
    EXPECT_EQ(Screen().SelectedMission, wanted);
    EXPECT_EQ(Screen().Page(), wanted == other ? 2 : 0);
    Main->SelectTab(TGameTab::Space);
    QApplication::processEvents();
  }
}

TEST_F(MissionsTab, TheMonthStoppedByAMissionOpensTheMissionsScreenOnIt) {
  // Two accepted missions; the second waits for its launch, the first is shown until the click.
  ASSERT_TRUE(AcceptMission(Mission));
  const TECSEntity waiting = OtherMission();
  Accept(waiting, TMissionStatus::Launch);
  Show();
  ASSERT_EQ(Combo("cbMissions").count(), 2);
  ASSERT_EQ(Screen().SelectedMission, Mission);
  Main->SelectTab(TGameTab::Space);
  QApplication::processEvents();

  Click("btNextTurn");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Missions);
  EXPECT_EQ(Screen().SelectedMission, waiting);
  EXPECT_EQ(Combo("cbMissions").currentText().toStdString(), waiting.Get<TMission>().name);
  EXPECT_EQ(Screen().Page(), 3);  // the flight page, where the launch is played
  EXPECT_EQ(World().Singleton<TGameDate>().v, 0);
}

}  // namespace
