// The main window: the refresh and its one message, the month's failed automatic save, the top
// bar, the slot list, new games and loads replacing the running game, tab looks, and the
// developer switches.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <chrono>
#include <fstream>

#include "ecs/persistence/save_slots.h"
#include "mechanics/economy/economy.h"
#include "mechanics/actions/mission_actions.h"
#include "mechanics/actions/design_actions.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"
#include "ui/app/application.h"
#include "ui/app/command_line.h"
#include "ui/widgets/dialogs.h"
#include "present/fleet_list_shown.h"
#include "ui/app/game_tabs.h"
#include "ui/automation/widget_dump.h"
#include "ui/menu/main_menu.h"
#include "ui/ui_fixture.h"

namespace {
// Drives the main window through its widgets and compares label texts, tab states and the message
// history with what the running world holds. A test starts a game by button or by Main->NewGame(),
// changes the world through Click or by writing components, and refreshes the window before it
// reads the labels. World() gives the world of the current game, so a new game or a load changes
// what it refers to. Notifications wait in that world as entities until a full refresh collects
// them. The command line is checked twice: the switch parser alone, then its effect on the
// selected tab.
void Notify(TECSWorld& world, const std::string& text) { world.NewEntity().Add(TShowNotification{text}); }
}  // namespace

TEST_F(TUiTest, FreshFolderListsSixEmptySlotsAndOnlyTheSavesTab) {
  QListWidget* slots = Main->MainMenu()->SlotList();
  ASSERT_EQ(slots->count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(slots->item(i)->text().endsWith(" - пусто")) << i;
  EXPECT_EQ(slots->item(0)->text(), "Автосохранение - пусто");
  EXPECT_EQ(Main->windowTitle(), "Zelvora");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Saves);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Main->Tabs()->isTabEnabled(i)) << i;
  // Nothing to save yet, and the button says so.
  EXPECT_FALSE(Widget("btSave")->isEnabled());
  EXPECT_EQ(Widget("btSave")->toolTip(), "Нет начатой игры: сохранять нечего");
}

TEST_F(TUiTest, NewGameOpensTheSpaceTabAndReplacesARunningGame) {
  Click("btNewGame");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Space);
  EXPECT_EQ(Text("lbDate"), "Январь 1955");
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(Main->Tabs()->isTabEnabled(i)) << i;
  TECSWorld* first = &World();
  Click("btNextTurn");
  EXPECT_EQ(Text("lbDate"), "Февраль 1955");

  // The running game goes only on "yes"; no is the default.
  Main->SelectTab(TGameTab::Saves);
  const size_t asked = dialogs::History().size();
  Click("btNewGame");
  ASSERT_EQ(dialogs::History().size(), asked + 1);
  EXPECT_EQ(dialogs::History().back(), "Начать новую игру? Текущая игра будет потеряна.");
  EXPECT_EQ(&World(), first);
  EXPECT_EQ(Text("lbDate"), "Февраль 1955");
  dialogs::QueueAnswer("yes");
  Click("btNewGame");
  EXPECT_NE(&World(), first);
  EXPECT_EQ(Text("lbDate"), "Январь 1955");
  EXPECT_EQ(Main->windowTitle(), QString::number(World().EntitiesCount()));
}

TEST_F(TUiTest, PendingNotificationsMakeOneMessageUnlessQuiet) {
  Main->NewGame();
  // The history may already hold entries, so the checks count from here instead of expecting an
  // absolute size.
  const size_t before = dialogs::History().size();
  Notify(World(), "Первое");
  Notify(World(), "Второе");
  Main->UpdateAllViews();
  // Two waiting entities must add one entry, with the texts joined by "\r\n" in the order they
  // were created.
  ASSERT_EQ(dialogs::History().size(), before + 1);
  EXPECT_EQ(dialogs::History().back(), "Первое\r\nВторое");
  EXPECT_EQ(World().Count<TShowNotification>(), 0);

  Main->SetQuiet(true);
  Notify(World(), "Третье");
  Main->UpdateAllViews();
  // Quiet mode drops the message but still removes the entity; otherwise old texts would pile up
  // and appear once quiet is turned off.
  EXPECT_EQ(dialogs::History().size(), before + 1);
  EXPECT_EQ(World().Count<TShowNotification>(), 0);
}

