// The window's shortcuts.
#include "ui/app/window_keys.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <memory>

#include "ui/app/game_tabs.h"
#include "ui/app/main_window.h"
#include "ui/app/tab_table.h"
#include "ui/overlays/tutorial.h"
#include "ui/programme/programme_screen.h"
#include "ui/screen/screen.h"
#include "ui/widgets/dialogs.h"

namespace {
const QString NextTurnKey = "Ctrl+Return";
const QString ProgrammeKey = "Ctrl+P";
// A second press of "След. ход" this soon after the first is a finger that slipped.
constexpr qint64 NextTurnPause = 500;

QString TabKey(int index) { return QString("Ctrl+%1").arg(index + 1); }

// The window's shortcuts are a person's: none while the tutorial or a launch has the window.
bool WindowTakesKeys(TfmMain& main) {
  return !main.LaunchShowing() && (main.Tutorial() == nullptr || !main.Tutorial()->isVisible());
}

// Clicks the named button as a person would, from whichever tab: only while it is enabled.
void ClickIfEnabled(TfmMain& main, const char* name) {
  for (auto* button : main.findChildren<QAbstractButton*>(name))
    if (button->isEnabled()) {
      button->click();
      return;
    }
}
}  // namespace

std::vector<TWindowKey> WindowKeys(TGameTab tab, bool programmeInFront) {
  std::vector<TWindowKey> keys;
  for (const TTabRow& row : GameTabs())
    keys.push_back({TabKey(int(row.Tab)), "вкладка «" + QString::fromUtf8(row.Tip) + "»"});
  if (tab != TGameTab::Saves) keys.push_back({NextTurnKey, "След. ход"});
  keys.push_back({ProgrammeKey, "программа (журнал, миссии, графики, история)"});
  keys.push_back({"Tab, Shift+Tab", "следующий и предыдущий элемент"});
  keys.push_back({"Space, Enter", "нажать элемент с рамкой"});
  keys.push_back({"Стрелки", "по спискам и выпадающим спискам"});
  keys.push_back({"PgUp, PgDown", "прокрутка экрана"});
  // What Escape goes back from on the screen in front.
  QString back = "закрыть окно";
  if (programmeInFront) {
    back = "закрыть программу";
  } else if (tab == TGameTab::Research) {
    keys.push_back({"Стрелки", "от узла к соседнему узлу дерева"});
    back = "закрыть окно узла";
  } else if (tab == TGameTab::Rocket) {
    keys.push_back({"Стрелки, Enter", "в списке двигателей: выбрать двигатель, «Выбрать»"});
    back = "закрыть список; из проблем к проекту, из проекта к ракетам";
  } else if (tab == TGameTab::Payload) {
    keys.push_back({"Стрелки, Enter", "в списке приборов: отметить прибор, выбрать его"});
    back = "закрыть список; из проблем к проекту, из проекта к ПН";
  } else if (tab == TGameTab::Missions) {
    back = "к прошлому этапу миссии, с первого этапа к списку миссий";
  } else if (tab == TGameTab::Saves) {
    back = "закрыть настройки";
  }
  keys.push_back({"Esc", back});
  keys.push_back({"F1", "этот список"});
  return keys;
}

QString WindowKeysText(TGameTab tab, bool programmeInFront) {
  const QString front = programmeInFront ? "Программа" : QString::fromUtf8(TabRow(tab).Tip);
  QString text = "Клавиши: " + front + "\n";
  for (const TWindowKey& key : WindowKeys(tab, programmeInFront))
    text += "\n" + key.Sequence + " — " + key.What;
  return text;
}

namespace {
// Enter on a focused button presses it, as Space does (outside a dialog Qt leaves Enter to
// the dialog's default button only).
class TEnterPresses : public QObject {
 public:
  TEnterPresses(TfmMain& main) : QObject(&main), FMain(main) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        key->modifiers() != Qt::NoModifier)
      return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || !FMain.isAncestorOf(button) || !button->isEnabled() ||
        !button->isVisible())
      return false;
    button->click();
    return true;
  }

 private:
  TfmMain& FMain;
};
}  // namespace

