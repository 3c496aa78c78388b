// The missions tab through its widgets: the empty list, the page each status opens and the page
// row, the cancel button and its question, the rocket lists and the kick-stage toggle, the
// requirements memo, withdrawing a planned launch, the selection kept by mission, and the space
// overview and the month opening a mission here.
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>

#include "mechanics/actions/mission_actions.h"
#include "model/components.h"
#include "ui/cards/rocket_cards.h"
#include "ui/missions/mission_rocket.h"
#include "ui/missions/missions_screen.h"
#include "ui/space/space_view.h"
#include "ui/widgets/dialogs.h"
#include "ui/ui_fixture.h"

namespace {
// The tests put mission entities of a new game into a chosen status, let the missions screen
// rebuild itself from the world, then read its widgets and press them. Status comes either from
// AcceptMission, the game's own action, or from Accept, which writes the component directly to
// reach a later step at once. After a direct write, Show must run before a widget is checked;
// after a click the tests mostly read the screen straight away, so the click itself has to refresh
// it. Results are checked on the widgets and in the mission's components.
class MissionsTab : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    Main->NewGame();
    Mission = MissionNamed("Испытательный запуск");
  }
  // Handles both a mission without a status and one that already has one. It skips the steps
  // before that status, so the mission may have no payload or rocket chosen.
  void Accept(TECSEntity mission, TMissionStatus status) {
    if (!mission.Has<TMissionStatus>()) mission.Add(status);
    mission.Set(status);
  }
  // The tab must be selected and the pending events handled before visibility is read, because Qt
  // reports a widget as visible only when all its parents are shown too.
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
    // Takes the first mission that has no status yet, so the result depends on what was accepted
    // before the call; it is null when none is left.
    for (auto [mission, data] : World().Each<TMission>())
      if (mission != Mission && !mission.Has<TMissionStatus>()) return mission;
    return TECSEntity::Null();
  }
  TECSEntity Mission;
};

TEST_F(MissionsTab, WithoutAcceptedMissionsOnlyTheHintIsShown) {
  Show();
  // The new game does have missions, but none carries a TMissionStatus yet, and that component is
  // what puts a mission in the list.
  EXPECT_EQ(Combo("cbMissions").count(), 0);
  EXPECT_EQ(Text("lbSelectMission"), "Планируйте миссии во вкладке \"Космос\"");
  for (const char* name : {"tcPages", "layStages", "btCancel"}) EXPECT_FALSE(Shown(name)) << name;
  EXPECT_TRUE(Screen().SelectedMission.IsNull());
}

TEST_F(MissionsTab, EachStatusOpensItsPageAndThePlayerLooksBackOnly) {
  Accept(Mission, TMissionStatus::SelectingRocket);
  Show();
  EXPECT_EQ(Text("lbSelectMission"), "Выберите миссию");
  // Pages follow the order of preparation: 0 payload, 1 rocket, 2 launch date, 3 flight. A mission
  // selecting its rocket has got as far as page 1, so there is no next button here.
  EXPECT_EQ(Screen().Page(), 1);
  EXPECT_EQ(Text("lbCurStage"), "Ракета носитель");
  EXPECT_FALSE(Shown("btNext"));
  Click("btPrev");
  EXPECT_EQ(Screen().Page(), 0);
  EXPECT_EQ(Text("lbCurStage"), "Полезная нагрузка");
  EXPECT_FALSE(Shown("btPrev"));
  // The next button returns on page 0 because page 1 has already been reached, and goes away again
  // there.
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
  // The answer is queued before the click, since the question is asked and answered while the
  // click is handled.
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
  // Counts visible cards rather than the length of the list, so a design that is filtered out but
  // still has a card is left out.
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
  // The stages array holds entity handles, so setting the component through this local copy
  // changes the mission's own stage; the array need not be written back.
  stages.stages[0].Set(stage);
  Show();
  EXPECT_EQ(shown(), 1);
  ASSERT_TRUE(Widget("btTabRB")->isEnabled());
  Click("btTabRB");
  EXPECT_TRUE(Shown("sbKickStages"));
  EXPECT_FALSE(Shown("sbRockets"));
  // Back to a suborbital flight: the kick-stage list gives way to the rockets.
  Mission.Add(TSuborbital{});
  // The kick-stage list was left open by the click above, so the page has to leave it by itself.
  Show();
  EXPECT_TRUE(Shown("sbRockets"));
  EXPECT_FALSE(Screen().RocketPage()->KickstageTab);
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
  // The leading line break and endsWith pin the duration as the memo's last line: a total of zero
  // is still written out, not dropped.
  EXPECT_TRUE(memo.endsWith("\nДлительность миссии: 0 дней")) << memo.toStdString();
  EXPECT_EQ(Text("lbHint"), "Нет подходящих ПН. Создайте во вкладке \"ПН\"");
  EXPECT_FALSE(Widget("btBuildPayload")->isEnabled());
  EXPECT_EQ(Widget("btBuildPayload")->toolTip(), "Выберите полезную нагрузку");
}