TEST_F(TUiTest, TopBarForms) {
  Main->NewGame();
  const TECSEntity player = World().SingletonEntity<TCurrentPlayer>();
  player.Set(TMoney{472});
  player.Set(TTotalMoneyIncrease{-30});
  player.Set(TResearchPoints{15});
  player.Set(TTotalResearchIncrease{4});
  // The threshold is computed from the player's current level, so the test can stand exactly on
  // it, then one point below, whatever the number is.
  const int32_t next = SupportForNextLevel(player.Get<TSupportLevel>().v);
  player.Set(TSupportPoints{next});
  Main->UpdateView();
  // The sign of the increase picks the prefix as well as the number: -30 gives "$472K -30K", while
  // +12 further down gives "🪙472K +12K".
  EXPECT_EQ(Text("lbMoney"), "$472K -30K");
  EXPECT_EQ(Text("lbResearch"), "🧪15 +4");
  // One arg() call fills both places marked %1, so at the threshold the same number stands on each
  // side of "=".
  EXPECT_EQ(Text("lbSupport"), QString("❤%1 = %1").arg(next));
  player.Set(TTotalMoneyIncrease{12});
  player.Set(TSupportPoints{next - 1});
  Main->UpdateView();
  EXPECT_EQ(Text("lbMoney"), "🪙472K +12K");
  EXPECT_EQ(Text("lbSupport"), QString("❤%1 < %2").arg(next - 1).arg(next));
}

TEST_F(TUiTest, SaveAndLoadThroughTheMenu) {
  Click("btNewGame");
  Click("btNextTurn");
  Click("btNextTurn");
  Main->SelectTab(TGameTab::Saves);  // the menu's buttons are on its tab
  Main->MainMenu()->SlotList()->setCurrentRow(1);
  const size_t asked = dialogs::History().size();
  Click("btSave");  // an empty slot: nothing to lose, nothing asked
  EXPECT_EQ(dialogs::History().size(), asked);
  EXPECT_EQ(Main->MainMenu()->SlotList()->item(1)->text(), "Слот 1 - Март 1955");
  // Each step that would lose something asks; "no" (the default) keeps it, "yes" goes on.
  struct TStep {
    const char* button;
    bool monthFirst;  // a month is played before the step
    const char* question;
    const char* dateOnNo;
    const char* dateOnYes;
    const char* slotOnNo;
    const char* slotOnYes;
  };
  const TStep steps[] = {
      {"btNewGame", false, "Начать новую игру? Текущая игра будет потеряна.", "Март 1955",
       "Январь 1955", "Слот 1 - Март 1955", "Слот 1 - Март 1955"},
      {"btLoad", false, "Загрузить «Слот 1»? Текущая игра будет потеряна.", "Январь 1955",
       "Март 1955", "Слот 1 - Март 1955", "Слот 1 - Март 1955"},
      {"btSave", true, "Перезаписать «Слот 1»?", "Апрель 1955", "Апрель 1955",
       "Слот 1 - Март 1955", "Слот 1 - Апрель 1955"},
  };
  for (const TStep& step : steps) {
    if (step.monthFirst) Click("btNextTurn");
    for (const bool yes : {false, true}) {
      Main->SelectTab(TGameTab::Saves);
      Main->MainMenu()->SlotList()->setCurrentRow(1);
      dialogs::QueueAnswer(yes ? "yes" : "no");
      const size_t before = dialogs::History().size();
      Click(step.button);
      ASSERT_EQ(dialogs::History().size(), before + 1) << step.button;
      EXPECT_EQ(dialogs::History().back(), step.question);
      EXPECT_EQ(Text("lbDate"), yes ? step.dateOnYes : step.dateOnNo) << step.button << yes;
      EXPECT_EQ(Main->MainMenu()->SlotList()->item(1)->text(),
                yes ? step.slotOnYes : step.slotOnNo)
          << step.button << yes;
    }
  }
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Saves);
}