void InstallWindowKeys(TfmMain& main) {
  QApplication::instance()->installEventFilter(new TEnterPresses(main));
  for (const TTabRow& row : GameTabs()) {
    auto* shortcut = new QShortcut(QKeySequence(TabKey(int(row.Tab))), &main);
    shortcut->setAutoRepeat(false);
    const TGameTab tab = row.Tab;
    QObject::connect(shortcut, &QShortcut::activated, &main, [&main, tab] {
      // A disabled tab takes no key, as it takes no click; like a click on the tab bar, the key
      // closes the programme screen over the pages.
      if (!WindowTakesKeys(main) || !main.Tabs()->isTabEnabled(int(tab))) return;
      main.Programme()->Close();
      main.SelectTab(tab);
    });
  }
  auto* nextTurn = new QShortcut(QKeySequence(NextTurnKey), &main);
  nextTurn->setAutoRepeat(false);
  auto since = std::make_shared<QElapsedTimer>();
  QObject::connect(nextTurn, &QShortcut::activated, &main, [&main, since] {
    if (!WindowTakesKeys(main)) return;
    if (since->isValid() && since->elapsed() < NextTurnPause) return;
    since->start();
    // The button's own click: its binding shows a refusal, as a click would.
    dialogs::Guarded([&main] { ClickIfEnabled(main, "btNextTurn"); });
  });
  auto* programme = new QShortcut(QKeySequence(ProgrammeKey), &main);
  programme->setAutoRepeat(false);
  QObject::connect(programme, &QShortcut::activated, &main, [&main] {
    // The menu's own button: it says what it says there while no game runs.
    if (WindowTakesKeys(main)) dialogs::Guarded([&main] { ClickIfEnabled(main, "btProgramme"); });
  });
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &main);
  help->setAutoRepeat(false);
  QObject::connect(help, &QShortcut::activated, &main, [&main] {
    if (WindowTakesKeys(main))
      dialogs::ShowMessage(&main,
                           WindowKeysText(main.CurrentTab(), main.Programme()->isVisible()));
  });
}

namespace {
// The part of the window in front: the programme screen over the tabs, else the tab's page.
QWidget* FrontArea(TfmMain& main) {
  if (main.Programme()->isVisible()) return main.Programme();
  return main.Tabs()->currentWidget();
}

// The scroll area of `area` a person reads: the largest shown one that has anything to scroll.
QAbstractScrollArea* MainScrollArea(QWidget& area) {
  QAbstractScrollArea* best = nullptr;
  int bestSize = 0;
  for (auto* scroll : area.findChildren<QAbstractScrollArea*>()) {
    if (!scroll->isVisible() || scroll->verticalScrollBar()->maximum() <= 0) continue;
    const int size = scroll->viewport()->width() * scroll->viewport()->height();
    if (size > bestSize) {
      best = scroll;
      bestSize = size;
    }
  }
  return best;
}

bool GoBackOneLevel(TfmMain& main) {
  if (main.Programme()->isVisible()) return main.Programme()->GoBack();
  TScreen* screen = main.Screen(main.CurrentTab());
  return screen != nullptr && screen->GoBack();
}
}  // namespace

bool WindowKeyUnused(TfmMain& main, const QKeyEvent& key) {
  if (!WindowTakesKeys(main) || key.modifiers() != Qt::NoModifier) return false;
  if (key.key() == Qt::Key_Escape) {
    // A held key goes back one level, not all the way.
    if (key.isAutoRepeat()) return true;
    bool done = false;
    dialogs::Guarded([&] { done = GoBackOneLevel(main); });
    return done;
  }
  if (key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown) {
    QWidget* front = FrontArea(main);
    QAbstractScrollArea* scroll = front == nullptr ? nullptr : MainScrollArea(*front);
    if (scroll == nullptr) return false;
    scroll->verticalScrollBar()->triggerAction(key.key() == Qt::Key_PageUp
                                                   ? QAbstractSlider::SliderPageStepSub
                                                   : QAbstractSlider::SliderPageStepAdd);
    return true;
  }
  return false;
}
