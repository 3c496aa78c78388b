// Every screen of the tab table, over a new game and over a late game the computer player made:
// built, refreshed, dumped, Tab pressed round it, and every visible enabled button clicked as a
// person would. A screen that throws, a control left enabled whose action then refuses, a
// control that keeps Tab, or a text cut on screen without an ellipsis or its whole text as
// tooltip, fails it. A new screen is swept by being in the table.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "mechanics/session/game_session.h"
#include "model/random_source.h"
#include "tools/autoplay/autoplay.h"
#include "ui/app/tab_table.h"
#include "ui/app/game_tabs.h"
#include "ui/automation/ui_script.h"
#include "ui/automation/widget_dump.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/overlays/tutorial.h"
#include "ui/overlays/tutorial_script.h"
#include "ui/programme/programme_screen.h"
#include "ui/screen/action_binding.h"
#include "ui/screen/screen.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/keyboard_focus.h"
#include "ui/ui_fixture.h"

namespace {

// The computer player's whole campaign (a few seconds): names are long, numbers big, stations
// stand.
constexpr int32_t LateMonths = 600;
const char* const LateSlot = "Слот 3";

class Sweep : public TUiTest {
 protected:
  static void SetUpTestSuite() {
    TUiTest::SetUpTestSuite();
    LateFolder() = std::filesystem::temp_directory_path() /
                   ("zelvora_sweep_" + std::to_string(::getpid()));
    std::filesystem::create_directories(LateFolder());
    SeedRandom(1);
    TGameSession game = TGameSession::NewGame();
    Autoplay(game, LateMonths, {});
    game.SaveToSlot(LateFolder(), LateSlot);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(LateFolder(), ignored);
  }
  static std::filesystem::path& LateFolder() {
    static std::filesystem::path folder;
    return folder;
  }

  void Fault(const std::string& screen, const std::string& text) {
    if (Seen.insert(screen + text).second) Faults.push_back(screen + ": " + text);
  }

  // A text the player sees cut (a label's, a button's, a combo box's current text, a list's
  // line) must end in "…" or be readable whole in its tooltip.
  void CheckCutTexts(const std::string& screen) {
    const nlohmann::ordered_json tree = WidgetTree(*Main);
    for (const auto& entry : tree["widgets"]) {
      if (entry["visible"] == true && entry.contains("cutItems"))
        for (const auto& line : entry["cutItems"])
          Fault(screen, "cut line in " + entry["name"].get<std::string>() + ": \"" +
                            line.get<std::string>() + "\"");
      if (entry["visible"] != true || !entry.contains("cut") || entry["cut"] != true) continue;
      // A combo box gives its items and the index of the one shown.
      const bool combo = entry.contains("items") && entry.contains("index");
      const int index = combo ? entry["index"].get<int>() : -1;
      const QString text = QString::fromStdString(
          !combo ? entry["text"].get<std::string>()
          : index >= 0 && index < int(entry["items"].size()) ? entry["items"][size_t(index)].get<std::string>()
                                                              : std::string());
      const QString tip =
          entry.contains("tooltip") ? QString::fromStdString(entry["tooltip"].get<std::string>())
                                    : QString();
      if (text.endsWith("…") || (!text.isEmpty() && tip.contains(text))) continue;
      Fault(screen, "cut text in " + entry["name"].get<std::string>() + ": \"" +
                        text.toStdString() + "\"");
    }
  }

