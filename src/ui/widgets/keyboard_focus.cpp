// Focus moves of the window's opening and closing parts.
#include "ui/widgets/keyboard_focus.h"

#include <QAbstractButton>
#include <QApplication>

bool ClickForKey(QAbstractButton* button) {
  if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
  button->click();
  return true;
}

bool TakesTab(const QWidget& widget) {
  // A widget that hands its focus on (a scroll area's viewport, a box's edit) is no stop of its
  // own: the one it hands it to is met in the chain itself.
  return widget.isVisible() && widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus) != 0 &&
         widget.focusProxy() == nullptr;
}

QWidget* FirstTabStop(QWidget& area) {
  for (QWidget* at = area.nextInFocusChain(); at != nullptr && at != &area;
       at = at->nextInFocusChain())
    if (area.isAncestorOf(at) && TakesTab(*at)) return at;
  return nullptr;
}

bool FocusFirstTabStop(QWidget& area) {
  QWidget* first = FirstTabStop(area);
  if (first == nullptr) return false;
  first->setFocus(Qt::TabFocusReason);
  return true;
}

bool HoldsFocus(const QWidget& area) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == &area || area.isAncestorOf(focus));
}

void TFocusReturn::Opening(const QWidget& popup) {
  // Opened again while it has the focus: the control it was first opened from stays.
  if (!HoldsFocus(popup)) FOpener = QApplication::focusWidget();
}

bool TFocusReturn::Closing(const QWidget& popup) {
  QWidget* opener = FOpener;
  FOpener = nullptr;
  if (opener == nullptr || !HoldsFocus(popup) || !opener->isVisible() || !opener->isEnabled())
    return false;
  opener->setFocus(Qt::OtherFocusReason);
  return true;
}