TEST_F(MissionsTab, WithdrawingAPlannedLaunchLeavesNoMonthChosen) {
  Accept(Mission, TMissionStatus::SelectingLaunch);
  const int32_t month = World().Singleton<TGameDate>().v + 3;
  Mission.Put(TPlannedLaunch{month});
  // The plan and its event carry the same month, and withdrawing the launch has to remove both.
  Mission.Put(TFutureEvent{month, "Запуск"});
  Show();
  EXPECT_EQ(Screen().Page(), 2);
  QComboBox& dates = Combo("cbLaunchDates");
  EXPECT_EQ(dates.count(), 24);
  EXPECT_FALSE(dates.isEnabled());
  // The item's data is the absolute month, while the label below counts from today: in a new game
  // the date is 0, so month 3 reads as three months to go.
  EXPECT_EQ(dates.currentData().toInt(), month);
  EXPECT_EQ(Text("lbLaunchMonths"), "3 месяцев до запуска");
  EXPECT_EQ(Text("btSelectLaunch"), "Перенести запуск");
  Click("btSelectLaunch");
  EXPECT_FALSE(Mission.Has<TPlannedLaunch>());
  EXPECT_FALSE(Mission.Has<TFutureEvent>());
  EXPECT_EQ(Screen().Page(), 2);
  EXPECT_TRUE(dates.isEnabled());
  // An index of -1 is Qt's empty selection; with no date chosen, the same button now offers
  // approval but stays disabled.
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
  // The order of the list is not assumed. Both entities are read from the item data now, before
  // the list changes.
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
  // The second mission moves from index 1 to index 0 here, so a selection remembered by index
  // would not find it.
  Show();
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(Screen().SelectedMission, second);
  EXPECT_EQ(list.currentText().toStdString(), second.Get<TMission>().name);
  EXPECT_EQ(Screen().Page(), second == Mission ? 0 : 1);

  // The selected mission leaves: the first item is shown.
  Accept(first, TMissionStatus::SelectingPayload);
  // The status is removed behind the screen's back, so Show has to notice that the selected
  // mission is gone.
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
  // Two different missions in turn: whichever was selected at first, at least one round has to
  // change the selection.
  for (const TECSEntity wanted : {other, Mission}) {
    TfrMissionCard* card = nullptr;
    for (TfrMissionCard* each : Main->Space()->MissionCards())
      if (each->isVisible() && each->Entity == wanted) card = each;
    ASSERT_NE(card, nullptr);
    // The path starts with the card's own name, so the button pressed is the one inside that card.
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
  // Makes sure the waiting mission is not selected beforehand, so the change below can come only
  // from the click.
  ASSERT_EQ(Screen().SelectedMission, Mission);
  Main->SelectTab(TGameTab::Space);
  QApplication::processEvents();

  Click("btNextTurn");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Missions);
  EXPECT_EQ(Screen().SelectedMission, waiting);
  EXPECT_EQ(Combo("cbMissions").currentText().toStdString(), waiting.Get<TMission>().name);
  EXPECT_EQ(Screen().Page(), 3);  // the flight page, where the launch is played
  // The date is still that of the new game: a turn stopped by a waiting launch does not advance
  // the month.
  EXPECT_EQ(World().Singleton<TGameDate>().v, 0);
}

}  // namespace
