// The space overview: the next-turn button, the events area, the body strip and the cards.
#include <QApplication>
#include <QListWidget>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"
#include "ui/automation/ui_script.h"
#include "ui/space/space_view.h"
#include "ui/widgets/theme.h"
#include "ui/ui_fixture.h"

namespace {
// Drives a real main window by widget name and compares the captions, heights, opacities and
// enabled states it shows with the game world behind it. Each test begins with NewGame, then
// changes the world through clicks or by writing components directly. A direct write is followed
// by Refresh, UpdateAllViews or a card's ShowData, so that the widgets are read after they have
// taken it in. The mission tests share one mission, looked up by name, and mostly read it through
// the first card.
int32_t Today(TECSWorld& world) { return world.Singleton<TGameDate>().v; }

// Gives "#aarrggbb", the form the fill property is compared in; QColor's default name would drop
// the alpha.
QString Argb(const QColor& colour) { return colour.name(QColor::HexArgb); }
}  // namespace

TEST_F(TUiTest, NextTurnWithAMissionReadyToLaunchOnlyOpensTheMissions) {
  Main->NewGame();
  const TECSEntity mission = MissionNamed("Испытательный запуск");
  ASSERT_TRUE(AcceptMission(mission));
  // The status is set directly, skipping payload, rocket and date, because this one value is what
  // changes the button's caption.
  mission.Set(TMissionStatus::Launch);
  Main->Space()->Refresh();
  EXPECT_EQ(Text("btNextTurn"), "К запускам");
  Click("btNextTurn");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Missions);
  // The date still at 0 shows that the click played no turn.
  EXPECT_EQ(Today(World()), 0);
  EXPECT_FALSE(std::filesystem::exists(Folder / "Автосохранение.sav"));
}

TEST_F(TUiTest, NextTurnSavesThenPlaysTheMonth) {
  Main->NewGame();
  EXPECT_EQ(Text("btNextTurn"), "След. ход");
  Click("btNextTurn");
  EXPECT_EQ(Today(World()), 1);
  // Dates count months from January 1955 as 0, so 1 reads as February 1955.
  EXPECT_EQ(Text("lbDate"), "Февраль 1955");
  EXPECT_EQ(Main->MainMenu() != nullptr, true);
  // The automatic save holds the month before the turn; its file is written on the window's
  // save thread.
  Main->WaitForSaves();
  EXPECT_TRUE(std::filesystem::exists(Folder / "Автосохранение.sav"));
  EXPECT_EQ(Text("lbSlots").isEmpty(), true);  // nothing selected in the slot list
}

// The emptying loops take Dense[0] until DenseUsed reaches 0, since every removal shifts what the
// storage holds and an advancing index could skip entries.
TEST_F(TUiTest, FutureEventsLineAndList) {
  Main->NewGame();
  // Only our six events: the earliest is listed first whatever the storage order.
  auto& events = World().Storage<TFutureEvent>();
  while (events.DenseUsed > 0) World().Unpack(events.Dense[0]).Remove<TFutureEvent>();
  for (const int32_t month : {30, 12, 50, 7, 44, 21})
    World().NewEntity().Add(TFutureEvent{month, "Событие " + std::to_string(month)});
  Main->Space()->Refresh();
  QWidget* area = Main->Space()->EventsArea();
  // Month 7 is the smallest of the six: 7 / 12 = 0 gives 1955, and remainder 7 is the eighth
  // month, August.
  EXPECT_EQ(Text("lbEventOneLine"), "▶ Август 1955 Событие 7");
  EXPECT_EQ(area->height(), 28);
  EXPECT_FALSE(Widget("lbxEvents")->isVisible());

  Click("lbEventOneLine");
  EXPECT_EQ(Text("lbEventOneLine"), "▼ Август 1955 Событие 7");
  auto* list = qobject_cast<QListWidget*>(Widget("lbxEvents"));
  // The event already shown in the line is left out of the list, so 6 - 1 = 5 rows remain,
  // starting with month 12, which is January 1956.
  ASSERT_EQ(list->count(), 5);
  EXPECT_EQ(list->item(0)->text(), "Январь 1956 Событие 12");
  // The open area grows with its rows: 5 * 24 + 34 = 154, against 130 for the list inside it,
  // leaving 24 for the line above and the spacing.
  EXPECT_EQ(area->height(), 5 * 24 + 34);
  EXPECT_EQ(list->height(), 5 * 24 + 10);

  while (events.DenseUsed > 0) World().Unpack(events.Dense[0]).Remove<TFutureEvent>();
  Main->Space()->Refresh();
  // Without events the area folds away entirely, rather than keeping the 28 of its closed line.
  EXPECT_EQ(area->height(), 0);
}

