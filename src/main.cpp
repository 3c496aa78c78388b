// The game's entry point: the window, then the command line once it is shown.
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "model/random_source.h"
#include "ui/app/application.h"
#include "ui/app/command_line.h"
#include "ui/app/main_window.h"

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  DropUnusableScaleFactor();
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
