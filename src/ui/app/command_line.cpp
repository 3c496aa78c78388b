// Switches for the game's makers: load a game, open a tab, dump designs, take a screenshot.
#include "ui/app/command_line.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/actions/rocket_designer_actions.h"
#include "mechanics/debug/debug_actions.h"
#include "inspect/world_json.h"
#include "ui/designers/payload_designer.h"
#include "ui/designers/design_tab.h"
#include "ui/designers/problems_panel.h"
#include "ui/designers/rocket_designer.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"
#include "ui/app/game_tabs.h"
#include "ui/app/main_window.h"
#include "ui/app/window_rebuild.h"
#include "ui/automation/ui_script.h"
#include "ui/automation/widget_dump.h"

namespace {
// Process-wide settings of the switches.
QString shotFile;
QString widgetsFile;
// A run that ends by itself ends with status 1 when something it was asked to do failed.
bool runFailed = false;
// The "--ui-script" being played; it outlives a window rebuilt at a new size.
std::optional<TUiScriptRun> script;

// Plays the script on from where it stands; its end ends the program with its status.
void PlayScript(TfmMain& main) {
  if (!PlayUiScript(main, *script)) {
    // A line chose a new size: the loop ends and the script goes on in the new window.
    QApplication::exit(0);
    return;
  }
  ForgetWindowRebuild();
  QApplication::exit(runFailed ? std::max(script->Status, 1) : script->Status);
}


void WriteDesignDump(TfmMain& main, const QString& file) {
  const std::string text = DesignDump(main.World());
  std::ofstream out(file.toStdString(), std::ios::binary);
  out.write(text.data(), std::streamsize(text.size()));
  out.close();
  if (!out) throw std::runtime_error("Не удалось записать файл " + file.toStdString());
}
bool IsValue(const std::optional<QString>& value, const char* word) {
  return value && value->compare(word, Qt::CaseInsensitive) == 0;
}

TfrRocketTab* RocketTab(TfmMain& main) {
  return dynamic_cast<TfrRocketTab*>(main.Screen(TGameTab::Rocket));
}

TfrPayloadTab* PayloadTab(TfmMain& main) {
  return dynamic_cast<TfrPayloadTab*>(main.Screen(TGameTab::Payload));
}

// Both problems panels of the window (rocket first).
std::vector<TfrProblemsPanel*> ProblemsPanels(TfmMain& main) {
  std::vector<TfrProblemsPanel*> panels;
  // The panels have no meta-object of their own: they are told apart from other widgets by type.
  for (QWidget* widget : main.findChildren<QWidget*>()) {
    auto* panel = dynamic_cast<TfrProblemsPanel*>(widget);
    if (panel == nullptr) continue;
    if (panel->Side() == TProblemsSide::Rocket)
      panels.insert(panels.begin(), panel);
    else
      panels.push_back(panel);
  }
  return panels;
}

// "design": the designer opens a copy of the design with the most problems, with enough
// experience to try every ground action.
void OpenMostTroubledDesign(TfmMain& main, bool payload) {
  const TECSEntity design = MostTroubledDesign(main.World(), payload);
  if (design.IsNull()) return;
  GiveDebugDesignXP(design);
  // A saved design always opens; were it refused, a run of switches shows no message box and the
  // editor keeps what it had.
  RunAction(
      main, main,
      [&main, design, payload] {
        TActionResult opened = payload ? OpenPayloadDesign(design) : OpenRocketDesign(design);
        main.SelectTab(payload ? TGameTab::Payload : TGameTab::Rocket);
        if (!opened) return opened;
        if (payload) {
          if (TfrPayloadTab* tab = PayloadTab(main)) tab->ShowEditor();
        } else if (TfrRocketTab* tab = RocketTab(main)) {
          tab->ShowEditor();
        }
        return opened;
      },
      TRefusalShown::Silently);
}

// "panel": the designer's editor in front; when it holds a copy of a saved design, that design's
// problems fill the tab instead.
void OpenProblemsPanel(TfmMain& main, bool payload) {
  if (payload) {
    main.SelectTab(TGameTab::Payload);
    TfrPayloadTab* tab = PayloadTab(main);
    if (tab == nullptr) return;
    tab->ShowEditor();
    const TECSEntity saved = tab->Designer()->View().Saved;
    if (!saved.IsNull()) tab->ShowProblems(saved);
  } else {
    main.SelectTab(TGameTab::Rocket);
    TfrRocketTab* tab = RocketTab(main);
    if (tab == nullptr) return;
    tab->ShowEditor();
    const TECSEntity saved = tab->Designer()->SavedDesign();
    if (!saved.IsNull()) tab->ShowProblems(saved);
  }
}

// The developer switches that prepare the screens of a running game, in their order.
void ApplyWorldSwitches(TfmMain& main, const QStringList& arguments) {
  if (auto reveal = FindSwitch(arguments, "reveal")) {
    if (IsValue(reveal, "mock"))
      RevealProblemsStaged(main.World());
    else
      RevealAllProblems(main.World());
    main.UpdateAllViews();
  }
  if (auto design = FindSwitch(arguments, "design"))
    OpenMostTroubledDesign(main, IsValue(design, "payload"));
  if (auto panel = FindSwitch(arguments, "panel"))
    OpenProblemsPanel(main, IsValue(panel, "payload"));
  if (FindSwitch(arguments, "back"))
    for (TfrProblemsPanel* panel : ProblemsPanels(main)) panel->CloseExpanded();
  if (FindSwitch(arguments, "expand"))
    for (TfrProblemsPanel* panel : ProblemsPanels(main)) panel->ExpandFirst();
}
}  // namespace