TEST_F(TUiTest, BodyTilesOpacityAndMarks) {
  Main->NewGame();
  const auto& tiles = Main->Space()->PlanetButtons();
  ASSERT_FALSE(tiles.empty());
  // With no body chosen every tile is at half opacity.
  for (TPlanetTile* tile : tiles) EXPECT_DOUBLE_EQ(tile->Opacity(), 0.5);
  TPlanetTile* earth = nullptr;
  for (TPlanetTile* tile : tiles)
    if (World().Unpack(tile->Tag).Get<TSpaceBody>().name == "Земля") earth = tile;
  ASSERT_NE(earth, nullptr);
  // isVisibleTo asks whether the mark would show if the tile did, so the answer does not depend on
  // the tile's own parents being visible.
  EXPECT_TRUE(earth->findChild<QWidget*>("RedDot")->isVisibleTo(earth));
  EXPECT_FALSE(earth->findChild<QWidget*>("lbCount")->isVisibleTo(earth));

  EXPECT_TRUE(ClickWidget(*earth));
  for (TPlanetTile* tile : tiles) EXPECT_DOUBLE_EQ(tile->Opacity(), tile == earth ? 1.0 : 0.5);
  // A second click on the chosen tile clears the choice, and all the tiles return to 0.5.
  EXPECT_TRUE(ClickWidget(*earth));
  for (TPlanetTile* tile : tiles) EXPECT_DOUBLE_EQ(tile->Opacity(), 0.5);

  ASSERT_TRUE(AcceptMission(MissionNamed("Испытательный запуск")));
  Main->UpdateAllViews();
  // The tile is fetched again after the update instead of reusing the old pointer; this relies on
  // Earth being first in the strip.
  earth = Main->Space()->PlanetButtons()[0];
  auto* count = earth->findChild<QLabel*>("lbCount");
  EXPECT_TRUE(count->isVisibleTo(earth));
  EXPECT_EQ(count->text(), "1");
}

TEST_F(TUiTest, OfferedMissionCard) {
  Main->NewGame();
  Click("btnMissions");
  EXPECT_EQ(Text("MissionCard_0/lbName"), "ЭТАП: Испытательный запуск");
  EXPECT_EQ(Text("MissionCard_0/lbLine1"), "ПН: не создан дизайн");
  EXPECT_EQ(Fill("MissionCard_0/shDot1"), Argb(theme::Yellow));
  EXPECT_EQ(Fill("MissionCard_0/shDot2"), Argb(theme::Yellow));  // no payload yet
  EXPECT_EQ(Text("MissionCard_0/btAction"), "Принять");
  EXPECT_EQ(Widget("MissionCard_0")->property("look").toString(), "panelstyle");
  // The tooltip names the mission in full, for names cut short on the card.
  EXPECT_TRUE(Widget("MissionCard_0/lbName")->toolTip().startsWith("ЭТАП: Испытательный запуск\n\n"));

  // With every slot taken the offer is blocked.
  World().SingletonEntity<TMaxMissions>().Set(TMaxMissions{0});
  // A limit of 0 is reached with no mission accepted, so the blocked state needs no other missions
  // to fill the slots.
  Main->Space()->Refresh();
  EXPECT_EQ(Text("MissionCard_0/btAction"), "Заблокировано");
  EXPECT_FALSE(Widget("MissionCard_0/btAction")->isEnabled());
}

TEST_F(TUiTest, AcceptingFromTheCard) {
  Main->NewGame();
  Click("btnMissions");
  Click("MissionCard_0/btAction");
  const TECSEntity mission = MissionNamed("Испытательный запуск");
  // Having a TMissionStatus at all is what tells an accepted mission from an offered one.
  EXPECT_TRUE(mission.Has<TMissionStatus>());
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Missions);
  // The active view has to be chosen first: only then does MissionCard_0 stand for the accepted
  // mission.
  Main->Space()->SetView(TSpaceView::svActive);
  EXPECT_EQ(Text("MissionCard_0/lbLine1"), "Выберите нагрузку");
}

