// The keyboard's moves in the window: the first control Tab would stop at in an area, the focus
// back to the control that opened a pop-up, and a key that stands for a button clicking it.
#pragma once
#include <QPointer>
#include <QWidget>

class QAbstractButton;

// Clicks `button` for a key that stands for it, only while a person could click it (shown and
// enabled), so its refusal shows as a click's would. Whether it was clicked; a null button is not.
bool ClickForKey(QAbstractButton* button);

// A control Tab stops at: shown, enabled, taking focus by Tab and keeping it (no focus proxy).
bool TakesTab(const QWidget& widget);
// The first control of `area` (itself excluded) that Tab stops at, in Tab order; null when none.
QWidget* FirstTabStop(QWidget& area);
// Gives the focus to FirstTabStop(area); false when it has none.
bool FocusFirstTabStop(QWidget& area);
// Whether the keyboard's focus is on `area` or one of its controls.
bool HoldsFocus(const QWidget& area);

// The control a pop-up was opened from: the pop-up gives the focus back to it when it closes,
// unless the focus has gone elsewhere meanwhile (a tab change closing the pop-up keeps it there).
class TFocusReturn {
 public:
  // The pop-up is opening: remembers the control with the focus outside it.
  void Opening(const QWidget& popup);
  // Before the pop-up hides: the focus back to that control while the pop-up holds the focus.
  // Whether it went back (false too when that control is gone or can take no focus now).
  bool Closing(const QWidget& popup);

 private:
  QPointer<QWidget> FOpener;
};
