// Plays a script of a person's actions on the real window: clicks, selections, typing, answers
// to dialogs, tabs, waits, screenshots, widget dumps and checks of what is shown.
#pragma once
#include <QString>
#include <QImage>
#include <QStringList>
#include <cstdint>

class QWidget;
class TfmMain;

// The widget a script NAME stands for: an objectName, "PARENT/CHILD" paths of objectNames, or
// "text:CAPTION" (the first visible, enabled button with that caption). Null when none.
QWidget* FindScriptWidget(QWidget& window, const QString& name);

// A person's click on a widget: a press and a release of the left button at its centre. Only a
// visible, enabled widget can be clicked; otherwise nothing happens and `why` says which it is.
bool ClickWidget(QWidget& widget, QString* why = nullptr);
// A person's press and release of `sequence` ("Tab", "Ctrl+1", "Return"): to the window's
// shortcuts first, else to the focused widget (a pop-up or modal box in front takes it). False,
// with `why`, when the text names no key.
bool PressKey(QWidget& window, const QString& sequence, QString* why = nullptr);
// A person's choice of item `index` of a combo box or list, and a person's typing of `text` into
// an edit or a spin box, as the script's "select" and "type" do: only on a visible, enabled
// widget of that kind; otherwise nothing happens and `why` says why (a spin box takes only a
// number, as its own field would).
bool SelectWidgetItem(QWidget& widget, int index, QString* why = nullptr);
bool TypeIntoWidget(QWidget& widget, const QString& text, QString* why = nullptr);
// A person's click at the centre of a widget as it lands: on whatever lies on top there (an
// overlay over the window takes it first). False, with `why`, when the widget is not shown.
bool TapWidget(QWidget& window, QWidget& widget, QString* why = nullptr);
// The whole window as a player sees it, top bar and overlays included.
QImage GrabWindow(QWidget& window);

// Plays the lines; each line that cannot be played is printed as "line N: ..." on standard
// error. Returns 1 when any line failed, else 0. "quit" ends the script early.
int RunUiScript(TfmMain& main, const QStringList& lines);
// A script a person writes is a few kilobytes; a larger file is refused unread.
inline constexpr uint64_t MaxUiScriptBytes = 1u << 20;
// The same for a script file (UTF-8); a file that is unreadable, not a regular file or beyond
// MaxUiScriptBytes fails with status 1 and one line on standard error.
int RunUiScriptFile(TfmMain& main, const QString& file);
