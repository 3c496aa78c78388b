// The toolkit caches emptied in one call before an application goes: a picture asked for again
// is painted anew (its cache key changes), and the measured widths are measured again to the same
// result.
#include <QFontMetrics>

#include "ui/ui_fixture.h"
#include "ui/widgets/planet_pictures.h"
#include "ui/widgets/text_measure.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toolkit_caches.h"

namespace {
using TToolkitCaches = TUiTest;

TEST_F(TToolkitCaches, EveryCacheIsEmptiedAndFillsAgain) {
  const qint64 kept = PlanetPicture(2, 48, 1.0).cacheKey();
  EXPECT_EQ(PlanetPicture(2, 48, 1.0).cacheKey(), kept);
  const QFont font = theme::FontOfSize(14, true);
  const QString text = "🪙472K +12K";
  const int width = TextAdvance(font, text);
  ClearToolkitCaches();
  const qint64 painted = PlanetPicture(2, 48, 1.0).cacheKey();
  EXPECT_NE(painted, kept);
  EXPECT_EQ(PlanetPicture(2, 48, 1.0).cacheKey(), painted);
  EXPECT_EQ(TextAdvance(font, text), width);
  EXPECT_EQ(TextAdvance(font, text), QFontMetrics(font).horizontalAdvance(text));
}
}  // namespace
