// A reliability bar: green over its whole width, with a red part on the right as wide as the
// share of failure.
#pragma once
#include <QFrame>

class TReliabilityBar : public QFrame {
 public:
  // `failureName` is the object name of the red part.
  TReliabilityBar(const QString& name, const QString& failureName, QWidget* parent = nullptr);
  // Reliability in percent, held to 0 .. 100.
  void SetReliability(int percent);
  int Reliability() const { return FReliability; }
  QFrame* Failure() const { return FFailure; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();
  QFrame* FFailure;
  int FReliability = 0;
};
