// The reliability bar in grey: the failure share is told from the reliable share by its stripes,
// not only by red against green, and a reader hears the percentage.
#include <QImage>
#include <set>

#include "ui/widgets/reliability_bar.h"
#include "ui/ui_fixture.h"

namespace {
// The greys of a column range of the bar drawn in greyscale.
std::set<int> GreysBetween(const QImage& grey, int from, int to) {
  std::set<int> greys;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = from; x < to; ++x) greys.insert(grey.pixelColor(x, y).red() / 16);
  return greys;
}
}  // namespace

TEST_F(TUiTest, TheFailureShareIsStripedAndTheBarIsNamed) {
  TReliabilityBar bar("pbTest", "pbTestFail");
  bar.resize(200, 10);
  bar.SetReliability(60);
  bar.show();
  QImage image(bar.size(), QImage::Format_ARGB32);
  image.fill(Qt::black);
  bar.render(&image);
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  // The reliable 60 % is one plain grey; the failing 40 % shows stripes (two greys at least).
  EXPECT_EQ(GreysBetween(grey, 4, 110).size(), 1u);
  EXPECT_GE(GreysBetween(grey, 130, 196).size(), 2u);
  EXPECT_EQ(bar.accessibleName(), "Надёжность 60 %");
}
