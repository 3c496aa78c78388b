// The monkey: a seeded stream of random actions through the script player (tap, select, type)
// on whatever control of the window a person could reach at that moment, hostile texts into every
// edit, spin box and input dialog, months played in between, over a new game and the computer
// player's 120- and 600-month games. It fails on an exception that reaches the window's error
// handler (other than the game's own documented refusals), a world that breaks the game's
// invariants after an action, or a saved game that does not load back; the sanitizer build adds
// any memory or undefined-behaviour report. Its choices follow the seed; where a timer that
// follows the clock or the debug launch's own dice come in, two runs may part, so a failure names
// the last actions that led to it. The figures are small for the test suite;
// ZELVORA_MONKEY_SEEDS ("1,2,3") and ZELVORA_MONKEY_ACTIONS (per game) make a longer run
// (scripts/monkey.sh).
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTabBar>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/components.h"
#include "model/random_source.h"
#include "model/save_game.h"
#include "inspect/world_json.h"
#include "ui/automation/ui_script.h"
#include "ui/missions/mission_launch.h"
#include "ui/missions/missions_screen.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/chance_bar.h"
#include "ui/widgets/dialogs.h"

namespace {

namespace fs = std::filesystem;

constexpr int DefaultActions = 800;  // per game and seed
constexpr int ActionsPerMonth = 25;  // a month is played after this many actions
constexpr int TrailLength = 25;  // the last actions named when one fails

// What a person types where the game asks for text or a number.
QStringList HostileTexts() {
  return {"",
          "0",
          "-5",
          "abc",
          QString(10000, 'x'),
          QString::fromUtf8("\x1B[2J\x07\t\r\n\x01"),
          QString::fromUtf8("🚀🪙🧪❤👩‍🚀"),
          QString::fromUtf8("\u202Eمرحبا\u202C שלום"),
          "%s%n%x",
          "99999999999999999999",
          "2147483648",
          "-2147483649",
          "1e309",
          "  Р-1  "};
}

std::vector<int> Seeds() {
  std::vector<int> seeds;
  if (const char* text = std::getenv("ZELVORA_MONKEY_SEEDS"))
    for (const QString& part : QString(text).split(',', Qt::SkipEmptyParts))
      seeds.push_back(part.trimmed().toInt());
  if (seeds.empty()) seeds = {1, 2, 3};
  return seeds;
}

int ActionsPerGame() {
  const char* text = std::getenv("ZELVORA_MONKEY_ACTIONS");
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : DefaultActions;
}

class Monkey : public TUiTest {
 protected:
  void Play(int seed, const std::string& game) {
    Trail.clear();
    Rng.seed(uint32_t(seed) * 7919u + uint32_t(std::hash<std::string>{}(game)));
    SeedRandom(uint64_t(seed));
    Main->SetQuiet(true);
    if (game == "new game") {
      Main->NewGame();
    } else {
      const std::string file = game == "120 months" ? "autoplay_120_months" : "autoplay_600_months";
      fs::copy_file(fs::path(ZELVORA_TEST_DATA) / "data" / "saves" / (file + ".sav"),
                    Folder / "Слот 5.sav", fs::copy_options::overwrite_existing);
      Main->LoadGame("Слот 5");
    }
    Saves = SaveStamps();
    const int actions = ActionsPerGame();
    for (int i = 0; i < actions && !HasFailure(); ++i) {
      Where = "seed " + std::to_string(seed) + ", " + game + ", action " + std::to_string(i);
      if (i % ActionsPerMonth == ActionsPerMonth - 1) PlayMonth();
      Act();
      PassTime();
      Check();
    }
    // What the game saw, for a longer run's log.
    std::string kinds;
    for (const auto& [kind, n] : Done) kinds += " " + kind + " " + std::to_string(n);
    std::printf("monkey: seed %d, %s:%s\n", seed, game.c_str(), kinds.c_str());
    Done.clear();
  }

