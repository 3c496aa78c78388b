// The covers' keyboard: one filter on the application sees every key before its widget does.
#include "ui/widgets/window_cover.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/widgets/keyboard_focus.h"

namespace {

// The property of a cover from inside which the window's shortcuts still fire.
constexpr const char* WindowShortcuts = "_windowShortcuts";

bool Inside(const QWidget& cover, const QWidget* widget) {
  return widget == &cover || cover.isAncestorOf(widget);
}

class TWindowCovers : public QObject {
 public:
  using QObject::QObject;

  static TWindowCovers& Instance() {
    static QPointer<TWindowCovers> covers;
    if (covers.isNull()) {
      covers = new TWindowCovers(qApp);
      qApp->installEventFilter(covers);
    }
    return *covers;
  }

  void Register(QWidget& overlay, bool windowShortcuts) {
    FCovers.emplace_back(&overlay);
    if (windowShortcuts) overlay.setProperty(WindowShortcuts, true);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
      for (const QPointer<QWidget>& cover : FCovers)
        if (cover == watched) FocusInside(*cover);
      return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::ShortcutOverride && type != QEvent::Shortcut)
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    QWidget* cover = TopCover(*widget->window());
    if (cover == nullptr) return false;
    if (Inside(*cover, widget)) {
      if (type != QEvent::Shortcut) FRising = event;
      return type == QEvent::KeyPress && KeepTabInside(*cover, *widget, *static_cast<QKeyEvent*>(event));
    }
    if (event == FRising && widget->isAncestorOf(cover)) {
      // A plain key no control of the cover took goes on up to the window, as it would without
      // a cover (the window's Escape and Page keys); one with Ctrl or Alt (Ctrl+Tab) stays here.
      // The window's shortcuts fire from inside a cover that lets them.
      if (type == QEvent::ShortcutOverride) {
        if (cover->property(WindowShortcuts).toBool()) return false;
      } else if ((static_cast<QKeyEvent*>(event)->modifiers() &
                  (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        return false;
      }
    }
    // Accepted, the override keeps a shortcut of the window from firing; the key itself is then
    // dropped here too.
    if (type == QEvent::ShortcutOverride) event->accept();
    return true;
  }

 private:
  // The shown cover of `window` on top of the others (the later sibling is drawn over).
  QWidget* TopCover(const QWidget& window) {
    QWidget* top = nullptr;
    for (auto it = FCovers.begin(); it != FCovers.end();) {
      if (it->isNull()) {
        it = FCovers.erase(it);
        continue;
      }
      QWidget* cover = *it++;
      if (!cover->isVisible() || cover->window() != &window) continue;
      if (top == nullptr || (cover->parentWidget() == top->parentWidget() && cover->parent() &&
                             cover->parent()->children().indexOf(cover) >
                                 cover->parent()->children().indexOf(top)))
        top = cover;
    }
    return top;
  }

  // The cover's first control that takes Tab gets the focus (the cover itself when none does).
  static void FocusInside(QWidget& cover) {
    if (Inside(cover, cover.window()->focusWidget())) return;
    if (!FocusFirstTabStop(cover)) cover.setFocus(Qt::OtherFocusReason);
  }

  // Tab and Backtab go round the cover's own controls.
  static bool KeepTabInside(QWidget& cover, QWidget& widget, const QKeyEvent& key) {
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) return false;
    if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
    const bool back = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier) != 0;
    QWidget* next = &widget;
    // The focus chain is a ring through the whole window; one turn round it is enough.
    for (int guard = 0; guard < 100000; ++guard) {
      next = back ? next->previousInFocusChain() : next->nextInFocusChain();
      if (next == nullptr || next == &widget) break;
      if (Inside(cover, next) && TakesTab(*next)) {
        next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        break;
      }
    }
    return true;
  }

  std::vector<QPointer<QWidget>> FCovers;
  // The last key event seen inside a cover, compared only: Qt hands it on to the parents.
  const QEvent* FRising = nullptr;
};

}  // namespace

void TakeWindowKeyboard(QWidget& overlay, TCoverShortcuts shortcuts) {
  TWindowCovers::Instance().Register(overlay, shortcuts == TCoverShortcuts::Window);
}
