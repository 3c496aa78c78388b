// Modal dialogs, scripted answers and the one place errors reach the player.
#include "ui/widgets/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace dialogs {
namespace {
bool scriptedMode = false;
std::deque<QString> answers;
std::deque<QString> history;
int reportedErrors = 0;

QString NextAnswer() {
  if (answers.empty()) return "ok";
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}
}  // namespace

void SetScripted(bool scripted) { scriptedMode = scripted; }
void QueueAnswer(const QString& answer) { answers.push_back(answer); }
const std::deque<QString>& History() { return history; }

void ShowMessage(QWidget* parent, const QString& text) {
  history.push_back(text);
  if (history.size() > 64) history.pop_front();
  if (scriptedMode || !answers.empty()) {
    NextAnswer();
    std::printf("message: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, "Zelvora", text, QMessageBox::Ok, parent);
  box.exec();
}

void ReportCurrentException() {
  QString text;
  try {
    throw;
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = "Неизвестная ошибка";
  }
  ++reportedErrors;
  std::fprintf(stderr, "error: %s\n", text.toUtf8().constData());
  ShowMessage(QApplication::activeWindow(), text);
}

int ReportedErrors() { return reportedErrors; }

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ReportCurrentException();
  }
}
}  // namespace dialogs
