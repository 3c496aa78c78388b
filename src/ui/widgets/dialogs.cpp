// Modal dialogs, scripted answers and the one place errors reach the player.
#include "ui/widgets/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <cstdio>

#include "ecs/persistence/binary_stream.h"

namespace dialogs {
namespace {
// Shows the modal dialogs or answers them from a queue, and turns exceptions into reported errors.
// Each dialog first records its text in the history, then either takes the next answer and prints
// the exchange to standard output, or opens a real box and waits. Guarded catches what a handler
// throws and passes it to ReportCurrentException, which counts it, writes it to standard error
// and, unless unattended, shows it through ShowMessage. All of this state is shared by the whole
// process and has no locking.
bool scriptedMode = false;
bool unattendedMode = false;
int errors = 0;
std::deque<QString> answers;
std::deque<QString> history;

QString NextAnswer() {
  if (answers.empty()) return "ok";
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}
}  // namespace

void SetScripted(bool scripted) { scriptedMode = scripted; }
void SetUnattended(bool unattended) { unattendedMode = unattended; }
int ErrorCount() { return errors; }

QByteArray Printable(const QString& text) {
  return QByteArray::fromStdString(PrintableLine(text.toStdString()));
}
void QueueAnswer(const QString& answer) { answers.push_back(answer); }
const std::deque<QString>& History() { return history; }

void ShowMessage(QWidget* parent, const QString& text) {
  history.push_back(text);
  if (history.size() > 64) history.pop_front();
  // Queued answers are used even when scripted mode is off; once they run out, real boxes open
  // again.
  if (scriptedMode || !answers.empty()) {
    // The answer itself is dropped, but a message still uses one up: with "ok" and "yes" queued, a
    // message and then a question leaves "yes" for the question.
    NextAnswer();
    std::printf("message: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, "Zelvora", text, QMessageBox::Ok, parent);
  box.exec();
}

bool Confirm(QWidget* parent, const QString& text) {
  history.push_back(text);
  if (history.size() > 64) history.pop_front();
  if (scriptedMode || !answers.empty()) {
    const QString answer = NextAnswer();
    std::printf("confirm: %s -> %s\n", text.toUtf8().constData(), answer.toUtf8().constData());
    std::fflush(stdout);
    return answer == "yes";
  }
  QMessageBox box(QMessageBox::Question, "Zelvora", text, QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::optional<QString> InputText(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& text) {
  history.push_back(title + ": " + prompt);
  if (history.size() > 64) history.pop_front();
  if (scriptedMode || !answers.empty()) {
    const QString answer = NextAnswer();
    std::printf("input: %s -> %s\n", prompt.toUtf8().constData(), answer.toUtf8().constData());
    std::fflush(stdout);
    if (answer == "cancel") return std::nullopt;
    // "ok" and "cancel" are reserved words here, so a script cannot enter either as literal text.
    return answer == "ok" ? text : answer;
  }
  bool ok = false;
  const QString entered =
      QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, text, &ok);
  // The flag tells Cancel from an empty text confirmed with OK, which is returned as an empty
  // string.
  if (!ok) return std::nullopt;
  return entered;
}

void ReportCurrentException() {
  QString text;
  try {
    // Rethrows the exception being handled to learn its type; with none in flight this would end
    // the program.
    throw;
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = "Неизвестная ошибка";
  }
  // Counted before the message box, which blocks until closed, and in unattended runs too.
  ++errors;
  std::fprintf(stderr, "error: %s\n", Printable(text).constData());
  std::fflush(stderr);
  if (!unattendedMode) ShowMessage(QApplication::activeWindow(), text);
}

int ReportedErrors() { return errors; }

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ReportCurrentException();
  }
}
}  // namespace dialogs
