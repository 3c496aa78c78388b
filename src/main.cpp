// The game's entry point: the window, then the command line once it is shown.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "model/random_source.h"
#include "ui/app/application.h"
#include "ui/app/command_line.h"
#include "ui/app/main_window.h"
#include "ui/app/settings.h"

namespace {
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
  QElapsedTimer clock;
  clock.start();
  LoadPlayerSettings();
  ApplySizeSetting(argc, argv);
  TZelvoraApplication app(argc, argv);
  RandomizeRandom();
  TfmMain window;
  window.show();
  // ZELVORA_STARTUP_TIME=1 reports the time from the start to the first shown window.
  if (qEnvironmentVariableIsSet("ZELVORA_STARTUP_TIME"))
    QTimer::singleShot(0, &window, [&clock] {
      std::fprintf(stderr, "first window shown after %lld ms\n", clock.elapsed());
    });
  QTimer::singleShot(0, &window, [&window, &app] { ApplyCommandLine(window, app.arguments()); });
  return app.exec();
}
