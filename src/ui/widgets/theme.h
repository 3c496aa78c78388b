// The game's one dark look: palette, style sheet and fonts, and the colours the screens name.
#pragma once
#include <QColor>
#include <QFont>
#include <QVariant>

class QApplication;
class QWidget;

namespace theme {
// Colours the screens give by name (ARGB as the game states them).
inline const QColor DarkOrange{0xFF, 0x8C, 0x00};
inline const QColor Green{0x00, 0x80, 0x00};
inline const QColor Yellow{0xFF, 0xFF, 0x00};
inline const QColor Red{0xFF, 0x00, 0x00};
inline const QColor Orange{0xFF, 0xA5, 0x00};
inline const QColor LightGreen{0x90, 0xEE, 0x90};
inline const QColor Grey{0x80, 0x80, 0x80};
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor DarkGrey{0xA9, 0xA9, 0xA9};
inline const QColor Cyan{0x00, 0xFF, 0xFF};

// Palette, style sheet and the default font (DejaVu Sans, with Noto Color Emoji for 🪙 🧪 ❤ 🔧).
void Apply(QApplication& app);
// The default font at a pixel size.
QFont FontOfSize(int pixelSize, bool bold = false);
// Text colour of a label, kept in its style sheet so the widget dump can read it back.
void SetTextColour(QWidget& widget, const QColor& colour);
// The look name of a panel ("panelstyle" or "panelhighlightstyle"); the style sheet keys on it.
void SetPanelLook(QWidget& widget, const char* look);
// Sets a property the style sheet keys on ("fill" of a dot, "indent" of a card, "reduced") and
// restyles the widget when it changed.
void SetStyleProperty(QWidget& widget, const char* name, const QVariant& value);
// A round status dot (12 × 12) in one of the colours the game names; drawn readable on the dark
// cards while its "fill" keeps the named colour.
void SetDotColour(QWidget& dot, const QColor& colour);
}  // namespace theme
