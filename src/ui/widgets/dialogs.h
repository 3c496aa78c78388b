// Every modal dialog of the window goes through here, so a script can answer them in place of a
// person, and so that one handler reports every error to the player.
#pragma once
#include <QString>
#include <deque>
#include <exception>
#include <functional>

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

// Runs a handler; an exception it throws is shown in a message box and the program goes on.
void Guarded(const std::function<void()>& handler);
// Shows the message of the exception in flight (call from a catch block).
void ReportCurrentException();
// How many exceptions have reached the player so far (for tests that sweep the screens).
int ReportedErrors();
}  // namespace dialogs
