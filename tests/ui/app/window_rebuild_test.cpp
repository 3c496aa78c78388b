// The window rebuilt at a new interface size: what one window hands to the next (the running
// game untouched, the tab, the settings page, the menu, the launch show's pace, the save folder),
// where the new window stands, when a new size asks for the rebuild, and the script player going
// on in the new window after the line that asked.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <fstream>
#include <iterator>

#include "model/random_source.h"
#include "ui/app/game_tabs.h"
#include "ui/app/settings.h"
#include "ui/app/window_rebuild.h"
#include "ui/automation/ui_script.h"
#include "ui/menu/main_menu.h"
#include "ui/menu/settings_page.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/ui_fixture.h"

namespace {
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowRebuild : public TUiTest {
 protected:
  // The window built again from what the current one carries, as main() does.
  void Rebuild() {
    TWindowCarry carried = Main->Carry();
    EXPECT_FALSE(Main->Running());
    Main.reset();
    Main = std::make_unique<TfmMain>();
    Main->Resume(std::move(carried));
    Main->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    AllowWindowRebuild(false);
    ForgetWindowRebuild();
    TUiTest::TearDown();
  }
};
}  // namespace

TEST_F(WindowRebuild, TheNewWindowHasTheSameGameOnTheSameTabAndPage) {
  struct {
    TGameTab Tab;
    bool Settings;
  } cases[] = {{TGameTab::Saves, true}, {TGameTab::Research, false}, {TGameTab::Missions, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Tab));
    Main->NewGame();
    Main->SetQuiet(true);
    Main->NextTurn();
    Main->SaveGame("Слот 1");
    const QString date = Text("lbDate");
    Main->SelectTab(c.Tab);
    if (c.Settings) Main->MainMenu()->Settings()->Open();
    // Nothing the window does on the way may draw from the game's random source.
    SeedRandom(11);
    const int32_t expected = Random(1000000);
    SeedRandom(11);
    Rebuild();
    EXPECT_EQ(Random(1000000), expected);
    ASSERT_TRUE(Main->Running());
    EXPECT_EQ(Main->CurrentTab(), c.Tab);
    EXPECT_EQ(Main->MainMenu()->Settings()->isVisible(), c.Settings);
    EXPECT_TRUE(Main->Tabs()->isTabEnabled(int(TGameTab::Space)));
    EXPECT_EQ(Main->SaveFolder(), Folder);
    EXPECT_TRUE(Main->Quiet());
    EXPECT_EQ(Text("lbDate"), date);
    // The world is the one the old window had, nothing played on it: it saves to the same bytes.
    Main->SaveGame("Слот 2");
    EXPECT_EQ(FileBytes(Folder / "Слот 2.sav"), FileBytes(Folder / "Слот 1.sav"));
    EXPECT_FALSE(FileBytes(Folder / "Слот 1.sav").empty());
  }
}

TEST_F(WindowRebuild, TheMenuAndTheLaunchShowsPaceAreKept) {
  Main->NewGame();
  Main->SelectTab(TGameTab::Saves);
  Main->MainMenu()->SlotList()->setCurrentRow(2);
  Main->MainMenu()->DebugGroup()->setChecked(true);
  Main->MainMenu()->DebugEdit()->setText("2,2!");
  Main->Launch3D()->SpeedButtonClick();
  Main->Launch3D()->SpeedButtonClick();
  Rebuild();
  EXPECT_EQ(Main->MainMenu()->SlotList()->currentRow(), 2);
  EXPECT_TRUE(Main->MainMenu()->DebugGroup()->isChecked());
  EXPECT_TRUE(Widget("DebugContent")->isVisible());
  EXPECT_EQ(Main->MainMenu()->DebugEdit()->text(), "2,2!");
  // The viewer is made again at first use, at the pace the player chose.
  EXPECT_EQ(Main->Launch3D()->Pace(), 4);
  EXPECT_EQ(Text("SpeedButton"), "4×");
}

TEST_F(WindowRebuild, AWindowWithoutAGameStaysWithoutOne) {
  Main->MainMenu()->Settings()->Open();
  Rebuild();
  EXPECT_FALSE(Main->Running());
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Saves);
  EXPECT_FALSE(Main->Tabs()->isTabEnabled(int(TGameTab::Space)));
  EXPECT_TRUE(Main->MainMenu()->Settings()->isVisible());
}

