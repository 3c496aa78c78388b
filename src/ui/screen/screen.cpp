// The base every screen derives from.
#include "ui/screen/screen.h"

#include "ui/app/main_window.h"

TScreen::TScreen(TfmMain& main, const QString& name, QWidget* parent)
    : QWidget(parent), FMain(main) {
  setObjectName(name);
}

TECSWorld& TScreen::World() const { return FMain.World(); }
