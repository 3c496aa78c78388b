// The pieces of the research tree on screen: a node's card, a bonus node's mark, a line between
// them, the information frame of the pop-up, and the dragging that pans a page.
#pragma once
#include <QFrame>
#include <QPointer>
#include <functional>

#include "ecs/ecs.h"
#include "ui/research/tree_keys.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/state_marks.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QScrollArea;
class TElidedLabel;
struct TResearchInfoShown;

// A filled rectangle or circle; a click (press and release inside it) calls OnClick. Its colour
// is kept in the property "fill" (#AARRGGBB) as well, for the widget dump, and the state mark
// drawn in its corner in "mark".
class TFillShape : public QWidget, public TPressable {
 public:
  TFillShape(const char* name, bool round, QWidget* parent);
  void SetFill(const QColor& colour);
  void SetMark(TStateMark mark, const QColor& ink);
  // Where a card's mark is drawn: the top right corner (a round mark draws a locked state as a
  // dashed ring inside its edge, and the others not at all: its text tells them).
  QRect MarkRect() const;
  void Press() override;
  std::function<void()> OnClick;
  // An arrow key while it has the keyboard's focus: the page moves the focus on.
  std::function<void(TTreeStep)> OnArrow;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Space or Enter while it has the keyboard's focus acts as a click; an arrow calls OnArrow.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PaintFocusRing(QPainter& painter) const;
  QColor FFill;
  bool FRound;
  TStateMark FMark = TStateMark::None;
  QColor FInk;
};

// An ordinary node (80 × 80): its state as the fill of Rectangle1, its name, a progress bar
// while points have been paid into it, and its place in the research queue (QueueMark) while
// it is queued.
class TfrOneResearch : public QWidget {
 public:
  TfrOneResearch(int index, QWidget* parent);
  void ShowData(TECSEntity ent);
  void UpdateData();
  TECSEntity e;
  TFillShape* Rectangle1;

 private:
  TElidedLabel* Text1;
  QProgressBar* ProgressBar1 = nullptr;  // made when the node first gets progress
  TFillShape* QueueMark;
  QLabel* lbQueue;
};

// A bonus node's mark (40 × 40): a circle and its text.
class TfrResearchPlus : public QWidget {
 public:
  TfrResearchPlus(int index, QWidget* parent);
  void ShowData(TECSEntity ent);
  void UpdateData();
  TECSEntity e;
  TFillShape* Circle1;

 private:
  class TMarkLabel* lbText;
};

// A line from a prerequisite's bottom to a dependant's top, drawn over the cards and passing the
// mouse through. Its box is |X2 − X1| (at least 2) wide and Y2 − Y1 high, at (X1, Y1); a line
// that runs to the left is mirrored about the box's left edge (property "mirrored").
class TResearchLineShape : public QWidget {
 public:
  TResearchLineShape(int index, int x1, int y1, int x2, int y2, QWidget* parent);
  bool Mirrored() const { return FMirrored; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool FMirrored;
};

// The pop-up's content: the title row (Label1, Label2 on the right) and the text Memo1, with the
// reason a node cannot be picked or its place in the queue (lbRefusal) when there is one, and
// the button that queues the node just picked (btnQueue), which the screen binds and shows.
class TfrResearchInfo : public QWidget {
 public:
  explicit TfrResearchInfo(QWidget* parent);
  void Show(const TResearchInfoShown& info, const QString& refusal);
  class TElidedButton* btnQueue;

 private:
  TElidedLabel* Label1;
  QLabel* Label2;
  QLabel* lbRefusal;
  QPlainTextEdit* Memo1;
};

// Pans a scroll area while the left button drags over it or any widget it is installed on; a
// press and release without a drag stays a click of the widget.
class TDragPan : public QObject {
 public:
  explicit TDragPan(QScrollArea& area);
  void Watch(QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QScrollArea& FArea;
  QPoint FStart;
  QPoint FStartScroll;
  bool FPressed = false;
  bool FDragging = false;
};
