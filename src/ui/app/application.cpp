// The one top-level error handler of the window.
#include "ui/app/application.h"

#include "ui/widgets/accessible.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/theme.h"

TZelvoraApplication::TZelvoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Zelvora");
  theme::Apply(*this);
  InstallAccessibility();
}

bool TZelvoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    dialogs::ReportCurrentException();
    return false;
  }
}