TEST_F(TUiTest, AcceptedMissionCardByStatus) {
  Main->NewGame();
  const TECSEntity mission = MissionNamed("Испытательный запуск");
  ASSERT_TRUE(AcceptMission(mission));
  // One card is reused for all the rows, so every ShowData must also overwrite or hide what the
  // row before left on it.
  TfrMissionCard* card = Main->Space()->MissionCards()[0];
  const int32_t today = Today(World());
  TMissionStages stages = mission.Get<TMissionStages>();
  // The name comes from stages[0] while the row adds TCurrentStage{1}: the current stage is
  // counted from 1.
  const std::string stageName = stages.stages[0].Get<TMissionStage>().name;
  // Planned, Event and Stage say which components the mission carries besides its status. They
  // matter to the text: Flight alone reads "В полете", but with a stage and an event it shows the
  // stage's name and the months left. With both a planned launch and an event, SelectingLaunch
  // counts to the launch, 2 months, not to the event at 3.
  const struct {
    TMissionStatus Status;
    bool Planned, Event, Stage;
    QString First, Second, Button;
    bool Enabled;
  } rows[] = {
      {TMissionStatus::BuildingPayload, false, true, false, "Строительство нагрузки",
       "осталось 3 мес.", "Посмотреть", true},
      {TMissionStatus::SelectingRocket, false, false, false, "Выберите ракету", "", "Перейти", true},
      {TMissionStatus::BuildingRocket, false, true, false, "Строительство ракеты", "осталось 3 мес.",
       "Посмотреть", true},
      {TMissionStatus::SelectingLaunch, false, false, false, "Выберите дату запуска", "", "Перейти",
       true},
      {TMissionStatus::SelectingLaunch, true, true, false, "Запуск через", "2 мес.", "Посмотреть",
       true},
      {TMissionStatus::Launch, false, false, false, "Готов к запуску", "", "Перейти", true},
      {TMissionStatus::Flight, false, false, false, "В полете", "", "Перейти", true},
      {TMissionStatus::Flight, false, true, true, QString::fromStdString(stageName),
       "осталось 3 мес.", "Посмотреть", true},
      {TMissionStatus::Failed, false, false, false, "Провалена", "", "Завершено", false},
      {TMissionStatus::Complete, false, false, false, "Завершена", "", "Завершено", false},
  };
  for (const auto& row : rows) {
    mission.Set(row.Status);
    // Components of the previous row are taken off first; otherwise the event of BuildingPayload
    // would still be on the mission for SelectingRocket.
    if (mission.Has<TPlannedLaunch>()) mission.Remove<TPlannedLaunch>();
    if (mission.Has<TFutureEvent>()) mission.Remove<TFutureEvent>();
    if (mission.Has<TCurrentStage>()) mission.Remove<TCurrentStage>();
    if (row.Planned) mission.Add(TPlannedLaunch{today + 2});
    if (row.Event) mission.Add(TFutureEvent{today + 3, "готово"});
    if (row.Stage) mission.Add(TCurrentStage{1});
    card->ShowData(mission);
    const QString what = row.First;
    EXPECT_EQ(Text("MissionCard_0/lbLine1"), row.First) << what.toStdString();
    // An empty Second means the line is hidden, not merely blank.
    EXPECT_EQ(card->findChild<QLabel*>("lbLine2")->isVisibleTo(card), !row.Second.isEmpty())
        << what.toStdString();
    if (!row.Second.isEmpty()) {
      EXPECT_EQ(Text("MissionCard_0/lbLine2"), row.Second);
    }
    // The dots belong to the offered card and stay hidden for every status here.
    EXPECT_FALSE(card->findChild<QWidget*>("shDot1")->isVisibleTo(card));
    EXPECT_EQ(Text("MissionCard_0/btAction"), row.Button) << what.toStdString();
    EXPECT_EQ(Widget("MissionCard_0/btAction")->isEnabled(), row.Enabled) << what.toStdString();
    // The highlight follows the caption: "Перейти" gets it, while "Посмотреть" and "Завершено"
    // keep the plain panel.
    EXPECT_EQ(card->property("look").toString(),
              row.Button == "Перейти" ? "panelhighlightstyle" : "panelstyle")
        << what.toStdString();
  }
}

// Months to any stored date are shown as they are, without wrapping past the int32 range.
TEST_F(TUiTest, MissionCardMonthsOfExtremeDatesDoNotWrap) {
  Main->NewGame();
  const TECSEntity mission = MissionNamed("Испытательный запуск");
  ASSERT_TRUE(AcceptMission(mission));
  // A date of 5 pushes the difference out of range: -2147483648 - 5 = -2147483653, which 32-bit
  // arithmetic would wrap to +2147483643.
  World().SingletonRef<TGameDate>().v = 5;
  TfrMissionCard* card = Main->Space()->MissionCards()[0];
  mission.Set(TMissionStatus::SelectingLaunch);
  mission.Put(TPlannedLaunch{INT32_MIN});
  card->ShowData(mission);
  EXPECT_EQ(Text("MissionCard_0/lbLine2"), "-2147483653 мес.");
  // The same date now goes through the other text, the months left to an event.
  mission.Set(TMissionStatus::BuildingRocket);
  mission.Put(TFutureEvent{INT32_MIN, "готово"});
  card->ShowData(mission);
  EXPECT_EQ(Text("MissionCard_0/lbLine2"), "осталось -2147483653 мес.");
}
