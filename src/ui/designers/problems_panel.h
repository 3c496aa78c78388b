// TfrProblemsPanel: the full-size page a designer opens over itself with its "Проблемы" segment.
// It shows a saved design's experience, its ground test (lamp, text, start/stop button) and one
// card per discovered problem, from which the player runs ground tests, fixes and
// instrumentation. The window holds two: one on the rocket tab, one on the payload tab.
#pragma once
#include <QFrame>
#include <cstdint>
#include <functional>
#include <vector>

#include "ecs/ecs.h"
#include "ui/screen/screen.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TFillRect;

// Which designer the panel covers; it names the panel ("frProblemsRocket1", "frProblemsCraft1").
enum class TProblemsSide { Rocket, Payload };

// One problem of the design: name, meta line, information bar, the three ground actions, and,
// when expanded, the problem's facts and log. Made at run time as "ProblemCard" + index.
class TfrProblemCard : public QFrame {
 public:
  static constexpr int CardWidth = 340;

  TfrProblemCard(TfmMain& main, int index, QWidget* parent);
  // Shows the problem of the design (collapsed 84 high, expanded 174, or 226 with a log).
  void ShowData(TECSEntity design, TECSEntity problem, bool expanded);

  TECSEntity Design;
  TECSEntity Problem;
  // After one of the card's actions succeeded (the window has been refreshed by then).
  std::function<void(TfrProblemCard&)> OnChanged;
  // A click on the card's background.
  std::function<void(TfrProblemCard&)> OnToggle;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TFillRect* FStripe;
  QLabel* FName;
  QLabel* FMeta;
  QLabel* FPct;
  TFillRect* FBarBg;
  TFillRect* FBarFill;
  QPushButton* FTest;
  QPushButton* FFix;
  QPushButton* FInstrument;
  QPlainTextEdit* FDetail;
  QPlainTextEdit* FLog;
};

class TfrProblemsPanel : public TScreen {
 public:
  static constexpr int PanelWidth = 360;
  static constexpr int PanelHeight = 553;

  // Hidden at first, with no design. The host places it over its designer.
  TfrProblemsPanel(TfmMain& main, TProblemsSide side, QWidget* parent = nullptr);

  // The design whose problems the panel shows: the designers give it on every redraw (the
  // template of their working copy, or the null handle). Redraws when the panel is shown.
  void ShowData(TECSEntity design);
  // Shows the panel over its designer and draws it; nothing without a design carrying problems.
  void ShowFull();
  // Hides the panel, collapses its card and calls OnClose (the designer shows itself again).
  // Nothing when it is hidden already.
  void HideFull();
  // What the window does on a tab change: the same as HideFull.
  void CloseExpanded() { HideFull(); }
  // Expands the first discovered, unsolved problem's card and draws (the developer tools).
  void ExpandFirst();
  // Draws everything from the world: header and cards.
  void Render();

  void GameStarted() override;
  // The owner's refresh: draws when shown.
  void Refresh() override;

  // The designer answers by showing itself again and redrawing.
  std::function<void()> OnClose;

  TProblemsSide Side() const { return FSide; }
  // The design shown (null when none) and the id of the problem whose card is expanded
  // (0xFFFFFFFF when none).
  TECSEntity Design() const { return FDesign; }
  uint32_t Expanded() const { return FExpanded; }
  // The cards drawn now, in the panel's order.
  std::vector<TfrProblemCard*> Cards() const;

 private:
  // The running world's handle of the design, or null.
  TECSEntity Bound() const;
  bool HasProblems() const;
  void RenderHeader(TECSEntity design);
  void CardToggled(TfrProblemCard& card);
  void CardChanged(TfrProblemCard& card);
  void SetSegments(const QString& first);

  TProblemsSide FSide;
  TECSEntity FDesign;
  uint32_t FExpanded = TECSEntity::NullId;
  // Cards are made on first need and kept; FShown of them are in use.
  std::vector<TfrProblemCard*> FCards;
  size_t FShown = 0;

  QPushButton* FSegRocket;
  QPushButton* FSegProblems;
  QFrame* FTestStrip;
  TFillRect* FLed;
  QLabel* FTest;
  QPushButton* FTesting;
  QLabel* FSection;
  QLabel* FXP;
  QScrollArea* FScroll;
  QWidget* FCardHost;
  QVBoxLayout* FCardLayout;
  QLabel* FEmpty;
};
