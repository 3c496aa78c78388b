// Drawing the rocket cards from the engine's record of what they show.
#include "ui/cards/rocket_cards.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "mechanics/actions/design_actions.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/theme.h"

namespace {
// Draws launcher and kick-stage designs through one shared frame. Each subclass's ShowData asks
// its own function for a TRocketCardShown and passes it to Show, which fills the labels and
// buttons that the frame's constructor laid out. Show stores the design in Entity, and the test
// binding and the click handler read it from there when they run, so they follow the card to its
// next design.
constexpr int CardWidth = 340;

// White leaves the switch and falls to the return below, as would a value outside the listed
// cases.
QColor ColourOf(TCardColour colour) {
  switch (colour) {
    case TCardColour::Green: return theme::Green;
    case TCardColour::Red: return theme::Red;
    case TCardColour::Grey: return theme::Grey;
    case TCardColour::DarkRed: return QColor(0xD3, 0x2F, 0x2F);
    case TCardColour::Amber: return QColor(0xB0, 0x7A, 0x00);
    case TCardColour::White: break;
  }
  return theme::White;
}

// The Ignored width policy keeps a label's text out of the layout's width sums, so a long text
// cannot push the buttons out of the fixed-width card.
template <class TLabel> TLabel* NewLabel(const char* name, int size, QWidget* parent,
                                         bool bold = false) {
  auto* label = new TLabel(parent);
  label->setObjectName(name);
  label->setFont(theme::FontOfSize(size, bold));
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

// Turns Windows line ends into plain ones, so "a\r\nb" becomes "a\nb" and breaks just once in a
// label.
QString Text(const std::string& text) {
  return QString::fromStdString(text).replace("\r\n", "\n");
}
}  // namespace

TRocketCardFrame::TRocketCardFrame(TWindowRefresh& window, const QString& name, QWidget* parent)
    : QFrame(parent) {
  setObjectName(name);
  setFixedWidth(CardWidth);
  theme::SetPanelLook(*this, "panelstyle");
  FName = NewLabel<TElidedLabel>("lbName", 14, this, true);
  FType = NewLabel<QLabel>("lbType", 11, this);
  theme::SetTextColour(*FType, QColor(0x9a, 0xa3, 0xb5));
  FStats = NewLabel<TElidedLabel>("lbStats", 11, this);
  FFit = NewLabel<QLabel>("lbFit", 11, this);
  FFit->setWordWrap(true);
  FProblems = NewLabel<QLabel>("lbProblems", 11, this, true);
  FProblems->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FXP = NewLabel<QLabel>("lbXP", 11, this);
  FXP->setAlignment(Qt::AlignCenter);
  FXP->setToolTip("Опыт проекта и опыт через месяц испытаний");
  FTest = new QPushButton(this);
  FTest->setObjectName("btTest");
  FTest->setFont(theme::FontOfSize(11));
  FTest->setToolTip("Начать наземные испытания: они дают опыт и находят проблемы");
  FAction = new QPushButton(this);
  FAction->setObjectName("btAction");
  FAction->setFont(theme::FontOfSize(12));

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(10, 6, 8, 6);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(2);
  layout->addWidget(FName, 0, 0);
  layout->addWidget(FProblems, 0, 1);
  layout->addWidget(FType, 1, 0);
  layout->addWidget(FStats, 2, 0, 1, 2);
  // The fit text takes rows 3 and 4 of the left column, beside the experience or test button in
  // row 3 and the action button in row 4.
  layout->addWidget(FFit, 3, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(FXP, 3, 1);
  // Same cell as the experience label: a record that showed both would draw one over the other.
  layout->addWidget(FTest, 3, 1);
  layout->addWidget(FAction, 4, 1);
  layout->setColumnStretch(0, 1);
  // The problems and experience labels ask for no width themselves, so this floor keeps at least
  // 96 pixels for them, however narrow the buttons are.
  layout->setColumnMinimumWidth(1, 96);
  layout->setRowStretch(3, 1);

  BindAction(window, FTest,
             {[this] { return CanToggleDesignTest(Entity); },
              [this] { return ToggleDesignTest(Entity); }, nullptr, TRefusalShown::Message});
  // OnActionClick is looked up at the click and may be set after construction; with no callback or
  // a null design nothing happens.
  QObject::connect(FAction, &QPushButton::clicked, this, [this] {
    if (OnActionClick && !Entity.IsNull()) OnActionClick(Entity);
  });
}

// Rewrites every label and button from the record, so nothing of the previous design remains.
// Entity has to be set before the binding is updated at the end, since the test check reads it.
void TRocketCardFrame::Show(const TRocketCardShown& view, TECSEntity design) {
  Entity = design;
  FName->SetFullText(Text(view.name));
  FType->setText(Text(view.type));
  FStats->SetFullText(Text(view.stats));
  FFit->setText(Text(view.fit));
  theme::SetTextColour(*FFit, ColourOf(view.fitColour));
  FProblems->setVisible(!view.problems.empty());
  FProblems->setText(Text(view.problems));
  theme::SetTextColour(*FProblems, ColourOf(view.problemsColour));
  // The colour also tells the kind of problem: DarkRed selects the tooltip that mentions
  // catastrophic ones.
  FProblems->setToolTip(view.problemsColour == TCardColour::DarkRed
                            ? "Известные нерешённые проблемы, из них катастрофических"
                            : "Известные нерешённые проблемы");
  FXP->setVisible(view.xpShown);
  FXP->setText(Text(view.xp));
  FTest->setVisible(view.testShown);
  FTest->setText(Text(view.test));
  FAction->setText(Text(view.action));
  FAction->setEnabled(view.actionEnabled);
  // A disabled action button gives the fit text as its reason; an enabled one has no tooltip.
  FAction->setToolTip(view.actionEnabled ? QString() : Text(view.fit));
  // The test check is run again for the new design, but only when its button is shown.
  if (auto* binding = ActionBindingOf(FTest); binding != nullptr && view.testShown)
    binding->Update();
}

TfrRocketCard::TfrRocketCard(TWindowRefresh& window, const QString& name, QWidget* parent)
    : TRocketCardFrame(window, name, parent) {}

void TfrRocketCard::ShowData(TECSEntity design, TECSEntity mission) {
  Show(RocketCardShown(design, mission), design);
}

// The fit label is private to the frame, so it is found by its object name. Renaming "lbFit" there
// without changing it here would make findChild return null, and the font call would then go
// through a null pointer.
TfrKickStageCard::TfrKickStageCard(TWindowRefresh& window, const QString& name, QWidget* parent)
    : TRocketCardFrame(window, name, parent) {
  // The two lines of the delta-V plan fit beside the button only a size smaller.
  findChild<QLabel*>("lbFit")->setFont(theme::FontOfSize(10));
}

void TfrKickStageCard::ShowData(TECSEntity design, TECSEntity mission) {
  Show(KickStageCardShown(design, mission), design);
}
