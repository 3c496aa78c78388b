// The window's keys, pressed as a person would through the script player: a key per tab (none
// for a disabled tab) and one for the programme screen, "След. ход" once per press however fast the presses come, F1's list,
// Tab moving the focus, and a text that names no key refused.
#include <QApplication>
#include <QThread>

#include "ui/app/game_tabs.h"
#include "ui/app/window_keys.h"
#include "ui/programme/programme_screen.h"
#include "ui/automation/ui_script.h"
#include "ui/widgets/dialogs.h"
#include "ui/ui_fixture.h"

namespace {
class WindowKeys : public TUiTest {
 protected:
  void Press(const QString& sequence) {
    QString why;
    EXPECT_TRUE(PressKey(*Main, sequence, &why)) << why.toStdString();
  }
};
}  // namespace

TEST_F(WindowKeys, ATabKeyOpensItsTabOnlyWhileTheTabIsEnabled) {
  Press("Ctrl+1");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Saves);  // no game: the tab is disabled
  Main->NewGame();
  const struct {
    const char* Key;
    TGameTab Tab;
  } cases[] = {{"Ctrl+2", TGameTab::Research}, {"Ctrl+6", TGameTab::Missions},
               {"Ctrl+7", TGameTab::Saves},    {"Ctrl+4", TGameTab::Rocket},
               {"Ctrl+1", TGameTab::Space}};
  for (const auto& c : cases) {
    Press(c.Key);
    EXPECT_EQ(Main->CurrentTab(), c.Tab) << c.Key;
  }
  // The programme screen has its key too.
  ASSERT_FALSE(Main->Programme()->isVisible());
  Press("Ctrl+P");
  EXPECT_TRUE(Main->Programme()->isVisible());
}

TEST_F(WindowKeys, NextTurnPlaysOneMonthPerPressAndIgnoresADoublePress) {
  Main->NewGame();
  Press("Ctrl+Return");
  EXPECT_EQ(Text("lbDate"), "Февраль 1955");
  Press("Ctrl+Return");  // within half a second of the first
  EXPECT_EQ(Text("lbDate"), "Февраль 1955");
  QThread::msleep(550);
  Main->SelectTab(TGameTab::Research);  // the key works from any tab
  Press("Ctrl+Return");
  EXPECT_EQ(Text("lbDate"), "Март 1955");
}

TEST_F(WindowKeys, F1ListsTheKeysOfTheScreenInFront) {
  Main->NewGame();
  Main->SelectTab(TGameTab::Research);
  Press("F1");
  ASSERT_FALSE(dialogs::History().empty());
  const QString shown = dialogs::History().back();
  EXPECT_TRUE(shown.startsWith("Клавиши: Исследования")) << shown.toStdString();
  for (const char* line : {"Ctrl+1 — вкладка «Космос»", "Ctrl+Return — След. ход", "F1 — этот список"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(line))) << line;
  // Without a game no month can be played: the menu's list leaves that key out.
  EXPECT_FALSE(WindowKeysText(TGameTab::Saves).contains("След. ход"));
}

TEST_F(WindowKeys, TabMovesTheFocusAndAWordThatIsNoKeyIsRefused) {
  Widget("btNewGame")->setFocus();
  QApplication::processEvents();
  QWidget* before = QApplication::focusWidget();
  Press("Tab");
  EXPECT_NE(QApplication::focusWidget(), before);
  Press("Shift+Tab");
  EXPECT_EQ(QApplication::focusWidget(), before);
  QString why;
  EXPECT_FALSE(PressKey(*Main, "Ctrl+", &why));
  EXPECT_FALSE(PressKey(*Main, "Нет+Такой", &why));
  EXPECT_TRUE(why.startsWith("not a key")) << why.toStdString();
}
