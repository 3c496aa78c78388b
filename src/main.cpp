// The game's entry point: the window, then the command line once it is shown.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <strings.h>

#include "model/random_source.h"
#include "mechanics/session/user_folders.h"
#include "ui/app/application.h"
#include "ui/app/command_line.h"
#include "ui/app/main_window.h"
#include "ui/app/settings.h"
#include "ui/app/usage.h"
#include "ui/widgets/dialogs.h"

namespace {

// "--help" and "--version" are answered before the window toolkit starts, so they work without
// a display.
bool HasBareSwitch(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (strcasecmp(argv[i], name) == 0) return true;
  return false;
}

// The player's size, made to fit the screen: the screen is measured by a short-lived
// application at scale 1, and the window's application is made at the fitted scale. A scale
// the environment sets (QT_SCALE_FACTOR) is the developer's and wins.
void ApplySizeSetting(int& argc, char** argv) {
  TWindowSize& size = WindowSize();
  size.Asked = PlayerSettings().SizePercent;
  size.ByEnvironment = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
  if (size.ByEnvironment || size.Asked == 100) return;
  QRect area;
  {
    QGuiApplication probe(argc, argv);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
  }
  size.Scale = area.isEmpty() ? 1.0 : FittedScale(size.Asked, area.width(), area.height());
  if (size.Scale != 1.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(size.Scale, 'f', 2));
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
  ApplySizeSetting(argc, argv);
  TZelvoraApplication app(argc, argv);
  // Desktops match the window to its desktop entry by this name (Wayland) or by its class
  // "Zelvora" (X11); task bars that read the window's own icon find the installed one.
  QGuiApplication::setDesktopFileName(ZELVORA_APP_ID);
  QApplication::setWindowIcon(QIcon::fromTheme(ZELVORA_APP_ID));
  std::filesystem::path saves = defaultSaves;
  if (const auto given = FindSwitch(app.arguments(), "saves")) {
    if (given->isEmpty()) {
      std::fputs("zelvora: switch --saves needs a folder\n", stderr);
      return 2;
    }
    saves = given->toStdString();
  }
  QString savesProblem;
  if (saves == defaultSaves) savesProblem = QString::fromStdString(EnsureFolder(saves));
  RandomizeRandom();
  TfmMain window;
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
  return app.exec();
}