TEST_F(TUiTest, FailedLoadKeepsTheRunningGame) {
  Click("btNewGame");
  Click("btNextTurn");
  TECSWorld* running = &World();
  {  // a damaged save in "Слот 2"; "Слот 3" stays empty
    std::ofstream(Folder / "Слот 2.sav", std::ios::binary) << "not a saved game";
    std::ofstream(Folder / "Слот 2.meta", std::ios::binary) << "\xEF\xBB\xBFМай 1960";
  }
  Main->MainMenu()->Refresh();
  Main->SelectTab(TGameTab::Saves);
  // The damaged slot is asked about first (it might have held a game); the empty one answers at
  // once with what is wrong, in Russian.
  const std::pair<int, const char*> loads[] = {
      {2, "Загрузить «Слот 2»? Текущая игра будет потеряна."}, {3, "Слот 3 пуст"}};
  for (const auto& [row, first] : loads) {
    const size_t messages = dialogs::History().size();
    Main->MainMenu()->SlotList()->setCurrentRow(row);
    if (row == 2) dialogs::QueueAnswer("yes");
    Click("btLoad");  // the error reaches the handler, which shows it
    ASSERT_EQ(dialogs::History().size(), messages + (row == 2 ? 2 : 1)) << row;
    EXPECT_EQ(dialogs::History()[messages], first) << row;
    EXPECT_EQ(&World(), running) << row;
    EXPECT_EQ(Text("lbDate"), "Февраль 1955") << row;
    EXPECT_EQ(Main->CurrentTab(), TGameTab::Saves) << row;  // StartGame did not run
  }
}

TEST_F(TUiTest, TabLooksAskForAttention) {
  Main->NewGame();
  auto* bar = Main->Tabs()->Bar();
  // A new game: no research chosen, no designs, an offer open.
  EXPECT_EQ(bar->TabLook(int(TGameTab::Research)), TabLookAttention);
  EXPECT_EQ(bar->TabLook(int(TGameTab::Rocket)), TabLookAttention);
  EXPECT_EQ(bar->TabLook(int(TGameTab::Payload)), TabLookAttention);
  EXPECT_EQ(bar->TabLook(int(TGameTab::Space)), TabLookAttention);
  EXPECT_EQ(bar->TabLook(int(TGameTab::Missions)), TabLookNormal);
  EXPECT_EQ(bar->TabLook(int(TGameTab::Saves)), TabLookNormal);
  // Accepting the offer: the payload is not designed, but the mission waits for the player.
  ASSERT_TRUE(AcceptMission(MissionNamed("Испытательный запуск")));
  // Accepting the mission changes only the world; the tab looks follow at the next refresh.
  Main->UpdateAllViews();
  EXPECT_EQ(bar->TabLook(int(TGameTab::Missions)), TabLookAttention);
}

// The automatic save is written while the month goes on: a failed one is told on the window
// once the disk has refused it (or at once when the window waits for it), and the month is
// played all the same.
TEST_F(TUiTest, AFailedAutomaticSaveIsShownAndTheMonthStillPlayed) {
  Main->NewGame();
  Main->SetSaveFolder(Folder / "no such folder");
  const size_t before = dialogs::History().size();
  Click("btNextTurn");
  EXPECT_EQ(Text("lbDate"), "Февраль 1955");
  // The writer's report comes through the window's event loop.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (dialogs::History().size() == before && std::chrono::steady_clock::now() < end)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_EQ(dialogs::History().size(), before + 1);
  EXPECT_TRUE(dialogs::History().back().endsWith("no such folder: No such file or directory"))
      << dialogs::History().back().toStdString();
  Click("btNextTurn");
  Main->WaitForSaves();
  ASSERT_EQ(dialogs::History().size(), before + 2);
  QApplication::processEvents();  // told once
  EXPECT_EQ(dialogs::History().size(), before + 2);
  EXPECT_EQ(Text("lbDate"), "Март 1955");
  EXPECT_FALSE(std::filesystem::exists(Folder / "no such folder"));
}

