// Plays a script of a person's actions on the real window: clicks, selections, typing, answers
// to dialogs, tabs, waits, screenshots, widget dumps and checks of what is shown.
#pragma once
#include <QString>
#include <QImage>
#include <QStringList>
#include <cstdint>
#include <optional>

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

// A script being played: its lines, the next one to play, and the status so far (1 once a line
// failed).
struct TUiScriptRun {
  QStringList Lines;
  int Next = 0;
  int Status = 0;
};
// Plays the run's lines from its next one; each line that cannot be played is printed as
// "line N: ..." on standard error and sets the status to 1. True once the script is over (its
// end or "quit"); false when a line asked for the window to be rebuilt (a new interface size):
// the run stops after that line and goes on, in the new window, from the next.
bool PlayUiScript(TfmMain& main, TUiScriptRun& run);
// A script a person writes is a few kilobytes; a larger file is refused unread.
inline constexpr uint64_t MaxUiScriptBytes = 1u << 20;
// The lines of a script file (UTF-8); nothing, with one line on standard error, when the file
// is unreadable, not a regular file or beyond MaxUiScriptBytes.
std::optional<QStringList> ReadUiScriptFile(const QString& file);
