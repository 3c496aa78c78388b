// Widths of the window's texts with colour symbols: the same as Qt's own measure to the pixel,
// for the top bar's forms and the cards' texts, at every size the top bar can shrink to, bold
// and plain, measured twice (the second time from the kept symbols). The label that draws its
// symbols from pictures sizes and paints as a QLabel does, pixel for pixel.
#include <QFontMetrics>
#include <QImage>

#include "ui/ui_fixture.h"
#include "ui/widgets/text_measure.h"
#include "ui/widgets/theme.h"

namespace {

using TTextMeasure = TUiTest;

const QString MeasuredTexts[] = {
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

TEST_F(TTextMeasure, SameWidthAsQtsOwnMeasure) {
  const auto& texts = MeasuredTexts;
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

QImage Rendered(QWidget& widget, qreal ratio) {
  QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor("#11151c"));
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST_F(TTextMeasure, ASymbolLabelSizesAndPaintsAsAQLabel) {
  const struct {
    Qt::Alignment Align;
    QSize Box;  // an odd height puts the baseline between pixels
  } boxes[] = {{Qt::AlignLeft | Qt::AlignVCenter, {118, 48}},  // some texts are wider
               {Qt::AlignCenter, {117, 47}},
               {Qt::AlignRight | Qt::AlignVCenter, {121, 31}},
               {Qt::AlignLeft | Qt::AlignTop, {90, 20}}};
  for (int round = 0; round < 2; ++round)
    for (int size : {8, 11, 14})
      for (bool bold : {false, true})
        for (const auto& box : boxes)
          for (const QString& text : MeasuredTexts) {
            const std::string where = text.toStdString() + " at " + std::to_string(size) +
                                      (bold ? " bold, box " : ", box ") +
                                      std::to_string(box.Box.width()) + "x" +
                                      std::to_string(box.Box.height());
            QLabel plain(text);
            TSymbolLabel drawn;
            drawn.setText(text);
            for (QLabel* label : {&plain, static_cast<QLabel*>(&drawn)}) {
              label->setFont(theme::FontOfSize(size, bold));
              label->setAlignment(box.Align);
              label->setMinimumWidth(size * 3);
            }
            EXPECT_EQ(drawn.sizeHint(), plain.sizeHint()) << where;
            EXPECT_EQ(drawn.minimumSizeHint(), plain.minimumSizeHint()) << where;
            plain.resize(box.Box);
            drawn.resize(box.Box);
            for (qreal ratio : {1.0, 2.0, 1.5})
              EXPECT_TRUE(Rendered(drawn, ratio) == Rendered(plain, ratio))
                  << where << " at " << ratio << "x";
          }
}

}  // namespace