std::optional<TGameTab> TabOfName(const QString& name) {
  for (const TTabRow& row : GameTabs())
    if (name.compare(row.SwitchName, Qt::CaseInsensitive) == 0) return row.Tab;
  return std::nullopt;
}

std::optional<QString> FindSwitch(const QStringList& arguments, const QString& name) {
  const QString bare = "--" + name;
  for (const QString& argument : arguments) {
    if (argument.compare(bare, Qt::CaseInsensitive) == 0) return QString();
    if (argument.startsWith(bare + "=", Qt::CaseInsensitive)) return argument.mid(bare.size() + 1);
  }
  return std::nullopt;
}

bool RunsUnattended(const QStringList& arguments) {
  const auto nonEmpty = [&](const char* name) {
    const auto value = FindSwitch(arguments, name);
    return value && !value->isEmpty();
  };
  return FindSwitch(arguments, "exit") || nonEmpty("shot") || nonEmpty("widgets") ||
         nonEmpty("ui-script");
}

void ApplyCommandLine(TfmMain& main, const QStringList& arguments) {
  if (FindSwitch(arguments, "quiet")) main.SetQuiet(true);
  if (auto shot = FindSwitch(arguments, "shot")) shotFile = *shot;
  if (auto widgets = FindSwitch(arguments, "widgets")) widgetsFile = *widgets;
  const auto scriptFile = FindSwitch(arguments, "ui-script");
  const bool scripted = scriptFile && !scriptFile->isEmpty();
  const bool unattended =
      RunsUnattended(arguments) || !shotFile.isEmpty() || !widgetsFile.isEmpty();
  dialogs::SetUnattended(unattended);
  const int errorsBefore = dialogs::ErrorCount();
  if (scripted) {
    // The script plays once every other switch has been applied.
    const QString file = *scriptFile;
    QTimer::singleShot(0, &main, [&main, file] {
      const std::optional<QStringList> lines = ReadUiScriptFile(file);
      if (!lines) {
        QApplication::exit(1);
        return;
      }
      script = TUiScriptRun{*lines};
      PlayScript(main);
    });
  }

  bool stop = false;
  if (auto slot = FindSwitch(arguments, "load"); slot && !slot->isEmpty())
    dialogs::Guarded([&] { main.LoadGame(slot->toStdString()); });
  if (auto dump = FindSwitch(arguments, "dump"); dump && !dump->isEmpty()) {
    if (main.Running()) dialogs::Guarded([&] { WriteDesignDump(main, *dump); });
    stop = shotFile.isEmpty();
  }
  dialogs::SetUnattended(false);
  runFailed = unattended && dialogs::ErrorCount() > errorsBefore;
  if (runFailed && !scripted) {
    QTimer::singleShot(300, &main, [&main] { ShotTimerTick(main); });
  } else if (!stop) {
    if (main.Running()) dialogs::Guarded([&] { ApplyWorldSwitches(main, arguments); });
    if (auto tab = FindSwitch(arguments, "tab"); tab && main.Running()) {
      if (auto chosen = TabOfName(*tab)) main.SelectTab(*chosen);
      // Selecting the tab that is already current runs the change handler all the same.
      Q_EMIT main.Tabs()->currentChanged(main.Tabs()->currentIndex());
    }
    if (!shotFile.isEmpty() && main.Running())
      QTimer::singleShot(1500, &main, [&main] { ShotTimerTick(main); });
    else if (FindSwitch(arguments, "exit"))
      QTimer::singleShot(300, &main, [&main] { ShotTimerTick(main); });
    else if (!widgetsFile.isEmpty())
      QTimer::singleShot(1500, &main, [&main] { ShotTimerTick(main); });
  } else if (!widgetsFile.isEmpty()) {
    QTimer::singleShot(1500, &main, [&main] { ShotTimerTick(main); });
  }
}

void ResumeCommandLine(TfmMain& main) {
  if (script && script->Next < script->Lines.size())
    QTimer::singleShot(0, &main, [&main] { PlayScript(main); });
}

void ShotTimerTick(TfmMain& main) {
  bool failed = runFailed;
  if (!shotFile.isEmpty() && main.Running() && !main.PaintTabs().save(shotFile)) {
    std::fprintf(stderr, "cannot write %s\n", dialogs::Printable(shotFile).constData());
    failed = true;
  }
  if (!widgetsFile.isEmpty()) {
    if (const QString why = WriteWidgetDump(main, widgetsFile); !why.isEmpty()) {
      std::fprintf(stderr, "cannot write %s\n", dialogs::Printable(why).constData());
      failed = true;
    }
  }
  QApplication::exit(failed ? 1 : 0);
}
