// The one top-level error handler of the window.
#include "ui/application.h"

#include "ui/dialogs.h"
#include "ui/theme.h"

// Applies the theme at startup and wraps event delivery, so an exception leaving a handler is
// reported and its event counts as unhandled.
TZelvoraApplication::TZelvoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Zelvora");
  theme::Apply(*this);
}

bool TZelvoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    dialogs::ReportCurrentException();
    return false;
  }
}