// An automatic save still on its way counts as written: the list names its month, a load of it
// or a save over it waits for it, and a new game starts only once it is on the disk.
TEST_F(TUiTest, TheAutomaticSaveOnItsWayIsListedLoadedAndSavedOver) {
  const auto autosaveLine = [this] { return Main->MainMenu()->SlotList()->item(0)->text(); };
  Click("btNewGame");
  Click("btNextTurn");
  EXPECT_EQ(autosaveLine(), "Автосохранение - Январь 1955");
  EXPECT_TRUE(Main->SlotFilled(AutosaveSlot));
  Main->LoadGame(std::string(AutosaveSlot));
  EXPECT_EQ(Text("lbDate"), "Январь 1955");
  Click("btNextTurn");
  Click("btNextTurn");
  Main->SaveGame(std::string(AutosaveSlot));  // the player's save of March after the automatic one
  EXPECT_EQ(autosaveLine(), "Автосохранение - Март 1955");
  Click("btNextTurn");
  Main->NewGame();
  EXPECT_EQ(SlotListLine(Folder, AutosaveSlot), "Автосохранение - Март 1955");
  Main->LoadGame(std::string(AutosaveSlot));
  EXPECT_EQ(Text("lbDate"), "Март 1955");
}

TEST(CommandLine, SwitchSyntax) {
  // The list holds the awkward forms: another letter case, the same switch twice, where the first
  // value wins, a switch without "=", and "--shotx", which must not pass for "shot".
  const QStringList args = {"zelvora", "--Quiet", "--load=Слот 1", "--LOAD=Слот 2", "--tab", "--shotx=1"};
  const struct {
    const char* Name;
    bool Present;
    const char* Value;
  } cases[] = {{"quiet", true, ""}, {"load", true, "Слот 1"}, {"tab", true, ""},
               {"shot", false, ""}, {"exit", false, ""}};
  for (const auto& c : cases) {
    // The optional keeps two results apart: an absent switch gives no value, while "--tab" is
    // found with an empty one.
    const auto found = FindSwitch(args, c.Name);
    EXPECT_EQ(found.has_value(), c.Present) << c.Name;
    if (found) {
      EXPECT_EQ(*found, QString::fromUtf8(c.Value)) << c.Name;
    }
  }
}

TEST_F(TUiTest, TabSwitchSelectsByNameIgnoringCase) {
  Main->NewGame();
  ApplyCommandLine(*Main, {"zelvora", "--tab=Research"});
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Research);
  ApplyCommandLine(*Main, {"zelvora", "--tab"});  // no value: no tab changes
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Research);
}

// The scale factors the window is drawn at; every other value is dropped before it starts.
TEST(ScaleFactor, OnlyANumberFromAQuarterToEightIsUsable) {
  for (const char* usable : {"1", "2", "0.25", "8", " 1.5 ", "1e0"})
    EXPECT_TRUE(UsableScaleFactor(usable)) << usable;
  for (const char* unusable : {"0", "-1", "0.24", "8.01", "1e9", "nan", "inf", "abc", "", "2x",
                               "1,5", "\x1B[2J"})
    EXPECT_FALSE(UsableScaleFactor(unusable)) << unusable;
}

