// The game's dark look: a night-sky palette with warm orange accents.
#include "ui/widgets/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "ui/widgets/cut_texts.h"

namespace theme {
namespace {
// Gives the application its style, palette, font and style sheet through Apply, and lets the
// setters restyle single widgets afterwards. The sheet picks widgets by class, object name and
// dynamic properties such as "look", "fill" and "indent", so most setters write a property and let
// SetStyleProperty polish the widget again. SetTextColour instead gives the widget a sheet of its
// own. In the sheet, a focused plain or compact button trades a pixel of padding for a wider
// border (1 + 10 becomes 2 + 9), so it keeps its size when focus moves.
const char* const StyleSheet = R"(
QWidget { color: #e4e7ee; }
#TopBar { background: #11151c; border-bottom: 1px solid #2c3442; }
#TopBar QLabel { font-weight: bold; }
QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }
QFrame[look="panelstyle"] { background: #222936; border: 1px solid #313a4a; border-radius: 6px; }
QFrame[look="panelhighlightstyle"] { background: #3a2f1c; border: 1px solid #ff8c00; border-radius: 6px; }
QPushButton { background: #2d3646; border: 1px solid #465266; border-radius: 5px; padding: 4px 10px; }
QPushButton:hover { background: #37435a; }
QPushButton:pressed, QPushButton:checked { background: #ff8c00; color: #11151c; border-color: #ffb347; }
QPushButton:disabled { background: #232a35; color: #6b7385; border-color: #2d3441; }
QPushButton[look="segment"] { background: transparent; border: none; border-bottom: 2px solid #313a4a; border-radius: 0; }
QPushButton[look="segment"]:checked { background: transparent; border-bottom: 2px solid #ff8c00; }
QPushButton[look="compact"] { padding: 2px 4px; }
QPushButton:focus { border: 2px solid #4fc3f7; padding: 3px 9px; }
QPushButton[look="compact"]:focus { padding: 1px 3px; }
QPushButton[look="segment"]:focus { border: none; border-bottom: 2px solid #4fc3f7; }
QWidget[look="page"] { background: #161b23; }
QListWidget { background: #1a2029; border: 1px solid #313a4a; border-radius: 5px; }
QListWidget:focus { border-color: #4fc3f7; }
QListWidget::item { padding: 4px; }
QListWidget::item:selected { background: #ff8c00; color: #11151c; }
QScrollBar:vertical { background: #151a22; width: 8px; }
QScrollBar::handle:vertical { background: #3a4456; border-radius: 4px; min-height: 24px; }
QScrollBar:horizontal { background: #151a22; height: 6px; }
QScrollBar::handle:horizontal { background: #3a4456; border-radius: 3px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QGroupBox { border: 1px solid #313a4a; border-radius: 6px; margin-top: 12px; padding-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; color: #9aa3b5; }
QMessageBox { background: #1b212b; }
#Popup1 { background: #141418; border: 1px solid #313a4a; border-radius: 5px; }
#Popup1 QPlainTextEdit { background: #141418; border: none; }
#RedDot { background: #ff0000; border-radius: 5px; }
QFrame[dot="true"] { border: 1px solid #10141a; border-radius: 6px; background: #808080; }
QFrame[dot="true"][fill="#ff008000"] { background: #2ecc40; border-color: #0b3d12; }
QFrame[dot="true"][fill="#ffffff00"] { background: #ffff00; }
QFrame[dot="true"][fill="#ffff0000"] { background: #ff0000; }
QFrame[indent="24"] { margin-left: 16px; }
QFrame[reduced="true"] { border: 2px solid #ffff00; }
)";
}  // namespace

void Apply(QApplication& app) {
  // The application takes ownership of the style object, so nothing here deletes it.
  app.setStyle(QStyleFactory::create("Fusion"));
  KeepCutTextsAsTooltips(app);
  // These colours serve what Fusion paints where no rule of the sheet applies. Several repeat the
  // sheet's values (Window is the page's #161b23, Base the list's #1a2029), so a changed shade has
  // to be changed in both places.
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x16, 0x1b, 0x23));
  p.setColor(QPalette::WindowText, QColor(0xe4, 0xe7, 0xee));
  p.setColor(QPalette::Base, QColor(0x1a, 0x20, 0x29));
  p.setColor(QPalette::AlternateBase, QColor(0x22, 0x29, 0x36));
  p.setColor(QPalette::Text, QColor(0xe4, 0xe7, 0xee));
  p.setColor(QPalette::Button, QColor(0x2d, 0x36, 0x46));
  p.setColor(QPalette::ButtonText, QColor(0xe4, 0xe7, 0xee));
  p.setColor(QPalette::Highlight, DarkOrange);
  p.setColor(QPalette::HighlightedText, QColor(0x11, 0x15, 0x1c));
  p.setColor(QPalette::ToolTipBase, QColor(0x22, 0x29, 0x36));
  p.setColor(QPalette::ToolTipText, QColor(0xe4, 0xe7, 0xee));
  // The two-argument calls above write all colour groups at once, so the disabled greys must come
  // after them or they would be overwritten.
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6b, 0x73, 0x85));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6b, 0x73, 0x85));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6b, 0x73, 0x85));
  app.setPalette(p);
  app.setFont(FontOfSize(13));
  app.setStyleSheet(StyleSheet);
}

QFont FontOfSize(int pixelSize, bool bold) {
  QFont font;
  // Fontconfig falls back per glyph, but naming the emoji font keeps 🪙 and 🧪 in colour even
  // where another symbol font is installed.
  font.setFamilies({"DejaVu Sans", "Noto Color Emoji"});
  // Pixels rather than points, so the size does not follow the screen's logical DPI.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void SetTextColour(QWidget& widget, const QColor& colour) {
  // Setting a style sheet restyles the widget; refreshes mostly leave the colour as it was.
  if (widget.property("fill").toString() == colour.name(QColor::HexArgb)) return;
  // "fill" doubles as the memory of the last colour that the check above compares with. It keeps
  // the alpha, while the sheet below gets only #rrggbb.
  widget.setProperty("fill", colour.name(QColor::HexArgb));
  // This replaces any style sheet the widget had of its own, so its other styling has to come from
  // the application's sheet.
  widget.setStyleSheet(QString("color: %1;").arg(colour.name(QColor::HexRgb)));
}

// Besides the panel looks, the sheet has rules for "segment", "compact" and "page"; a name without
// a rule leaves the widget with its general styling.
void SetPanelLook(QWidget& widget, const char* look) {
  SetStyleProperty(widget, "look", QString::fromUtf8(look));
}

void SetStyleProperty(QWidget& widget, const char* name, const QVariant& value) {
  // An unset property reads as an invalid QVariant, so the first real value differs and is
  // applied; repeats skip the costly restyling.
  if (widget.property(name) == value) return;
  widget.setProperty(name, value);
  // A dynamic property only restyles after the style is applied again.
  widget.style()->unpolish(&widget);
  widget.style()->polish(&widget);
}

// The sheet matches the "fill" text exactly: Green becomes "#ff008000" and is drawn as #2ecc40.
// Green, yellow and red have rules; another colour keeps the grey #808080 of the general dot rule.
void SetDotColour(QWidget& dot, const QColor& colour) {
  // Set before "fill", whose change triggers the restyling, so that both properties are in place
  // when the selectors are matched.
  if (!dot.property("dot").toBool()) dot.setProperty("dot", true);
  SetStyleProperty(dot, "fill", colour.name(QColor::HexArgb));
}
}  // namespace theme