 private:
  // Every control a person could reach now: shown, enabled, and on top at its centre (an
  // overlay over the window takes the rest). Leaving the program is the one action left out.
  std::vector<QPointer<QWidget>> Reachable() {
    std::vector<QPointer<QWidget>> found;
    for (QWidget* widget : Main->findChildren<QWidget*>()) {
      if (!widget->isVisible() || !widget->isEnabled()) continue;
      if (widget->objectName() == "btExit") continue;
      const bool control = qobject_cast<QAbstractButton*>(widget) ||
                           qobject_cast<QComboBox*>(widget) ||
                           qobject_cast<QListWidget*>(widget) ||
                           qobject_cast<QAbstractSpinBox*>(widget) ||
                           qobject_cast<QTabBar*>(widget) ||
                           (qobject_cast<QLineEdit*>(widget) &&
                            !qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) ||
                           RunTimeWidget(*widget);
      if (!control) continue;
      const QPoint centre = widget->mapTo(Main.get(), widget->rect().center());
      QWidget* top = Main->childAt(centre);
      if (top != nullptr && (top == widget || widget->isAncestorOf(top))) found.emplace_back(widget);
    }
    return found;
  }
  // A card, tile or node made at run time ("ResearchNode_3", "PlanetButton_0"): clickable.
  static bool RunTimeWidget(const QWidget& widget) {
    const QString name = widget.objectName();
    const int at = name.lastIndexOf('_');
    bool number = false;
    if (at > 0) name.mid(at + 1).toInt(&number);
    return number;
  }
  int Pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(Rng)); }

  void Act() {
    // A dialog the action may open gets a hostile answer, a refusal or a plain OK.
    const QStringList texts = HostileTexts();
    const QStringList answers = QStringList(texts) << "cancel" << "yes" << "no" << "ok";
    const QString answer = answers[Pick(int(answers.size()))];
    std::vector<QPointer<QWidget>> controls = Reachable();
    if (controls.empty()) {
      Note("nothing to reach");
      return;
    }
    QWidget& widget = *controls[size_t(Pick(int(controls.size())))];
    const QString name = widget.objectName().isEmpty()
                             ? QString(widget.metaObject()->className())
                             : widget.objectName();
    QString did;
    if (auto* bar = qobject_cast<QTabBar*>(&widget)) {
      const int tab = Pick(bar->count());
      if (bar->isTabEnabled(tab)) Main->SelectTab(TGameTab(tab));
      did = "tab " + QString::number(tab);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget); combo && combo->count() > 0) {
      const int item = Pick(combo->count());
      dialogs::QueueAnswer(answer);
      SelectWidgetItem(widget, item);
      did = "select " + name + " " + QString::number(item) + " (answer \"" + answer.left(20) + "\")";
    } else if (auto* list = qobject_cast<QListWidget*>(&widget); list && list->count() > 0) {
      const int item = Pick(list->count());
      SelectWidgetItem(widget, item);
      did = "select " + name + " " + QString::number(item);
    } else if (qobject_cast<QLineEdit*>(&widget) || qobject_cast<QAbstractSpinBox*>(&widget)) {
      const QString text = texts[Pick(int(texts.size()))];
      TypeIntoWidget(widget, text);
      did = "type " + name + " \"" + text.left(20) + "\"";
    } else {
      dialogs::QueueAnswer(answer);
      TapWidget(*Main, widget);
      did = "tap " + name + " (answer \"" + answer.left(20) + "\")";
    }
    QApplication::processEvents();
    Note(did.toStdString());
  }

  // The month's button, as a person presses it between other things.
  void PlayMonth() {
    if (!Main->Running() || Main->LaunchShowing()) return;
    Main->SelectTab(TGameTab::Space);
    QApplication::processEvents();
    if (QWidget* next = FindScriptWidget(*Main, "btNextTurn"); next && next->isEnabled()) {
      TapWidget(*Main, *next);
      QApplication::processEvents();
      Note("month");
    }
  }

  // Timers and animations run as time passing would run them: the show's frames, a stage's next
  // line, a roll reaching its end.
  void PassTime() {
    if (Main->LaunchShowing()) {
      // At fast forward the show moves by fixed steps, not by the clock.
      TfrLaunch3D* viewer = Main->Launch3D();
      viewer->SkipButtonClick();
      for (int i = 0; i < 10 && viewer->Active(); ++i) viewer->LaunchTimerTimer();
      FinishRoll(viewer->RollAnimation());
    }
    if (Main->Running()) {
      TfrMissionLaunch* page = Main->Missions()->LaunchPage();
      if (page->ScriptRunning()) page->OnScriptTick();
      FinishRoll(page->Roll()->Animation());
    }
    QApplication::processEvents();
  }
  static void FinishRoll(QPropertyAnimation* roll) {
    if (roll != nullptr && roll->state() == QAbstractAnimation::Running)
      roll->setCurrentTime(roll->totalDuration());
  }

  void Check() {
    const int errors = dialogs::ReportedErrors();
    if (errors != Errors) {
      Errors = errors;
      const QString shown = dialogs::History().empty() ? QString() : dialogs::History().back();
      if (!Documented(shown)) Fail("an exception reached the window: " + shown.toStdString());
    }
    if (Main->Running())
      if (const std::vector<std::string> breaches = CheckGame(Main->World()); !breaches.empty())
        Fail("the game broke its invariants: " + breaches.front());
    // Every save the action wrote (a slot saved, the month's automatic save) loads back sound.
    const std::map<std::string, fs::file_time_type> now = SaveStamps();
    for (const auto& [slot, stamp] : now) {
      const auto before = Saves.find(slot);
      if (before != Saves.end() && before->second == stamp) continue;
      try {
        std::unique_ptr<TECSWorld> loaded = LoadGame(Folder, slot);
        if (const auto breaches = CheckGame(*loaded); !breaches.empty())
          Fail("the save \"" + slot + "\" loads broken: " + breaches.front());
      } catch (const std::exception& e) {
        Fail("the save \"" + slot + "\" does not load back: " + e.what());
      }
    }
    Saves = now;
  }
  // The failures the game reports by its design: a slot that holds no game cannot be loaded,
  // and the debug "Unlock all" pressed twice meets the research it already paid into.
  bool Documented(const QString& shown) const {
    const std::string& last = Trail.empty() ? std::string() : Trail.back();
    return (last.starts_with("tap btLoad") &&
            (shown.contains(".sav: ") || shown.endsWith(" пуст") || shown.endsWith(" пусто"))) ||
           (last.starts_with("tap btUnlockAll") && shown.contains("already added"));
  }
  std::map<std::string, fs::file_time_type> SaveStamps() const {
    std::map<std::string, fs::file_time_type> stamps;
    for (const auto& entry : fs::directory_iterator(Folder))
      if (entry.path().extension() == ".sav")
        stamps[entry.path().stem().string()] = entry.last_write_time();
    return stamps;
  }

  void Note(const std::string& action) {
    ++Done[action.substr(0, action.find(' '))];
    Trail.push_back(action);
    if (Trail.size() > TrailLength) Trail.pop_front();
  }
  void Fail(const std::string& what) {
    std::string trail;
    for (const std::string& step : Trail) trail += "\n  " + step;
    ADD_FAILURE() << Where << ": " << what << "\nlast actions:" << trail;
  }

  std::mt19937 Rng;
  std::deque<std::string> Trail;
  std::string Where;
  std::map<std::string, fs::file_time_type> Saves;
  std::map<std::string, int> Done;
  int Errors = dialogs::ReportedErrors();
};

TEST_F(Monkey, RandomActionsOverANewGameAndTheComputerPlayersGames) {
  for (int seed : Seeds())
    for (const char* game : {"new game", "120 months", "600 months"}) Play(seed, game);
}

}  // namespace