  // What a screen reader calls a widget: its accessible name, or what the toolkit reads for it
  // (a button's caption, a combo box's choice).
  static QString SpokenName(QWidget& widget) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&widget);
    return spoken != nullptr ? spoken->text(QAccessible::Name).trimmed() : QString();
  }

  // Every control a player can reach, and every bar whose value shows no text, says what it is.
  void CheckAccessibleNames(const std::string& screen, QWidget& root) {
    for (QWidget* widget : root.findChildren<QWidget*>()) {
      // The toolkit's own parts (a spin box's edit) are read with the control they belong to.
      if (!widget->isVisible() || !widget->isEnabled() || widget->objectName().startsWith("qt_"))
        continue;
      const bool control =
          qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
          qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QLineEdit*>(widget) ||
          qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QProgressBar*>(widget) ||
          dynamic_cast<TPressable*>(widget) != nullptr;
      if (control && SpokenName(*widget).isEmpty())
        Fault(screen, "no accessible name: " + widget->objectName().toStdString() + " (" +
                          widget->metaObject()->className() + ") in " +
                          widget->parentWidget()->objectName().toStdString());
    }
    // The icon tabs: each is read by its name.
    QTabBar* tabs = Main->Tabs()->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->accessibleTabName(i).isEmpty())
        Fault(screen, "no accessible name: tab " + std::to_string(i));
  }

  void SweepScreen(const TTabRow& row) {
    if (!Main->Tabs()->isTabEnabled(int(row.Tab))) return;
    Main->SelectTab(row.Tab);
    SweepView(row.SwitchName, Main->Screen(row.Tab), [this, &row] {
      if (Main->CurrentTab() != row.Tab) Main->SelectTab(row.Tab);
    });
  }

  // The programme screen lies over the tabs rather than in one: each of its pages is opened from
  // the menu's entry and swept like a screen.
  void SweepProgramme() {
    for (int page = 0; page < 4; ++page) {
      auto open = [this, page] {
        if (!Main->Programme()->isVisible() || int(Main->Programme()->Page()) != page)
          Main->OpenProgramme(page);
      };
      open();
      SweepView("programme page " + std::to_string(page), Main->Programme(), open);
    }
    Main->Programme()->Close();
  }

  void SweepView(const std::string& screen, TScreen* view, const std::function<void()>& reopen) {
    ASSERT_NE(view, nullptr);
    try {
      view->Refresh();
    } catch (const std::exception& e) {
      Fault(screen, std::string("refresh threw: ") + e.what());
    }
    QApplication::processEvents();
    CheckCutTexts(screen);
    CheckAccessibleNames(screen, *Main);
    CheckTabGoesRound(screen, *view);
    // The events line opens the list of the coming events, line by line.
    if (QWidget* events = view->findChild<QWidget*>("lbEventOneLine");
        events != nullptr && events->isVisible()) {
      ClickWidget(*events);
      QApplication::processEvents();
      CheckCutTexts(screen + " with the events open");
      ClickWidget(*events);
      QApplication::processEvents();
    }

    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>())
      buttons.emplace_back(button);
    for (const QPointer<QAbstractButton>& button : buttons) {
      CloseLaunch();
      reopen();
      QApplication::processEvents();
      if (button.isNull() || !button->isVisible() || !button->isEnabled()) continue;
      // Leaving the program is the one click a sweep cannot take.
      if (button->objectName() == "btExit") continue;
      const std::string name = button->objectName().toStdString() + " \"" +
                               button->text().toStdString() + "\"";
      const int errors = dialogs::ReportedErrors();
      ClickWidget(*button);
      QApplication::processEvents();
      if (dialogs::ReportedErrors() != errors)
        Fault(screen, "clicking " + name + " threw: " + dialogs::History().back().toStdString());
      // A click may open what the tab hides at first (a designer, a page, a pop-up).
      CheckAccessibleNames(screen, *Main);
      if (!button.isNull())
        if (TActionBinding* binding = ActionBindingOf(button.data());
            binding != nullptr && !binding->LastRefusal().isEmpty())
          Fault(screen, "enabled " + name + " refused: " + binding->LastRefusal().toStdString());
    }
    CloseLaunch();
  }

  // From the screen's first control Tab moves on at every press, held by no control, and comes
  // round to where it began or out of the screen (to the tab bar).
  void CheckTabGoesRound(const std::string& screen, QWidget& view) {
    QWidget* first = FirstTabStop(view);
    if (first == nullptr) return;
    first->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (int press = 0; press < 2000; ++press) {
      QWidget* before = QApplication::focusWidget();
      QString why;
      if (!PressKey(*Main, "Tab", &why)) return Fault(screen, "Tab: " + why.toStdString());
      QWidget* now = QApplication::focusWidget();
      if (now == nullptr || now == before)
        return Fault(screen, "Tab stays on " +
                                 (before ? before->objectName().toStdString() : "nothing"));
      if (now == first || !view.isAncestorOf(now)) return;
    }
    Fault(screen, "Tab does not come round in 2000 presses");
  }

  // A debug launch a button started lies over the window: it is closed before the next click.
  void CloseLaunch() {
    auto* launch = dynamic_cast<TfrLaunch3D*>(Main->findChild<QWidget*>("frLaunch3D1"));
    if (launch != nullptr && launch->Active()) launch->HideLaunch();
  }

  // The tutorial over the game: every step it reaches shown and checked, gone past with the
  // box's own button (which acts for the player), and skipped where the game cannot go on.
  void SweepTutorial() {
    TfrTutorial& tutorial = *Main->Tutorial();
    if (tutorial.IsRunning()) tutorial.Stop();  // the menu's sweep pressed "Обучение"
    StartTutorialScript(*Main);
    auto* next = tutorial.findChild<QAbstractButton*>("btNext");
    for (int click = 0; click < 60 && tutorial.IsRunning() && next->isVisible(); ++click) {
      QApplication::processEvents();
      CheckCutTexts("tutorial step " + std::to_string(tutorial.Step()));
      const int errors = dialogs::ReportedErrors();
      ClickWidget(*next);
      QApplication::processEvents();
      if (dialogs::ReportedErrors() != errors)
        Fault("tutorial", "step " + std::to_string(tutorial.Step()) +
                              " threw: " + dialogs::History().back().toStdString());
    }
    if (tutorial.IsRunning()) ClickWidget(*tutorial.findChild<QAbstractButton*>("btSkip"));
    EXPECT_FALSE(tutorial.IsRunning());
  }

  void SweepAll() {
    for (const TTabRow& row : GameTabs())
      if (row.Make != nullptr) SweepScreen(row);
    SweepProgramme();
    SweepTutorial();
    std::string list;
    for (const std::string& fault : Faults) list += "\n  " + fault;
    EXPECT_TRUE(Faults.empty()) << list;
  }

  std::set<std::string> Seen;
  std::vector<std::string> Faults;
};

TEST_F(Sweep, EveryScreenOverANewGame) {
  Main->NewGame();
  SweepAll();
}

TEST_F(Sweep, EveryScreenOverALateGame) {
  Main->SetSaveFolder(LateFolder());
  Main->LoadGame(LateSlot);
  Main->SetSaveFolder(Folder);
  SweepAll();
}

}  // namespace
