// Labels that end in "…" where their text does not fit.
#include "ui/widgets/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace {
constexpr int ShrinkSteps = 2;

bool Vowel(QChar c) { return QStringLiteral("аеёиоуыэюяАЕЁИОУЫЭЮЯaeiouyAEIOUY").contains(c); }

// Where a Russian word may break between syllables (the number of letters before the break):
// after a vowel before a consonant and a vowel (ра-кета), between two consonants after a vowel
// (ис-следо-ватель), after ь or ъ (тель-ская); each part keeps two letters and a vowel, and
// none starts with ь, ъ or й.
QList<int> BreakPoints(const QString& word) {
  QList<int> points;
  int lastBreak = 0;
  for (int cut = 2; cut + 2 <= word.size(); ++cut) {
    const QChar before = word[cut - 1], next = word[cut];
    if (!before.isLetter() || !next.isLetter() || QStringLiteral("ьъйЬЪЙ").contains(next)) continue;
    const QString left = word.mid(lastBreak, cut - lastBreak), right = word.mid(cut);
    if (std::none_of(left.begin(), left.end(), Vowel) ||
        std::none_of(right.begin(), right.end(), Vowel))
      continue;
    const bool openSyllable = Vowel(before) && !Vowel(next) && Vowel(word[cut + 1]);
    const bool twoConsonants = !Vowel(before) && !Vowel(next) && Vowel(word[cut - 2]);
    const bool afterSign = QStringLiteral("ьъЬЪ").contains(before) && !Vowel(next);
    if (openSyllable || twoConsonants || afterSign) {
      points << cut;
      lastBreak = cut;
    }
  }
  return points;
}

int LongestWord(const QString& text, const QFontMetrics& metrics) {
  int widest = 0;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  return widest;
}
}  // namespace

// Draws label and button text that is shortened with an ellipsis when it doesn't fit, while text()
// keeps the whole string. Fit does the label's line breaking and caches the result, which
// painting, Cut and the tool tip share. A line limit of 0, chosen here by wrap, means as many
// lines as the height holds. Setting text or resizing updates the tip where it depends on the cut;
// the button works out its shortened text on each call.
TElidedLabel::TElidedLabel(QWidget* parent, bool wrap)
    : TElidedLabel(wrap ? 0 : 1, false, parent) {}

TElidedLabel::TElidedLabel(int maxLines, bool fullTip, QWidget* parent)
    : QLabel(parent), FMaxLines(std::max(0, maxLines)), FTip(fullTip ? TTip::Always : TTip::WhenCut) {
  // The label never asks for more room than it is given: the text fits itself in.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetText(const QString& text) {
  if (text == this->text()) return;
  setText(text);
  UpdateTip();
  if (hasHeightForWidth()) updateGeometry();
}

void TElidedLabel::SetFullText(const QString& text) {
  FTip = TTip::Always;
  // The tip is compared too, because the label may already hold this text with a blank or
  // different tip from another mode.
  if (text == this->text() && toolTip() == text) return;
  setText(text);
  setToolTip(text);
  if (hasHeightForWidth()) updateGeometry();
}

void TElidedLabel::SetOwnToolTip(const QString& tip) {
  FTip = TTip::Own;
  setToolTip(tip);
}

