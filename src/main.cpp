// The game's entry point: the window, then the command line once it is shown.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <strings.h>

#include "model/random_source.h"
#include "mechanics/session/user_folders.h"
#include "ui/app/application.h"
#include "ui/app/command_line.h"
#include "ui/app/main_window.h"
#include "ui/app/settings.h"
#include "ui/app/usage.h"
#include "ui/app/window_rebuild.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/toolkit_caches.h"

namespace {

// "--help" and "--version" are answered before the window toolkit starts, so they work without
// a display.
bool HasBareSwitch(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (strcasecmp(argv[i], name) == 0) return true;
  return false;
}

// Qt takes the switches it knows out of the command line it is given, and keeps using it while
// the application lives: each application gets a fresh copy of the program's own.
class TQtArguments {
 public:
  explicit TQtArguments(const std::vector<std::string>& arguments) : FTexts(arguments) {
    for (std::string& text : FTexts) FPointers.push_back(text.data());
    FPointers.push_back(nullptr);
    Count = int(FTexts.size());
  }
  char** Values() { return FPointers.data(); }
  int Count = 0;

 private:
  std::vector<std::string> FTexts;
  std::vector<char*> FPointers;
};

// The scale for the player's size, fitted to an available area of `area` pixels at scale 1,
// set as QT_SCALE_FACTOR for the application about to be made.
void SetSizeScale(QSize area) {
  TWindowSize& size = WindowSize();
  size.Asked = PlayerSettings().SizePercent;
  size.Scale = area.isEmpty() ? 1.0 : FittedScale(size.Asked, area.width(), area.height());
  if (size.Scale != 1.0)
    qputenv("QT_SCALE_FACTOR", QByteArray::number(size.Scale, 'f', 2));
  else
    qunsetenv("QT_SCALE_FACTOR");
}

// The player's size at start, made to fit the screen: the screen is measured by a short-lived
// application at scale 1, and the window's application is made at the fitted scale. A scale
// the environment sets (QT_SCALE_FACTOR) is the developer's and wins.
void ApplySizeSetting(const std::vector<std::string>& arguments) {
  TWindowSize& size = WindowSize();
  size.Asked = PlayerSettings().SizePercent;
  size.ByEnvironment = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
  if (size.ByEnvironment || size.Asked == 100) return;
  QSize area;
  {
    TQtArguments copy(arguments);
    QGuiApplication probe(copy.Count, copy.Values());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      area = screen->availableGeometry().size();
  }
  SetSizeScale(area);
}
// The run's first window: the save folder the switches name (a default one that cannot be made
// is told, and the game goes on), then the switches applied once it is shown. False when the
// switches are wrong.
bool OpenFirstWindow(TZelvoraApplication& app, TfmMain& window,
                     const std::filesystem::path& defaultSaves, const QElapsedTimer& clock) {
  std::filesystem::path saves = defaultSaves;
  if (const auto given = FindSwitch(app.arguments(), "saves")) {
    if (given->isEmpty()) {
      std::fputs("zelvora: switch --saves needs a folder\n", stderr);
      return false;
    }
    saves = given->toStdString();
  }
  QString savesProblem;
  if (saves == defaultSaves) savesProblem = QString::fromStdString(EnsureFolder(saves));
  window.SetSaveFolder(saves);
  window.show();
  // ZELVORA_STARTUP_TIME=1 reports the time from the start to the first shown window.
  if (qEnvironmentVariableIsSet("ZELVORA_STARTUP_TIME"))
    QTimer::singleShot(0, &window, [&clock] {
      std::fprintf(stderr, "first window shown after %lld ms\n", clock.elapsed());
    });
  if (!savesProblem.isEmpty()) {
    // The game goes on; its saves fail with their own message until the folder can be made.
    std::fprintf(stderr, "zelvora: %s\n", dialogs::Printable(savesProblem).constData());
    if (!RunsUnattended(app.arguments()))
      QTimer::singleShot(0, &window, [&window, savesProblem] {
        dialogs::ShowMessage(&window, savesProblem);
      });
  }
  QTimer::singleShot(0, &window, [&window, &app] { ApplyCommandLine(window, app.arguments()); });
  return true;
}

// A window made again at a new size: given what the old one carried, shown where it stood, the
// keyboard back in it when the old one had it, and the script going on.
void OpenRebuiltWindow(TfmMain& window, TWindowCarry carried, const QElapsedTimer& rebuilding) {
  const bool active = carried.Active;
  window.Resume(std::move(carried));
  window.show();
  if (active) window.activateWindow();
  // ZELVORA_STARTUP_TIME=1 reports the time from the old window to the new one shown.
  if (qEnvironmentVariableIsSet("ZELVORA_STARTUP_TIME"))
    QTimer::singleShot(0, &window, [&rebuilding] {
      std::fprintf(stderr, "window rebuilt after %lld ms\n", rebuilding.elapsed());
    });
  ResumeCommandLine(window);
}
}  // namespace

int main(int argc, char** argv) {
  // The installed game keeps its saves in the player's data folder; a build keeps them in ".".
  const std::filesystem::path defaultSaves = DefaultSavesFolder(ZELVORA_XDG_SAVES);
  if (HasBareSwitch(argc, argv, "--help")) {
    std::fputs(WindowUsage(defaultSaves).c_str(), stdout);
    return 0;
  }
  if (HasBareSwitch(argc, argv, "--version")) {
    std::puts("zelvora " ZELVORA_VERSION);
    return 0;
  }
  QElapsedTimer clock;
  clock.start();
  DropUnusableScaleFactor();
  LoadPlayerSettings();
  const std::vector<std::string> arguments(argv, argv + argc);
  ApplySizeSetting(arguments);
  // Seeded once for the whole run: a window rebuilt at a new size plays on the same stream.
  RandomizeRandom();
  AllowWindowRebuild(!WindowSize().ByEnvironment);
  // The window runs in a loop: a new interface size ends the event loop, and the window and its
  // application are made again at the new scale, given the game and what the player looked at.
  std::optional<TWindowCarry> carried;
  QElapsedTimer rebuilding;
  for (;;) {
    TQtArguments qtArguments(arguments);
    TZelvoraApplication app(qtArguments.Count, qtArguments.Values());
    // Desktops match the window to its desktop entry by this name (Wayland) or by its class
    // "Zelvora" (X11); task bars that read the window's own icon find the installed one.
    QGuiApplication::setDesktopFileName(ZELVORA_APP_ID);
    QApplication::setWindowIcon(QIcon::fromTheme(ZELVORA_APP_ID));
    auto window = std::make_unique<TfmMain>();
    if (carried) {
      OpenRebuiltWindow(*window, std::move(*carried), rebuilding);
      carried.reset();
    } else if (!OpenFirstWindow(app, *window, defaultSaves, clock)) {
      return 2;
    }
    const int status = app.exec();
    const bool rebuild = WindowRebuildAsked();
    if (rebuild) {
      rebuilding.start();
      carried = window->Carry();
      // Fitted to the screen the window stood on.
      SetSizeScale(carried->Area);
      ForgetWindowRebuild();
    }
    window.reset();
    // Our caches of pictures and measured texts go before the application that made them.
    ClearToolkitCaches();
    if (!rebuild) return status;
  }
}
