// Text widths for fitting the window's texts, with the colour symbols measured once.
#pragma once
#include <QFont>
#include <QString>

// The width QFontMetrics(font).horizontalAdvance(text) gives, the same to the pixel. Qt reads a
// colour emoji's picture again (a PNG decoded) every time a text holding it is measured; here each
// symbol beyond the basic plane (🪙 🧪 🔧 …, drawn by the emoji font) is measured once per font
// and kept, and only the rest of the text is measured each time.
int TextAdvance(const QFont& font, const QString& text);
