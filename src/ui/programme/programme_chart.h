// The programme screen's plot: one series over the chosen span with Russian date labels, or the
// launches and successes of each year as bars (Qt Charts).
#pragma once
#include <QWidget>

#include "present/programme_shown.h"

namespace QtCharts {}
class QChartView;

class TProgrammeChart : public QWidget {
 public:
  explicit TProgrammeChart(QWidget* parent = nullptr);
  void Show(const TPlotShown& plot);
  // How many points the plot last drew (for scripts and tests).
  int PointCount() const { return FPoints; }

 private:
  QChartView* FView;
  int FPoints = 0;
};