// The tab control lays itself out again for its own size and its bar's, not for every change of
// size inside a page (which would repaint every page): a page still fills the room above the
// bar whatever its content does, and follows the control's size and a bar that changes.
TEST_F(TUiTest, TabPagesFillTheRoomAboveTheBarThroughContentAndSizeChanges) {
  TGameTabs tabs;
  auto* first = new QWidget;
  auto* layout = new QVBoxLayout(first);
  auto* text = new QLabel("Короткий текст");
  layout->addWidget(text);
  tabs.addTab(first, "1");
  tabs.addTab(new QWidget, "2");
  tabs.resize(300, 400);
  tabs.show();
  QApplication::processEvents();
  const auto fillsAboveBar = [&](const char* step) {
    QApplication::processEvents();
    const QRect bar = tabs.tabBar()->geometry();
    const QRect page = first->geometry().translated(first->parentWidget()->mapTo(&tabs, QPoint()));
    EXPECT_EQ(bar.bottom(), tabs.height() - 1) << step;
    EXPECT_EQ(page.width(), tabs.width()) << step;
    EXPECT_EQ(page.bottom() + 1, bar.top()) << step;
  };
  fillsAboveBar("shown");
  text->setText(QString("Длинный текст, ").repeated(20));
  text->setWordWrap(true);
  fillsAboveBar("the page's text grew");
  tabs.resize(340, 500);
  fillsAboveBar("the control grew");
  tabs.setIconSize(QSize(40, 40));
  tabs.setTabIcon(0, TabIcon("🚀"));
  fillsAboveBar("the bar's icons grew");
  text->setMinimumHeight(450);
  fillsAboveBar("the page needs more room");
}

// A screen behind a closed tab builds and draws only when its tab opens, or when the widget dump
// or the window's code asks for it; it then shows the running game, as if it had drawn all along.
TEST_F(TUiTest, AScreenBehindAClosedTabDrawsWhenItOpens) {
  CopyLaunchDayGame();
  const QRegularExpression rocketCards("^RocketFleetCard_\\d+$");
  const QRegularExpression payloadCards("^PayloadFleetCard_\\d+$");
  const auto count = [](TfmMain& window, const QRegularExpression& names) {
    return window.findChildren<QWidget*>(names).size();
  };
  Main->LoadGame("Слот 1");
  const qsizetype rockets = qsizetype(RocketFleetListShown(World(), false).Designs.size());
  const qsizetype payloads = qsizetype(PayloadFleetListShown(World(), false).Designs.size());
  ASSERT_GT(rockets, 0);
  ASSERT_GT(payloads, 0);
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Space);
  EXPECT_EQ(count(*Main, rocketCards), 0);
  EXPECT_EQ(count(*Main, payloadCards), 0);

  // An action while the tab is closed: the opened tab shows the world after it.
  Main->SelectTab(TGameTab::Rocket);
  EXPECT_EQ(count(*Main, rocketCards), rockets);
  EXPECT_EQ(count(*Main, payloadCards), 0);
  Main->SelectTab(TGameTab::Space);
  TECSEntity design = RocketFleetListShown(World(), false).Designs.front();
  ASSERT_TRUE(ToggleDesignArchive(design).Ok());
  Main->UpdateAllViews();
  auto* fleet = Main->findChild<QWidget*>("frRocketFleet");
  ASSERT_NE(fleet, nullptr);
  const auto shownCards = [&] {
    qsizetype shown = 0;
    for (QWidget* card : fleet->findChildren<QWidget*>(rocketCards)) shown += card->isVisibleTo(fleet);
    return shown;
  };
  EXPECT_EQ(shownCards(), rockets) << "drawn while its tab was closed";
  Main->SelectTab(TGameTab::Rocket);
  EXPECT_EQ(shownCards(), rockets - 1);

  // Asked for by the window's code, and read by the widget dump, with the tab still closed.
  Main->SelectTab(TGameTab::Space);
  ASSERT_NE(Main->Screen(TGameTab::Payload), nullptr);
  EXPECT_EQ(count(*Main, payloadCards), payloads);
  TfmMain other;
  other.SetSaveFolder(Folder);
  other.SetQuiet(true);
  other.LoadGame("Слот 1");
  EXPECT_EQ(count(other, rocketCards), 0);
  const std::string dump = WidgetTree(other).dump();
  EXPECT_NE(dump.find("\"RocketFleetCard_0\""), std::string::npos);
  EXPECT_NE(dump.find("\"PayloadFleetCard_0\""), std::string::npos);
  EXPECT_EQ(count(other, rocketCards), rockets);
}
