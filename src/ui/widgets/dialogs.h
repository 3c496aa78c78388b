// Every modal dialog of the window goes through here, so a script can answer them in place of a
// person, and so that one handler reports every error to the player.
#pragma once
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace dialogs {
// While scripted, dialogs are not shown: each takes the next queued answer (or "ok").
void SetScripted(bool scripted);
// An answer for the next dialog: "ok", "yes", "no", or a text for an input dialog.
void QueueAnswer(const QString& answer);
// The texts of the dialogs shown (or answered) so far, for scripts and tests.
const std::deque<QString>& History();

// The modal message box with an OK button.
void ShowMessage(QWidget* parent, const QString& text);

// A Yes/No question, No the default: true only on Yes. A script answers "yes"; any other answer
// (the default "ok" too) is No.
bool Confirm(QWidget* parent, const QString& text);

// Unattended runs (switches that end the program by themselves): an error goes to standard error
// only, since no one would close its message box.
void SetUnattended(bool unattended);
// The errors reported so far (shown or, unattended, written).
int ErrorCount();
// A text fit for one line of standard error: control characters escaped, at most 300 characters
// (PrintableLine, which the simulator prints with too).
QByteArray Printable(const QString& text);
// An input dialog with an OK and a Cancel button, the text field holding `text` at first. The
// text entered on OK; nothing on Cancel. A script answers with the text itself, "ok" (keep the
// text shown) or "cancel".
std::optional<QString> InputText(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& text);

// Runs a handler; an exception it throws is shown in a message box and the program goes on.
void Guarded(const std::function<void()>& handler);
// Shows the message of the exception in flight (call from a catch block).
void ReportCurrentException();
// How many exceptions have reached the player so far (for tests that sweep the screens).
int ReportedErrors();
}  // namespace dialogs
