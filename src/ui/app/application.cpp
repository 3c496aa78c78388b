// The one top-level error handler of the window.
#include "ui/app/application.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ecs/persistence/binary_stream.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/theme.h"

namespace {
// Guards the window's start and its event handling. UsableScaleFactor decides whether
// QT_SCALE_FACTOR is a plain number in range, and DropUnusableScaleFactor removes it from the
// environment if not; that has to happen before the application object is built, because Qt reads
// the variable while starting. Once running, notify catches exceptions from event handlers so that
// they do not unwind through Qt's event loop.
constexpr double SmallestScale = 0.25;
constexpr double LargestScale = 8;
}  // namespace

bool UsableScaleFactor(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  double value = 0;
  // from_chars ignores the locale: "1.5" is read whole, while "1,5" stops at the comma and fails
  // the end test.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // NaN fails both comparisons.
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size() &&
         value >= SmallestScale && value <= LargestScale;
}

void DropUnusableScaleFactor() {
  const char* value = std::getenv("QT_SCALE_FACTOR");
  if (value == nullptr || *value == '\0' || UsableScaleFactor(value)) return;
  std::fprintf(stderr,
               "zelvora: QT_SCALE_FACTOR=%s не подходит (нужно число от 0.25 до 8), окно "
               "остаётся в обычном масштабе\n",
               PrintableLine(value).c_str());
  ::unsetenv("QT_SCALE_FACTOR");
}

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
    // Tells Qt the event was not handled; the loop then carries on.
    return false;
  }
}
