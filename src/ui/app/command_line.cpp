// Switches for the game's makers: load a game, open a tab, dump designs, take a screenshot.
#include "ui/app/command_line.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tools/sim/world_json.h"
#include "ui/widgets/dialogs.h"
#include "ui/app/game_tabs.h"
#include "ui/app/main_window.h"
#include "ui/automation/ui_script.h"
#include "ui/automation/widget_dump.h"

namespace {
// Process-wide settings of the switches.
QString shotFile;
QString widgetsFile;
// A run that ends by itself ends with status 1 when something it was asked to do failed.
bool runFailed = false;


void WriteDesignDump(TfmMain& main, const QString& file) {
  const std::string text = DesignDump(main.World());
  std::ofstream out(file.toStdString(), std::ios::binary);
  out.write(text.data(), std::streamsize(text.size()));
  out.close();
  if (!out) throw std::runtime_error("Не удалось записать файл " + file.toStdString());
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

void ApplyCommandLine(TfmMain& main, const QStringList& arguments) {
  if (FindSwitch(arguments, "quiet")) main.SetQuiet(true);
  if (auto shot = FindSwitch(arguments, "shot")) shotFile = *shot;
  if (auto widgets = FindSwitch(arguments, "widgets")) widgetsFile = *widgets;
  const auto script = FindSwitch(arguments, "ui-script");
  // A run that ends by itself has no one to close a message box: the errors of the switches go
  // to standard error, and the run still ends, failed.
  const bool unattended = FindSwitch(arguments, "exit") || !shotFile.isEmpty() ||
                          !widgetsFile.isEmpty() || (script && !script->isEmpty());
  dialogs::SetUnattended(unattended);
  const int errorsBefore = dialogs::ErrorCount();
  if (script && !script->isEmpty()) {
    // The script plays once every other switch has been applied.
    const QString file = *script;
    QTimer::singleShot(0, &main, [&main, file] {
      const int status = RunUiScriptFile(main, file);
      QApplication::exit(runFailed ? std::max(status, 1) : status);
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
  if (runFailed && !(script && !script->isEmpty())) {
    QTimer::singleShot(300, &main, [&main] { ShotTimerTick(main); });
  } else if (!stop) {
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
