// Widths of the window's texts with colour symbols: the same as Qt's own measure to the pixel,
// for the top bar's forms and the cards' texts, at every size the top bar can shrink to, bold
// and plain, measured twice (the second time from the kept symbols).
#include <QFontMetrics>

#include "ui/ui_fixture.h"
#include "ui/widgets/text_measure.h"
#include "ui/widgets/theme.h"

namespace {

using TTextMeasure = TUiTest;

TEST_F(TTextMeasure, SameWidthAsQtsOwnMeasure) {
  const QString texts[] = {
      "",
      "🪙",
      "🪙472K +12K",
      "$472K -30K",
      "🧪1234 +56",
      "❤150 < 200",
      "+3🔧/мес",
      "120🧪 · 15❤ · 300K🪙",
      "🪙🧪🔧",
      "Спутник\u2764\uFE0F Земля",
      "🛰\uFE0F Полезная нагрузка",
      QString("a") + QChar(0xD83E),  // a high surrogate without its pair
  };
  for (int round = 0; round < 2; ++round)
    for (int size = 8; size <= 16; ++size)
      for (bool bold : {false, true}) {
        const QFont font = theme::FontOfSize(size, bold);
        const QFontMetrics metrics(font);
        for (const QString& text : texts)
          EXPECT_EQ(TextAdvance(font, text), metrics.horizontalAdvance(text))
              << text.toStdString() << " at " << size << (bold ? " bold" : "");
      }
}

}  // namespace
