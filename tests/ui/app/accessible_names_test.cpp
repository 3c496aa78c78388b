// What a screen reader hears, read through Qt's accessibility interface: the icon tabs by their
// names (with the attention a glowing tab asks for), the top bar's resources as words and
// numbers, and the settings page's controls by role and state.
#include <QAccessible>
#include <QAccessibleInterface>

#include "model/components.h"
#include "ui/app/game_tabs.h"
#include "ui/ui_fixture.h"

namespace {
QAccessibleInterface* Reader(QWidget* widget) {
  return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// The names the reader gives the tab bar's tabs, in order.
QStringList TabNames(TfmMain& main) {
  QStringList names;
  QAccessibleInterface* bar = Reader(main.Tabs()->Bar());
  for (int i = 0; bar != nullptr && i < bar->childCount(); ++i)
    if (QAccessibleInterface* tab = bar->child(i); tab->role() == QAccessible::PageTab)
      names << tab->text(QAccessible::Name);
  return names;
}
}  // namespace

TEST_F(TUiTest, TheReaderNamesTheIconTabsAndTheirAttention) {
  Main->NewGame();
  const QStringList names = TabNames(*Main);
  ASSERT_EQ(names.size(), 7);
  // A new game has no research under way: that tab glows, and says so; the menu never glows.
  ASSERT_EQ(Main->Tabs()->Bar()->TabLook(int(TGameTab::Research)), TabLookAttention);
  EXPECT_EQ(names[1], "Исследования, требует внимания");
  EXPECT_EQ(names[6], "Меню");
  for (int i = 0; i < names.size(); ++i) {
    const bool glows = Main->Tabs()->Bar()->TabLook(i) == TabLookAttention;
    EXPECT_EQ(names[i].endsWith(", требует внимания"), glows) << names[i].toStdString();
  }
}

TEST_F(TUiTest, TheReaderReadsTheResourcesAsWords) {
  Main->NewGame();
  const TECSEntity player = World().SingletonEntity<TCurrentPlayer>();
  player.Set(TMoney{472});
  player.Set(TTotalMoneyIncrease{-30});
  player.Set(TResearchPoints{15});
  player.Set(TTotalResearchIncrease{4});
  Main->UpdateView();
  const struct {
    const char* Widget;
    const char* Heard;
  } cases[] = {{"lbMoney", "Деньги: 472 тыс., за месяц −30 тыс."},
               {"lbResearch", "Очки исследований: 15, за месяц +4"}};
  for (const auto& c : cases) {
    QAccessibleInterface* reader = Reader(Widget(c.Widget));
    ASSERT_NE(reader, nullptr) << c.Widget;
    EXPECT_EQ(reader->text(QAccessible::Name), QString::fromUtf8(c.Heard)) << c.Widget;
  }
  EXPECT_TRUE(Reader(Widget("lbSupport"))->text(QAccessible::Name).startsWith("Поддержка: "));
}

TEST_F(TUiTest, TheReaderTellsTheSettingsControlsByRoleAndState) {
  Click("btSettings");
  const struct {
    const char* Widget;
    QAccessible::Role Role;
    const char* Name;
  } cases[] = {{"cbSize", QAccessible::ComboBox, "100 %"},  // the value; the label is its buddy
               {"chWatchLaunch", QAccessible::CheckBox, "Смотреть запуск ракеты"},
               {"btSettingsBack", QAccessible::Button, "Назад"}};
  for (const auto& c : cases) {
    QAccessibleInterface* reader = Reader(Widget(c.Widget));
    ASSERT_NE(reader, nullptr) << c.Widget;
    EXPECT_EQ(reader->role(), c.Role) << c.Widget;
    EXPECT_EQ(reader->text(QAccessible::Name), QString::fromUtf8(c.Name)) << c.Widget;
  }
  EXPECT_TRUE(Reader(Widget("chWatchLaunch"))->state().checked);
  Click("chWatchLaunch");
  EXPECT_FALSE(Reader(Widget("chWatchLaunch"))->state().checked);
}
