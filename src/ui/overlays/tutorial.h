// TfrTutorial: the overlay that walks a player through a list of steps. It dims the whole window
// and takes every click, frames the controls a step is about, and shows the step's text in a box
// with "Далее" (or "След. ход") and "Пропустить". A step goes on by its buttons, by a click on
// the control it points at, or by itself once its condition holds (`Poll`, after every refresh).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class TTutorialDim;

struct TTutorialStep {
  QString Text;
  // The controls to frame, by the names a ui script uses ("btNextTurn", "frMissionLaunch/btLaunch");
  // a tab page's name frames its tab. A control not on screen is not framed.
  QStringList Targets;
  // The target whose click acts for the step; −1 when "Далее" goes on.
  int ClickIndex = -1;
  std::function<void()> Action;  // run when the step is acted on
  std::function<bool()> Wait;    // the condition that completes the step
  std::function<void()> Enter;   // run when the step is shown
};

class TfrTutorial : public QWidget {
 public:
  // Made hidden over `window`, which it fills and follows.
  explicit TfrTutorial(QWidget& window);

  void StartTutorial(std::vector<TTutorialStep> steps);
  // Goes on when the step shown has a condition that now holds; keeps its frames on their
  // controls, which a refresh may have moved.
  void Poll();
  void Stop();
  bool IsRunning() const;
  int Step() const { return FStep; }
  int StepCount() const { return int(FSteps.size()); }

  // Handlers of the buttons and of a click on the dimmed window (`at` in the overlay).
  void btNextClick();
  void btSkipClick() { Stop(); }
  void rectDimMouseUp(QPoint at);
  // Where target i of the step shown lies in the overlay; empty when it is not on screen.
  QRect TargetRect(int i) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void GoToStep(int n);
  void LayoutStep();
  void AdvanceStep();
  void ActAndPoll();
  void ActOnStep();
  const TTutorialStep& Current() const { return FSteps[size_t(FStep)]; }

  std::vector<TTutorialStep> FSteps;
  int FStep = -1;
  bool FPolling = false;
  std::vector<QWidget*> Borders;
  TTutorialDim* rectDim;
  QWidget* rectText;
  QLabel* lbText;
  QPushButton* btNext;
  QPushButton* btSkip;
};
