// Plays a script of a person's actions on the real window: clicks, selections, typing, answers
// to dialogs, tabs, waits, screenshots, widget dumps and checks of what is shown.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;
class TfmMain;

// The words of one script line: blanks separate, double quotes group ("\"" and "\\" inside);
// a word starting with "#" starts a comment.
QStringList SplitScriptLine(const QString& line, bool* ok = nullptr);

// The widget a script NAME stands for: an objectName, "PARENT/CHILD" paths of objectNames, or
// "text:CAPTION" (the first visible, enabled button with that caption). Null when none.
QWidget* FindScriptWidget(QWidget& window, const QString& name);

// Plays the lines; each line that cannot be played is printed as "line N: ..." on standard
// error. Returns 1 when any line failed, else 0. "quit" ends the script early.
int RunUiScript(TfmMain& main, const QStringList& lines);
// A script a person writes is a few kilobytes; a larger file is refused unread.
inline constexpr uint64_t MaxUiScriptBytes = 1u << 20;
// The same for a script file (UTF-8); a file that is unreadable, not a regular file or beyond
// MaxUiScriptBytes fails with status 1 and one line on standard error.
int RunUiScriptFile(TfmMain& main, const QString& file);
