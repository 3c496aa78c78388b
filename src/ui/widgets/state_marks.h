// Marks that tell a state by its shape as well as by its colour, so a player who does not tell
// green, grey, yellow and orange apart still reads it: a tick, a cross, a warning sign, a padlock,
// a "now" arrow, an open ring; a status dot drawn in a shape of its own; a band of a bar hatched
// where it fails. The widgets keep the colour the game names in "fill" and say their mark in
// "mark", both for the widget dump.
#pragma once
#include <QColor>
#include <QFrame>
#include <QWidget>

class QPainter;

enum class TStateMark { None, Check, Cross, Warning, Lock, Current, Ring };

// The mark's name in the widget dump ("check", "cross" …; "" for none).
const char* StateMarkName(TStateMark mark);
// Paints `mark` centred in `box` with lines and fills of `ink`.
void PaintStateMark(QPainter& painter, const QRectF& box, TStateMark mark, const QColor& ink);

// A status dot (12 × 12) in a colour the game names: a round dot with a tick, a triangle with a
// warning sign, a diamond with a cross; drawn in a colour that reads on the dark cards.
class TStateDot : public QWidget {
 public:
  TStateDot(const char* name, QWidget* parent);
  void SetState(const QColor& named, TStateMark mark);
  TStateMark Mark() const { return FMark; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FNamed;
  TStateMark FMark = TStateMark::None;
};

// A plain band of a bar in a colour the game names; a failing band is hatched, a partial one
// dotted, so the shares read apart without their colours.
enum class TBandPattern { Plain, Hatched, Dotted };
class TBand : public QFrame {
 public:
  TBand(const QString& name, const QColor& fill, TBandPattern pattern, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FFill;
  TBandPattern FPattern;
};
