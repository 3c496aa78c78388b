// Pieces the mission pages share: a scrolled column of design cards grown on demand, a read-only
// memo, and drawing an engine text or a build step's progress.
#pragma once
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "present/mission_pages_shown.h"
#include "ui/widgets/theme.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TReliabilityBar;
class TfmMain;

namespace mission_pages {
// An engine text for a label ("\r\n" line breaks become Qt's).
QString Q(const std::string& text);
// A scroll box of cards; `column` receives the layout the cards go into (ending in a stretch).
QScrollArea* NewCardScroll(const char* name, QWidget* parent, QVBoxLayout*& column);
QPlainTextEdit* NewMemo(const char* name, QWidget* parent);
QLabel* NewLabel(const char* name, const QString& text, int size, QWidget* parent);
void SetMemo(QPlainTextEdit& memo, const std::string& text);
QProgressBar* NewProgress(const char* name, QWidget* parent);
// A page's column, narrow margins.
QVBoxLayout* NewPageLayout(QWidget& page);
// A build step at the foot of a page: the reliability and its bar, the cost beside the build
// button, and the progress bar.
struct TBuildStep {
  QLabel* Reliability;
  TReliabilityBar* Bar;
  QLabel* Cost;
  QPushButton* Build;
  QProgressBar* Progress;
};
TBuildStep NewBuildStep(const char* costName, const char* buildName, const char* progressName,
                        QWidget& page);
void AddBuildStep(QVBoxLayout& layout, const TBuildStep& step);
void ShowProgress(QProgressBar& bar, const TBuildProgress& progress);

// Shows one card per design (card i named prefix + i, made on first need and bound by `bind`),
// highlights the one chosen for the mission and hides the rest.
template <class Card>
void ShowCards(TfmMain& main, std::vector<Card*>& cards, const std::vector<TECSEntity>& designs,
               TECSEntity mission, TECSEntity chosen, const QString& prefix, QVBoxLayout& column,
               const std::function<void(Card&)>& bind) {
  while (cards.size() < designs.size()) {
    auto* card = new Card(main, prefix + QString::number(cards.size()), column.parentWidget());
    column.insertWidget(column.count() - 1, card, 0, Qt::AlignHCenter);
    bind(*card);
    cards.push_back(card);
  }
  for (size_t i = 0; i < cards.size(); ++i) {
    if (i >= designs.size()) {
      cards[i]->hide();
      continue;
    }
    cards[i]->ShowData(designs[i], mission);
    theme::SetPanelLook(*cards[i], !chosen.IsNull() && designs[i] == chosen
                                       ? "panelhighlightstyle"
                                       : "panelstyle");
    cards[i]->show();
  }
}
}  // namespace mission_pages
