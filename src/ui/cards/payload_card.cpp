// The payload card draws what the engine's card record says; its test button is the ground-test
// action of its design.
#include "ui/cards/payload_card.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "mechanics/actions/design_actions.h"
#include "present/design_card_shown.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/theme.h"

namespace {
// Fills a card of fixed width from the record that PayloadCardShown works out for a design and a
// mission. The constructor makes the labels and buttons once; ShowData then changes only their
// texts, colours, tooltips and visibility, so the same card can be given another design later.
// Both buttons look up Entity when they are used: the test button passes it to the bound
// ground-test action, the action button to the owner's OnActionClick.
const QColor ProblemRed{0xD3, 0x2F, 0x2F};
const QColor ProblemAmber{0xB0, 0x7A, 0x00};

TElidedLabel* NewText(const char* name, int size, bool bold, QWidget* parent) {
  auto* label = new TElidedLabel(parent);
  label->setObjectName(name);
  // Long texts give way rather than widen the card.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  label->setFont(theme::FontOfSize(size, bold));
  return label;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A fit that is neither Fits nor DoesNotFit comes out white, the neutral colour.
QColor FitColour(TCardFit fit) {
  return fit == TCardFit::Fits ? theme::Green : fit == TCardFit::DoesNotFit ? theme::Red
                                                                           : theme::White;
}
}  // namespace

// Entity names no design until the first ShowData, which is why the click handler below checks it.
TfrPayloadCard::TfrPayloadCard(TWindowRefresh& window, const QString& name, QWidget* parent)
    : QFrame(parent) {
  setObjectName(name);
  setFixedWidth(340);
  theme::SetPanelLook(*this, "panelstyle");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(10, 6, 8, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(1);

  FName = NewText("lbName", 14, true, this);
  FProblems = new QLabel(this);
  FProblems->setObjectName("lbProblems");
  FProblems->setFont(theme::FontOfSize(11, true));
  FProblems->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FType = NewText("lbType", 11, false, this);
  theme::SetTextColour(*FType, QColor(0x9A, 0x9A, 0xA6));
  FXP = new QLabel(this);
  FXP->setObjectName("lbXP");
  FXP->setFont(theme::FontOfSize(11));
  FXP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FXP->setToolTip("Опыт проекта: сейчас и после месяца испытаний");
  FTest = new QPushButton(this);
  FTest->setObjectName("btTest");
  FTest->setFont(theme::FontOfSize(11));
  FTest->setToolTip("Испытания на полигоне: опыт проекта каждый месяц");
  FStats = NewText("lbStats", 11, false, this);
  FFit = NewText("lbFit", 11, false, this);
  FAction = new QPushButton(this);
  FAction->setObjectName("btAction");
  FAction->setFont(theme::FontOfSize(11));
  FAction->setMinimumWidth(84);

  grid->addWidget(FName, 0, 0);
  grid->addWidget(FProblems, 0, 1);
  grid->addWidget(FType, 1, 0);
  grid->addWidget(FXP, 1, 1, Qt::AlignRight);
  // The test button shares cell (1, 1) with the experience label, both aligned right. The record's
  // XpShown and TestShown decide which is seen; with both set they would lie on top of each other.
  grid->addWidget(FTest, 1, 1, Qt::AlignRight);
  // The figures get the card's whole width; the device list gives way to the button.
  grid->addWidget(FStats, 2, 0);
  grid->addWidget(FAction, 2, 1, Qt::AlignRight);
  // The fit line spans both columns, so it also runs under the action button.
  grid->addWidget(FFit, 3, 0, 1, 2);
  grid->setColumnStretch(0, 1);

  // The test button starts or stops the design's ground test; refused while it is developed.
  BindAction(window, FTest,
             {[this] { return CanToggleDesignTest(Entity); },
              [this] { return ToggleDesignTest(Entity); }, nullptr, TRefusalShown::Message});
  // The callback is read at the click, so the owner may set or replace it after the card is made.
  // Without a callback, or with a null design, the click does nothing.
  connect(FAction, &QPushButton::clicked, this, [this] {
    if (OnActionClick && !Entity.IsNull()) OnActionClick(Entity);
  });
}

// Entity is stored first because both buttons act on it. Calling this again with another design
// needs no clearing beforehand: each text and visibility flag is written anew.
void TfrPayloadCard::ShowData(TECSEntity design, TECSEntity mission) {
  Entity = design;
  FMission = mission;
  const TPayloadCardShown card = PayloadCardShown(design, mission);
  FName->SetFullText(Q(card.Name));
  FType->SetFullText(Q(card.Type));
  FStats->SetFullText(Q(card.Stats));
  FFit->SetFullText(Q(card.FitText));
  theme::SetTextColour(*FFit, FitColour(card.Fit));

  FProblems->setVisible(card.Problems != TCardProblems::None);
  FProblems->setText(Q(card.ProblemsText));
  // The colour is touched only when there are problems to show; a hidden label may keep its old
  // one. Critical gives red, any other kind amber.
  if (card.Problems != TCardProblems::None)
    theme::SetTextColour(*FProblems,
                         card.Problems == TCardProblems::Critical ? ProblemRed : ProblemAmber);

  FXP->setVisible(card.XpShown);
  FXP->setText(Q(card.XpText));
  FTest->setVisible(card.TestShown);
  FTest->setText(Q(card.TestText));

  FAction->setText(Q(card.ActionText));
  FAction->setEnabled(card.ActionEnabled);
  // The tooltip explains a disabled button, and only on a mission's card. The tests run in order:
  // enabled gives none, a null mission gives none, DoesNotFit says the design does not suit, and
  // whatever is left counts as a payload already chosen. So a disabled card with a mission and the
  // fit Fits gets the last text.
  FAction->setToolTip(card.ActionEnabled ? QString()
                      : mission.IsNull() ? QString()
                      : card.Fit == TCardFit::DoesNotFit
                          ? "Проект не подходит для миссии"
                          : "Полезная нагрузка миссии уже выбрана");
}