TEST_F(WindowRebuild, TheNewWindowStandsWhereTheOldOneStoodWhileItFits) {
  // The test's screen is 800 x 800 and the window 360 x 657: at 300, 100 it fits.
  Main->move(300, 100);
  QApplication::processEvents();
  Rebuild();
  EXPECT_EQ(Main->pos(), QPoint(300, 100));
  // Past the right and bottom edges it comes back in just enough: its frame at those edges.
  Main->move(600, 300);
  QApplication::processEvents();
  Rebuild();
  const QRect frame = Main->frameGeometry();
  EXPECT_EQ(frame.right(), 799);
  EXPECT_EQ(frame.bottom(), 799);
}

TEST(WindowPlace, TheWindowKeepsItsPlaceWhenItFitsElseMovesInJustEnough) {
  const QSize area(1366, 736);
  struct {
    QPoint Asked;
    QSize Frame;
    QPoint Placed;
  } cases[] = {
      {{100, 50}, {376, 697}, {100, 39}},     // a little too low: up by the rest
      {{100, 20}, {376, 697}, {100, 20}},     // fits: where it was
      {{1200, 10}, {376, 697}, {990, 10}},    // past the right edge: left by the rest
      {{-30, -5}, {376, 697}, {0, 0}},        // off the top left: into the corner
      {{500, 300}, {736, 1354}, {500, 0}},    // taller than the area: its top at the top
      {{500, 300}, {1400, 800}, {0, 0}},      // larger both ways
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceInArea(c.Asked, c.Frame, area), c.Placed)
        << c.Asked.x() << "," << c.Asked.y() << " " << c.Frame.width() << "x" << c.Frame.height();
}

TEST_F(WindowRebuild, ANewSizeRebuildsOnlyWhenTheWindowsScaleChanges) {
  // The test's screen fits the layout at 115 % at most.
  ASSERT_EQ(Main->screen()->availableGeometry().size(), QSize(800, 800));
  AllowWindowRebuild(true);
  struct {
    TWindowSize Opened;
    const char* Pick;
    bool Rebuilds;
    const char* Note;
  } cases[] = {
      // Asked for 125 % on a screen that left it at 1: 100 % keeps the window as it is.
      {{1.0, 125, false}, "100 %", false, ""},
      {{1.0, 100, true}, "200 %", false, "Размер окна задан переменной QT_SCALE_FACTOR."},
      {{1.0, 100, false}, "200 %", true, "Окно перестраивается под новый размер."},
      {{1.5, 150, false}, "100 %", true, "Окно перестраивается под новый размер."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pick);
    WindowSize() = c.Opened;
    PlayerSettings().SizePercent = c.Opened.Asked;
    Main->MainMenu()->Settings()->Open();
    // Through the script player, which holds a rebuild until its line is over.
    TUiScriptRun run{{QString("select cbSize \"%1\"").arg(c.Pick), "expect lbSettingsTitle Настройки"}};
    EXPECT_EQ(PlayUiScript(*Main, run), !c.Rebuilds);
    EXPECT_EQ(WindowRebuildAsked(), c.Rebuilds);
    EXPECT_EQ(run.Next, c.Rebuilds ? 1 : 2);
    EXPECT_EQ(Text("lbSizeNote"), c.Note);
    ForgetWindowRebuild();
    Main->MainMenu()->Settings()->Close();
  }
}

TEST_F(WindowRebuild, TheScriptGoesOnInTheNewWindowAfterTheLineThatAskedForIt) {
  AllowWindowRebuild(true);
  WindowSize() = {1.5, 150, false};
  PlayerSettings().SizePercent = 150;
  Main->NewGame();
  Main->SelectTab(TGameTab::Saves);
  TUiScriptRun run{{"click btSettings", "select cbSize \"100 %\"", "expect cbSize \"100 %\"",
                    "click btSettingsBack", "expect lbDate \"Январь 1955\""}};
  EXPECT_FALSE(PlayUiScript(*Main, run));
  EXPECT_EQ(run.Next, 2);
  // main() rebuilds the window at the new scale.
  ForgetWindowRebuild();
  WindowSize() = {1.0, 100, false};
  Rebuild();
  EXPECT_EQ(Text("lbSizeNote"), "");
  EXPECT_TRUE(PlayUiScript(*Main, run));
  EXPECT_EQ(run.Status, 0);
  EXPECT_FALSE(Main->MainMenu()->Settings()->isVisible());
}
