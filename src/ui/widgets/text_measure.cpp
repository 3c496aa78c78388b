#include "ui/widgets/text_measure.h"

#include <QFontMetricsF>
#include <QHash>

#include "ui/widgets/toolkit_caches.h"

namespace {
// A symbol beyond the basic plane, as its surrogate pair and an optional presentation selector.
qsizetype SymbolLength(const QString& text, qsizetype i) {
  if (!text[i].isHighSurrogate() || i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return 0;
  return i + 2 < text.size() && text[i + 2] == QChar(0xFE0F) ? 3 : 2;
}

// The symbols' widths by font key and symbol.
QHash<QString, qreal>& Symbols() {
  static QHash<QString, qreal> symbols;
  return symbols;
}
void ClearSymbols() { Symbols().clear(); }
}  // namespace

int TextAdvance(const QFont& font, const QString& text) {
  // Qt shapes a text in runs of one font each and adds their advances (in 1/64 pixel, which a
  // double holds exactly): the emoji font's runs measured apart add up to the same sum.
  QHash<QString, qreal>& symbols = Symbols();
  const QFontMetricsF metrics(font);
  const QString fontKey = font.key();
  qreal width = 0;
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = SymbolLength(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    if (i > runStart) width += metrics.horizontalAdvance(text.mid(runStart, i - runStart));
    const QString key = fontKey + text.mid(i, length);
    auto found = symbols.find(key);
    if (found == symbols.end()) {
      OnToolkitCachesCleared(&ClearSymbols);
      found = symbols.insert(key, metrics.horizontalAdvance(text.mid(i, length)));
    }
    width += *found;
    i += length;
    runStart = i;
  }
  if (runStart < text.size()) width += metrics.horizontalAdvance(text.mid(runStart));
  return qRound(width);
}
