// Mission control's chances against a problem that fired, and its roll: a bar split into the
// failing share (red, from the left), an optional partial share (orange, after it) and the
// succeeding share (lime, from the right), each with its percentage; and the roll, a progress
// bar that fills to the roll already made over 2 s, easing out, then tells its owner. The
// launch viewer and the mission launch page show the same two.
#pragma once

#include <QFrame>
#include <QProgressBar>
#include <functional>

class QLabel;
class QPropertyAnimation;

class TChanceBar : public QFrame {
 public:
  // The object names of the bar and its parts; a part whose name is empty is not made.
  struct TNames {
    QString Bar, Fail, FailText, Partial, PartialText, SuccessText, Ideal, IdealText;
  };
  explicit TChanceBar(const TNames& names, QWidget* parent = nullptr);

  // Percent chances of failing and of a partial outcome (each held to 0..100, together at
  // most 100); the rest succeeds.
  void SetChances(int fail, int partial = 0);
  int Fail() const { return FFail; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();

  int FFail = 0, FPartial = 0;
  QFrame* FFailRect = nullptr;
  QFrame* FPartialRect = nullptr;
  QFrame* FIdealRect = nullptr;
  QLabel* FFailText = nullptr;
  QLabel* FPartialText = nullptr;
  QLabel* FSuccessText = nullptr;
  QLabel* FIdealText = nullptr;
};

class TRollBar : public QProgressBar {
 public:
  // `animationName` names the roll's animation object.
  TRollBar(const QString& name, const QString& animationName, QWidget* parent = nullptr);

  // The bar shows from 0 of 100 and fills to `roll` (1..100) over 2 s; `finished` runs when it
  // gets there (not when the roll is stopped).
  void Start(int roll, std::function<void()> finished);
  void Stop();
  bool Running() const;
  QPropertyAnimation* Animation() const { return FAnimation; }

 private:
  QPropertyAnimation* FAnimation;
  std::function<void()> FFinished;
};