QRect TElidedLabel::TextArea() const {
  return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool TElidedLabel::Cut() const { return Fit(TextArea().size()).cut; }

const TElidedLabel::TFit& TElidedLabel::Fit(const QSize& room) const {
  const QString all = text();
  // The height matters only to a label that takes as many lines as it holds.
  const QSize key(room.width(), FMaxLines == 0 ? room.height() : 0);
  for (const TCachedFit& cached : FCachedFits)
    if (key == cached.Room && all == cached.Text && font() == cached.Font) return cached.Fit;
  TCachedFit& cached = FCachedFits[size_t(FNextCachedFit)];
  FNextCachedFit = (FNextCachedFit + 1) % CachedFits;
  cached.Room = key;
  cached.Text = all;
  cached.Font = font();
  TFit& fit = cached.Fit;
  fit = {};
  fit.font = font();
  const int width = room.width();
  if (FMaxLines != 1) {
    for (int step = 0; step < ShrinkSteps && LongestWord(all, QFontMetrics(fit.font)) > width;
         ++step) {
      if (fit.font.pixelSize() > 0) fit.font.setPixelSize(fit.font.pixelSize() - 1);
      else fit.font.setPointSizeF(fit.font.pointSizeF() - 1);
    }
  }
  const QFontMetrics metrics(fit.font);
  if (FMaxLines == 1) {
    fit.lines << metrics.elidedText(all, Qt::ElideRight, width);
    fit.cut = fit.lines.front() != all;
    return fit;
  }
  if (all.isEmpty()) return fit;
  const int maxLines =
      FMaxLines > 0 ? FMaxLines : std::max(1, room.height() / std::max(1, metrics.lineSpacing()));
  // Whole words where they fit; a word wider than a line fills it syllable by syllable, each
  // break ending its line in a hyphen (and anywhere, still with a hyphen, where no syllable fits).
  QStringList lines;
  for (const QString& paragraph : all.split('\n')) {
    QString line;
    for (QString word : paragraph.split(' ', Qt::SkipEmptyParts)) {
      const QString joined = line.isEmpty() ? word : line + ' ' + word;
      if (metrics.horizontalAdvance(joined) <= width) {
        line = joined;
        continue;
      }
      if (!line.isEmpty() && metrics.horizontalAdvance(word) <= width) {
        lines << line;
        line = word;
        continue;
      }
      while (metrics.horizontalAdvance(line.isEmpty() ? word : line + ' ' + word) > width) {
        const QString before = line.isEmpty() ? QString() : line + ' ';
        int cut = 0;
        for (int point : BreakPoints(word))
          if (metrics.horizontalAdvance(before + word.left(point) + '-') <= width) cut = point;
        if (cut == 0 && !line.isEmpty()) {
          lines << line;
          line.clear();
          continue;
        }
        if (cut == 0)
          while (cut + 1 < word.size() && metrics.horizontalAdvance(word.left(cut + 1) + '-') <= width)
            ++cut;
        cut = std::max(cut, 1);
        lines << before + word.left(cut) + '-';
        line.clear();
        word = word.mid(cut);
      }
      line = line.isEmpty() ? word : line + ' ' + word;
    }
    lines << line;
  }
  if (lines.size() <= maxLines) {
    fit.lines = lines;
    return fit;
  }
  // What is left goes on the last line that fits, cut with an ellipsis.
  QString rest;
  for (int i = maxLines - 1; i < lines.size(); ++i)
    rest += lines[i].endsWith('-') ? lines[i].chopped(1) : lines[i] + ' ';
  fit.lines = lines.mid(0, maxLines - 1);
  fit.lines << metrics.elidedText(rest.simplified(), Qt::ElideRight, width);
  fit.cut = true;
  return fit;
}

void TElidedLabel::UpdateTip() {
  if (FTip == TTip::Own) return;
  // Unless the full tip is always wanted, a label whose text fits gets an empty string, which
  // removes its tip.
  setToolTip(FTip == TTip::Always || Cut() ? text() : QString());
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  if (FTip == TTip::WhenCut) UpdateTip();
}

void TElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = TextArea();
  const TFit fit = Fit(area.size());
  painter.setFont(fit.font);
  const int lineHeight = QFontMetrics(fit.font).lineSpacing();
  const int total = lineHeight * int(fit.lines.size());
  int top = area.top();
  if (alignment() & Qt::AlignVCenter) top += std::max(0, (area.height() - total) / 2);
  else if (alignment() & Qt::AlignBottom) top += std::max(0, area.height() - total);
  const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
  for (const QString& line : fit.lines) {
    const QRect row(area.left(), top, area.width(), lineHeight);
    style()->drawItemText(&painter, row, horizontal | Qt::AlignVCenter, palette(), isEnabled(),
                          line, foregroundRole());
    top += lineHeight;
  }
}

TElidedButton::TElidedButton(QWidget* parent) : QPushButton(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TElidedButton::SetFullText(const QString& text) {
  if (text != this->text()) setText(text);
}

QString TElidedButton::Shown() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  return fontMetrics().elidedText(text(), Qt::ElideRight, area.width() - 8);
}

bool TElidedButton::Cut() const { return Shown() != text(); }

void TElidedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Changing the option rather than calling setText avoids a repaint request from inside painting
  // and keeps the comparison in Cut meaningful.
  option.text = Shown();
  painter.drawControl(QStyle::CE_PushButton, option);
}
