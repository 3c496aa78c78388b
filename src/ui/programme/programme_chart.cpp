// The plot of the programme screen, drawn by Qt Charts in the theme's colours.
#include "ui/programme/programme_chart.h"

#include <algorithm>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include "model/display_texts.h"
#include "ui/widgets/theme.h"

namespace {

constexpr int AxisFontSize = 9;

void StyleAxis(QAbstractAxis* axis) {
  axis->setLabelsFont(theme::FontOfSize(AxisFontSize, false));
  axis->setLabelsColor(QColor(theme::Grey));
  axis->setGridLineColor(QColor(0x40, 0x40, 0x48));
}

}  // namespace

// The view is made without a parent; adding it to the layout hands it to this widget, which then
// deletes it.
TProgrammeChart::TProgrammeChart(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FView = new QChartView;
  FView->setObjectName("chPlotView");
  FView->setRenderHint(QPainter::Antialiasing);
  FView->setMinimumHeight(200);
  // The plot has nothing to do with keys (its series and span are the boxes above), and a
  // graphics view would keep Tab among the chart's items: Tab goes past it.
  FView->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(FView);
}

// Each call builds a whole new chart, so no series or axis is carried over from the plot shown
// before. The chart is handed to the view last, once it is complete.
void TProgrammeChart::Show(const TPlotShown& plot) {
  auto* chart = new QChart;
  chart->legend()->setVisible(false);
  chart->setBackgroundBrush(QColor(0x1c, 0x1c, 0x22));
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setTitle(QString::fromStdString(plot.Title));
  chart->setTitleBrush(QColor(Qt::white));
  chart->setTitleFont(theme::FontOfSize(11, true));
  // Set before the early return, so an empty plot reports 0 points and not the count of the one
  // before it. The return itself keeps the code below from calling front() on an empty list.
  FPoints = int(plot.Points.size());
  if (plot.Points.empty()) {
    FView->setChart(chart);
    return;
  }
  // The bar form is recognised by the words of the title together with an empty unit; there is no
  // flag for it. Rewording that title where the plot is made would turn the bars into a line.
  const bool years = plot.Unit.empty() && plot.Title.find("по годам") != std::string::npos;
  if (years) {
    auto* launches = new QBarSet("Запуски");
    auto* successes = new QBarSet("Успехи");
    launches->setColor(QColor(0x4f, 0x9d, 0xe8));
    successes->setColor(QColor(0x5c, 0xc8, 0x6a));
    QStringList categories;
    // Starts at 1 so that years without a launch still give the axis a range above zero.
    int top = 1;
    // Rounds n / 5 up, so at most five years are labelled: 12 points give (12 + 4) / 5 = 3 and
    // labels at 0, 3, 6 and 9. Dates count months from 1955, so 30 is labelled 1955 + 2 = 1957.
    const size_t every = std::max<size_t>(1, (plot.Points.size() + 4) / 5);
    for (size_t i = 0; i < plot.Points.size(); ++i) {
      const TPlotPoint& p = plot.Points[i];
      *launches << p.Value;
      *successes << p.Second;
      top = std::max(top, p.Value);
      // Category names must differ: each year not labelled gets blanks of its own width.
      categories << (i % every == 0 ? QString::number(1955 + p.Date / 12)
                                    : QString(int(i) + 1, ' '));
    }
    auto* series = new QBarSeries;
    series->append(launches);
    series->append(successes);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    auto* y = new QValueAxis;
    y->setRange(0, top);
    y->setLabelFormat("%d");
    // One tick per whole launch while the top is small: 3 gives four ticks, at 0, 1, 2 and 3. From
    // 4 up the count stays at five.
    y->setTickCount(std::min(top, 4) + 1);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(x), static_cast<QAbstractAxis*>(y)})
      StyleAxis(axis);
    // An axis has to belong to the chart before a series can be attached to it, and so does the
    // series; hence addSeries, addAxis, then attachAxis, here and for the line below.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->setVisible(true);
    chart->legend()->setLabelColor(QColor(Qt::white));
    chart->legend()->setFont(theme::FontOfSize(AxisFontSize, false));
    FView->setChart(chart);
    return;
  }
  auto* series = new QLineSeries;
  int low = plot.Points.front().Value, high = low;
  for (const TPlotPoint& p : plot.Points) {
    series->append(p.Date, p.Value);
    low = std::min(low, p.Value);
    high = std::max(high, p.Value);
  }
  QPen pen(QColor(0xf0, 0xb8, 0x3c));
  pen.setWidthF(2);
  series->setPen(pen);
  chart->addSeries(series);
  auto* x = new QCategoryAxis;
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // A span that begins and ends in the same month is widened by one, as an axis needs some length.
  // Ticks must come in rising order, for a category axis drops a value not above the last.
  x->setRange(plot.First, std::max(plot.Last, plot.First + 1));
  for (const int32_t tick : plot.Ticks)
    x->append(QString::fromStdString(FormatGameDate(tick)), tick);
  auto* y = new QValueAxis;
  // A flat series would leave no height: all 7 becomes 7 to 8, drawn from 0 to 8. Zero is the
  // floor unless some value is negative.
  if (low == high) ++high;
  y->setRange(std::min(0, low), high);
  y->setTickCount(5);
  y->setLabelFormat(plot.Unit == "K" ? "%.0fK" : "%.0f");
  StyleAxis(x);
  StyleAxis(y);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  FView->setChart(chart);
}
