// The game's entry point: the window, then the command line once it is shown.
#include <QTimer>

#include "model/random_source.h"
#include "ui/application.h"
#include "ui/command_line.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  TZelvoraApplication app(argc, argv);
  RandomizeRandom();
  TfmMain window;
  window.show();
  QTimer::singleShot(0, &window, [&window, &app] { ApplyCommandLine(window, app.arguments()); });
  return app.exec();
}
