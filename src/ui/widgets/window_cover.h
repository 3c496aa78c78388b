// An overlay that covers its window takes the keyboard as well as the mouse: while it is shown,
// keys and shortcuts meant for any widget of that window outside it never arrive, and Tab moves
// the focus round the overlay's own controls only, so nothing under it can be reached. Of
// several covers shown at once, the one on top has the keyboard. A plain key none of the
// cover's controls takes goes on up to the window, as it does without a cover. Other windows (a
// message box, an input dialog) keep theirs.
#pragma once

class QWidget;

// Whether the window's shortcuts fire while the focus is inside the cover: never (the tutorial,
// the launch show, a pop-up) or as ever (a screen laid over the tabs, which the tab keys close).
enum class TCoverShortcuts { None, Window };

// Registers `overlay` as a cover of its window for as long as it exists.
void TakeWindowKeyboard(QWidget& overlay, TCoverShortcuts shortcuts = TCoverShortcuts::None);
