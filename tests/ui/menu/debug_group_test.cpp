// The "Отладка" group of the Saves tab: its buttons reach the running game through the engine's
// tools, the spin boxes set the developer settings, and the switches prepare the designers.
#include <QPlainTextEdit>
#include <QSpinBox>

#include "common/design_test_world.h"
#include "mechanics/problems/problem_generation.h"
#include "mechanics/debug/debug_actions.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/game_settings.h"
#include "model/components.h"
#include "ui/app/command_line.h"
#include "ui/designers/problems_panel.h"
#include "ui/designers/design_tab.h"
#include "ui/designers/rocket_designer.h"
#include "ui/menu/main_menu.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/screen/action_binding.h"
#include "ui/ui_fixture.h"

namespace {

// Runs the developer tools from the Saves tab and from command-line switches, and checks what
// reaches the world, the settings and the designers. Tests that need a game start their own, while
// the launch field's parser is tested without a window. GameSettings() is reached without a world,
// so the spin box test sets its values again before it ends.
TEST_F(TUiTest, DebugButtonsNeedAGameAndActThroughTheEngine) {
  EXPECT_FALSE(Widget("btUnlockAll")->isEnabled());
  EXPECT_FALSE(Widget("btBuildAll")->isEnabled());
  Main->NewGame();
  Main->SelectTab(TGameTab::Saves);
  const int32_t start = CurrentDate(World());
  Click("btUnlockAll");
  // Unlocking everything costs exactly one turn, and building everything below costs one more,
  // hence start + 2.
  EXPECT_EQ(CurrentDate(World()), start + 1);
  EXPECT_GT(World().SingletonEntity<TCurrentPlayer>().Get<TMoney>().v, 900000);
  // Research the month could not finish now has progress: a second click is refused, not fatal.
  if (!CanUnlockAll(World())) {
    EXPECT_FALSE(Widget("btUnlockAll")->isEnabled());
    EXPECT_FALSE(Widget("btUnlockAll")->toolTip().isEmpty());
  }
  Click("btBuildAll");
  EXPECT_EQ(CurrentDate(World()), start + 2);
}

TEST(DebugLaunchField, ForcedLaunchWithCountsClampedToFour) {
  // The "f" sets ForceProblems. Of the counts, 9 is lowered to 8, 0 is raised to 1, 3 and 2 stay,
  // and the fifth is dropped.
  const auto launch = ParseDebugLaunch("f 9,0,3,2,5");
  ASSERT_TRUE(launch);
  EXPECT_TRUE(launch->ForceProblems);
  EXPECT_EQ(launch->Counts, (std::vector<int32_t>{8, 1, 3, 2}));
}

TEST_F(TUiTest, StageLogTogglesWithTheYearsSoFar) {
  Main->NewGame();
  Main->SelectTab(TGameTab::Saves);
  // The date counts months: 25 / 12 gives two whole years and a third begun, which matches the
  // three lines expected.
  World().SingletonRef<TGameDate>().v = 25;
  auto* memo = Main->MainMenu()->StageLog();
  Click("btStageLog");
  ASSERT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->toPlainText().split('\n').size(), 3);
  Click("btStageLog");
  EXPECT_FALSE(memo->isVisible());
}

TEST_F(TUiTest, SpinBoxesSetTheDeveloperSettings) {
  auto* frequency = Main->findChild<QSpinBox*>("SpinBox1");
  auto* cost = Main->findChild<QSpinBox*>("SpinBox2");
  ASSERT_NE(frequency, nullptr);
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(frequency->maximum(), 1000);
  // setValue signals the change at once, so the setting follows with no confirming click, and no
  // game is needed.
  frequency->setValue(120);
  cost->setValue(75);
  EXPECT_EQ(GameSettings().ContractFrequency, 120);
  EXPECT_EQ(GameSettings().RocketCostPercent, 75);
  frequency->setValue(500);
  cost->setValue(50);
  // The chance is a fraction shown as a percentage: 0.125 × 100 = 12.5. It is written past the
  // widgets, so the label needs the refresh below.
  GameSettings().ContractChance = 0.125f;
  Main->UpdateAllViews();
  EXPECT_EQ(Text("lbContractChance"), "12.5%");
  GameSettings().ContractChance = 0;
}

TEST_F(TUiTest, DesignPanelAndExpandSwitchesOpenTheTroubledRocket) {
  Main->NewGame();
  // Saved first and given an empty problem list, so a switch that simply took the first rocket
  // would open the wrong one.
  const TECSEntity calm = SavedRocket(World(), {{"ОРМ-65", 1}}, 65);
  const TECSEntity troubled = SavedRocket(World(), {{"ОРМ-65", 2}}, 65);
  calm.Put(TProblems{});
  TProblems list;
  for (int i = 0; i < 2; ++i) {
    const TECSEntity problem =
        CreateProblemInstance(troubled, World().Unpack(World().Storage<TProblemTemplate>().Dense[size_t(i)]));
    // The count is used as the index and then raised, so the two problems fill slots 0 and 1.
    list.items[size_t(list.count++)] = problem;
  }
  troubled.Put(list);
  troubled.Put(TDesignXP{3});

  ApplyCommandLine(*Main, {"zelvora", "--reveal", "--design", "--panel", "--expand"});
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Rocket);
  // The 3 points given above must be replaced by the debug amount.
  EXPECT_EQ(troubled.Get<TDesignXP>().xp, DebugDesignXP);
  auto* tab = dynamic_cast<TfrRocketTab*>(Main->Screen(TGameTab::Rocket));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->Designer()->SavedDesign(), troubled);
  auto* panel = dynamic_cast<TfrProblemsPanel*>(Main->findChild<QWidget*>("frProblemsRocket1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->Design(), troubled);
  // The expanded card is the first problem in the design's own list.
  EXPECT_EQ(panel->Expanded(), list.items[0].Id);

  // Applied to the same window, so it acts on the panel opened by the first call.
  ApplyCommandLine(*Main, {"zelvora", "--back"});
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
