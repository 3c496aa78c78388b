// The mission pages' shared pieces.
#include "ui/missions/mission_page_parts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

#include "ui/widgets/accessible.h"
#include "ui/widgets/reliability_bar.h"

namespace mission_pages {

// Builds and fills the widgets the mission pages are made of. The factory functions return widgets
// already parented and named, and the page then places them in its layout; NewBuildStep makes a
// group that AddBuildStep lays out later. TChosenCardScroll works in two steps: Note records that
// a newly chosen card has to be scrolled to, and Apply does it once the list is visible.
QString Q(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }

QScrollArea* NewCardScroll(const char* name, QWidget* parent, QVBoxLayout*& column) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(name);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // The stretch stays last and pushes the cards to the top. ShowCards inserts at count() - 1: with
  // two cards the count is 3, so the next card goes in at index 2.
  column->addStretch(1);
  scroll->setWidget(content);
  return scroll;
}

// Stores the chosen Id plus one, so entity 0 becomes 1 and differs from 0, which means no choice.
// An unchanged pair returns early and leaves Pending alone, so a repeated call does not pull the
// list back after the user has scrolled it.
void TChosenCardScroll::Note(TECSEntity mission, TECSEntity chosen) {
  const uint32_t id = chosen.IsNull() ? 0 : chosen.Id + 1;
  if (mission == Mission && id == Chosen) return;
  Mission = mission;
  Chosen = id;
  Pending = id != 0;
}

// A request that cannot be met yet, for want of a card or because the list is hidden, stays
// pending for a later call.
void TChosenCardScroll::Apply(QScrollArea& scroll, QWidget* card) {
  if (!Pending || card == nullptr || !scroll.isVisible()) return;
  // The cards just shown must be laid out before the list knows where the card lies.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  scroll.ensureWidgetVisible(card, 0, 0);
  Pending = false;
}

QPlainTextEdit* NewMemo(const char* name, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setFont(theme::FontOfSize(12));
  memo->setFocusPolicy(Qt::NoFocus);
  return memo;
}

QLabel* NewLabel(const char* name, const QString& text, int size, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(theme::FontOfSize(size));
  return label;
}

void SetMemo(QPlainTextEdit& memo, const std::string& text) {
  const QString shown = Q(text);
  // Setting the text resets the cursor and the scroll position, so an equal text is left alone.
  // The comparison works because Q has already turned "\r\n" into the "\n" that toPlainText
  // returns.
  if (memo.toPlainText() != shown) memo.setPlainText(shown);
}

QProgressBar* NewProgress(const char* name, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(name);
  bar->setTextVisible(false);
  bar->setFixedHeight(14);
  return bar;
}

QVBoxLayout* NewPageLayout(QWidget& page) {
  auto* layout = new QVBoxLayout(&page);
  // Room for a 340-wide card beside the 8-pixel scroll bar, and no more.
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(3);
  return layout;
}

TBuildStep NewBuildStep(const char* costName, const char* buildName, const char* progressName,
                        QWidget& page) {
  TBuildStep step;
  // The reliability label and bar carry the same object names on every page that uses this step,
  // so a search by name has to start from the page itself.
  step.Reliability = NewLabel("lbReliability", QString(), 12, &page);
  step.Bar = new TReliabilityBar("pbReliability", "pbReliabilityFail", &page);
  step.Bar->setFixedHeight(8);
  step.Cost = NewLabel(costName, QString(), 12, &page);
  step.Cost->setWordWrap(true);
  step.Build = new QPushButton("Собрать", &page);
  step.Build->setObjectName(buildName);
  step.Build->setFont(theme::FontOfSize(13));
  step.Build->setMinimumWidth(110);
  step.Progress = NewProgress(progressName, &page);
  return step;
}

void AddBuildStep(QVBoxLayout& layout, const TBuildStep& step) {
  layout.addWidget(step.Reliability);
  layout.addWidget(step.Bar);
  auto* row = new QHBoxLayout;
  row->addWidget(step.Cost, 1);
  row->addWidget(step.Build);
  layout.addLayout(row);
  layout.addWidget(step.Progress);
}

void ShowProgress(QProgressBar& bar, const TBuildProgress& progress) {
  bar.setVisible(progress.Shown);
  ShowBarValue(bar, progress.Value, progress.Maximum, "Ход работ");
}

}  // namespace mission_pages
