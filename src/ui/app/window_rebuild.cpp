// The rebuild request: one flag for the run, and the end of the event loop.
#include "ui/app/window_rebuild.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "ui/app/settings.h"

namespace {
bool allowed = false;
bool asked = false;
bool waitsForScript = false;
}  // namespace

QSize AvailableAreaAtScaleOne(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return {};
  return screen->availableGeometry().size() * WindowSize().Scale;
}

QPoint PlaceInArea(QPoint place, QSize frame, QSize area) {
  const int x = std::max(0, std::min(place.x(), area.width() - frame.width()));
  const int y = std::max(0, std::min(place.y(), area.height() - frame.height()));
  return {x, y};
}

void AllowWindowRebuild(bool allow) { allowed = allow; }

bool AskWindowRebuild() {
  if (!allowed) return false;
  if (!asked && !waitsForScript)
    // Queued: the click or key that chose the size finishes first.
    QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
  asked = true;
  return true;
}

bool WindowRebuildAsked() { return asked; }

void ForgetWindowRebuild() { asked = false; }

void SetRebuildWaitsForScript(bool waits) { waitsForScript = waits; }
