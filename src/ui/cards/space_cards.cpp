// Drawing the space overview's cards: the rules answer what a card shows (MissionCardShown,
// StationCardMission); the cards only draw it, and their buttons run the player's actions.
#include "ui/cards/space_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "mechanics/actions/mission_actions.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "present/mission_card_shown.h"
#include "present/programme_shown.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/lines_label.h"
#include "ui/widgets/planet_pictures.h"
#include "ui/widgets/state_marks.h"
#include "ui/widgets/text_measure.h"
#include "ui/widgets/theme.h"

namespace {
// Draws the cards of missions, stations and experiments on a common base: a panel of fixed height
// with a planet picture. Mission and station cards add an action button through
// TMissionActionCard, and each gives it a function that turns the shown entity into the mission to
// act on. A press resolves that mission, keeps it in FClicked, runs the action and lets the
// follow-up pass the same mission to OnAction. ShowData sets Entity before it updates the button's
// binding, because the check starts from Entity. Experiment cards only display.
constexpr int CardHeight = 78;

// Takes a label already constructed, so callers can pass types with different constructor
// arguments and get the same type back.
template <class TLabel = QLabel> TLabel* NewLabel(TLabel* label, const char* name, int fontSize) {
  label->setObjectName(name);
  label->setFont(theme::FontOfSize(fontSize));
  return label;
}

QPushButton* NewButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName("btAction");
  // Wide enough for "Заблокировано", the longest caption.
  button->setFont(theme::FontOfSize(11));
  button->setFixedWidth(112);
  return button;
}

// The return after the switch matches Missing, here and in the two functions below, so colour,
// mark and words agree for a value outside the cases too.
QColor DotColour(TDotState state) {
  switch (state) {
    case TDotState::Ready: return theme::Green;
    case TDotState::Possible: return theme::Yellow;
    case TDotState::Missing: return theme::Red;
  }
  return theme::Red;
}

// The dot's shape and, for a screen reader, its words.
TStateMark DotMark(TDotState state) {
  switch (state) {
    case TDotState::Ready: return TStateMark::Check;
    case TDotState::Possible: return TStateMark::Warning;
    case TDotState::Missing: return TStateMark::Cross;
  }
  return TStateMark::Cross;
}

QString DotWords(TDotState state) {
  switch (state) {
    case TDotState::Ready: return "готово";
    case TDotState::Possible: return "нужно подготовить";
    case TDotState::Missing: return "недоступно";
  }
  return "недоступно";
}

QString Text(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// Makes the picture but does not place it: each derived card puts it into its own grid.
TCardBase::TCardBase(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setFixedHeight(CardHeight);
  theme::SetPanelLook(*this, "panelstyle");
  FPicture = new QLabel(this);
  FPicture->setObjectName("imPlanet");
  FPicture->setFixedSize(48, 48);
}

void TCardBase::ShowBody(TECSEntity body) {
  // A refresh mostly shows the card's body again: picture and name are set only when they change.
  TSpaceBody data;
  // A null entity, one without a world or one without TSpaceBody counts as a body with an empty
  // name. The first two tests come before TryGet, which is then not called for such an entity.
  if (body.IsNull() || body.World == nullptr || !body.TryGet(data)) data.name.clear();
  const qreal ratio = devicePixelRatioF();
  // The body is recognised by its name. The pixel ratio is compared as well because the picture is
  // made for it: a window moved from a screen of ratio 1 to one of ratio 2 gets a new picture for
  // the same body.
  if (data.name == FShownBody && ratio == FShownRatio) return;
  FShownBody = data.name;
  FShownRatio = ratio;
  FPicture->setPixmap(BodyPicture(body, 48, ratio));
  FPicture->setToolTip(QString::fromStdString(data.name));
}

// Leaves FName and FAction out of the grid; the derived constructors place them, as their columns
// differ. target is copied into the lambdas and called at each check and each press, so it works
// on the entity the card shows at that moment.
TMissionActionCard::TMissionActionCard(TWindowRefresh& window, const QString& name, QWidget* parent,
                                       std::function<TECSEntity(TECSEntity)> target)
    : TCardBase(name, parent) {
  FGrid = new QGridLayout(this);
  FGrid->setContentsMargins(8, 5, 8, 5);
  FGrid->setHorizontalSpacing(6);
  FGrid->setVerticalSpacing(1);
  FGrid->addWidget(FPicture, 0, 0, 3, 1, Qt::AlignVCenter);
  // A long name takes a second line rather than give way to what stands beside it.
  FName = NewLabel(new TLinesLabel(2, this), "lbName", 13);
  FAction = NewButton("Перейти", this);
  BindAction(window, FAction,
             {[this, target] { return CanUseMissionCard(target(Entity)); },
              [this, target] {
                // Resolved once per press and kept: the follow-up then reports the mission that
                // was acted on, even if target would give a different answer after the action.
                FClicked = target(Entity);
                return UseMissionCard(FClicked);
              },
              [this] {
                if (OnAction) OnAction(FClicked);
              }});
}

// The entity on this card is itself the mission, so target returns it unchanged.
TfrMissionCard::TfrMissionCard(TWindowRefresh& window, int index, QWidget* parent)
    : TMissionActionCard(window, QString("MissionCard_%1").arg(index), parent,
                         [](TECSEntity mission) { return mission; }) {
  // The reward's symbols come from pictures: the cards are repainted on every refresh.
  FReward = NewLabel(new TSymbolLabel(this), "lbReward", 9);
  FReward->setAlignment(Qt::AlignRight | Qt::AlignTop);
  theme::SetTextColour(*FReward, theme::DarkOrange);
  FReward->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  header->addWidget(FName, 1);
  header->addWidget(FReward, 0, Qt::AlignTop);
  FGrid->addLayout(header, 0, 1, 1, 4);
  for (int i = 0; i < 2; ++i) {
    FDots[i] = new TStateDot(i == 0 ? "shDot1" : "shDot2", this);
    FLines[i] = NewLabel(new TLinesLabel(1, this), i == 0 ? "lbLine1" : "lbLine2", 10);
    FGrid->addWidget(FDots[i], 1 + i, 1, Qt::AlignVCenter);
    FGrid->addWidget(FLines[i], 1 + i, 2, 1, 2);
  }
  FGrid->addWidget(FAction, 1, 4, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  // Column 3 holds only the tail of the texts and takes the spare width, which keeps the dots
  // close to their lines and the button at the right edge.
  FGrid->setColumnStretch(3, 1);
}

void TfrMissionCard::ShowData(TECSEntity mission) {
  Entity = mission;
  const TMissionCardShown view = MissionCardShown(mission);
  ShowBody(view.Body);
  FName->SetText(Text(view.Name));
  // A lost mission's card tells why, until the mission is cleaned up.
  const std::string why = LostMissionPostMortem(mission);
  // Three cases in order: the reason for a loss if there is one, the name alone when there is no
  // description, else the name, an empty line and the description.
  FName->SetOwnToolTip(Text(!why.empty()                ? why
                            : view.Description.empty() ? view.Name
                                                       : view.Name + "\n\n" + view.Description));
  FReward->setText(Text(view.Reward));
  // Collects the words for DescribeCard while the loop fills the labels. A shown line "A" with a
  // Ready dot adds "A — готово. ", without dots just "A. "; a line that is not shown adds nothing.
  QString lines;
  for (int i = 0; i < 2; ++i) {
    const TDotState dot = view.Dots[size_t(i)];
    FDots[i]->setVisible(view.DotsShown);
    // The entries of Dots are applied only when the record shows dots; hidden ones keep their
    // former state.
    if (view.DotsShown) {
      FDots[i]->SetState(DotColour(dot), DotMark(dot));
      SetSpokenName(*FDots[i], DotWords(dot));
    }
    if (view.LineShown[size_t(i)])
      lines += Text(view.Lines[size_t(i)]) + (view.DotsShown ? " — " + DotWords(dot) : "") + ". ";
    FLines[i]->SetText(Text(view.Lines[size_t(i)]));
    FLines[i]->setVisible(view.LineShown[size_t(i)]);
    theme::SetTextColour(*FLines[i], view.DotsShown ? QColor(0xc4, 0xca, 0xd6)
                                                    : QColor(0xe4, 0xe7, 0xee));
  }
  FAction->setText(Text(view.Button));
  // Entity already holds the new mission here, so the button is enabled or disabled for this one
  // and not for the card's previous mission.
  if (TActionBinding* binding = ActionBindingOf(FAction)) binding->Update();
  DescribeCard(*this, Text(view.Name),
               (view.Highlight ? QString("ждёт вас. ") : QString()) + lines +
                   (view.Reward.empty() ? QString() : "Награда: " + Text(view.Reward)));
  // Both looks are set on every call, so a reused card drops the highlight or the reduced look of
  // the mission before.
  theme::SetPanelLook(*this, view.Highlight ? "panelhighlightstyle" : "panelstyle");
  theme::SetStyleProperty(*this, "reduced", view.Reduced);
}

// A station's button acts on the mission that StationCardMission finds for it. It starts hidden,
// and ShowData shows it once there is such a mission.
TfrBaseCard::TfrBaseCard(TWindowRefresh& window, int index, QWidget* parent)
    : TMissionActionCard(window, QString("BaseCard_%1").arg(index), parent,
                         [](TECSEntity station) { return StationCardMission(station); }) {
  FName->setFont(theme::FontOfSize(13, true));
  FName->SetText("Станция");
  FBody = NewLabel(new TLinesLabel(1, this), "lbBody", 10);
  FSupply = NewLabel(new QLabel(this), "lbSupply", 10);
  FSupply->hide();
  FIncome = NewLabel(new QLabel(this), "lbIncome", 11);
  FIncome->setAlignment(Qt::AlignRight | Qt::AlignTop);
  theme::SetTextColour(*FIncome, theme::LightGreen);
  FAction->setText("Принять");
  FAction->hide();
  FGrid->addWidget(FName, 0, 1);
  FGrid->addWidget(FIncome, 0, 2, Qt::AlignRight | Qt::AlignTop);
  FGrid->addWidget(FBody, 1, 1);
  FGrid->addWidget(FSupply, 2, 1);
  FGrid->addWidget(FAction, 1, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  FGrid->setColumnStretch(1, 1);
}

void TfrBaseCard::ShowData(TECSEntity station) {
  Entity = station;
  TMission mission;
  station.TryGet(mission);
  ShowBody(mission.body);
  FName->SetText(Text(mission.name));
  TStationModule module;
  // A station module names the base it belongs to, after an arrow; any other station names its
  // body.
  if (station.TryGet(module)) {
    TMission base;
    module.base.TryGet(base);
    FBody->SetText(Text("→ " + base.name));
  } else {
    FBody->SetText(BodyName(mission.body));
  }

  TResupply resupply;
  const bool supplied = station.TryGet(resupply);
  TIncomeOnComplete income;
  // The first match wins: a failed base says so whatever its supplies, then one with supply below
  // 1 reads as abandoned, and only then is income shown. A station without TResupply is never
  // called abandoned.
  if (station.Has<TBaseFailed>()) {
    FIncome->setText("ОТКАЗ");
    theme::SetTextColour(*FIncome, theme::Red);
  } else if (supplied && resupply.supply < 1) {
    FIncome->setText("ПОКИНУТА");
    theme::SetTextColour(*FIncome, theme::Orange);
  } else {
    // TryGet fills income before the chosen branch reads it; without the component the label is
    // empty.
    FIncome->setText(station.TryGet(income) ? QString("+%1 науки/мес").arg(income.science)
                                            : QString());
    // Restores the colour that a failed or abandoned station may have left on this label.
    theme::SetTextColour(*FIncome, theme::LightGreen);
  }
  FSupply->setVisible(supplied);
  if (supplied) {
    const int32_t s = resupply.supply;
    FSupply->setText(QString("Припасы: %1 мес").arg(s));
    // Tested from the lowest limit up: 0 is red, 1 to 3 orange, 4 to 6 yellow, and 7 or more light
    // green.
    theme::SetTextColour(*FSupply, s <= 0   ? theme::Red
                                   : s <= 3 ? theme::Orange
                                   : s <= 6 ? theme::Yellow
                                            : theme::LightGreen);
  }

  const TECSEntity target = StationCardMission(station);
  FAction->setVisible(!target.IsNull());
  // A mission that already has a TMissionStatus is one to go to; without it the button offers to
  // accept.
  if (!target.IsNull()) FAction->setText(target.Has<TMissionStatus>() ? "Перейти" : "Принять");
  if (TActionBinding* binding = ActionBindingOf(FAction)) binding->Update();
  // Reads the texts back from the labels, so it has to follow the lines that set them. The supply
  // text is added only when the station has supplies, because the hidden label still holds that of
  // an earlier station.
  DescribeCard(*this, Text(mission.name),
               FBody->text() + ". " + FIncome->text() +
                   (supplied ? ". " + FSupply->text() : QString()));
}

// Builds straight on TCardBase: there is no action button, so the window is not needed and its
// parameter has no name.
TfrExperimentCard::TfrExperimentCard(TWindowRefresh&, int index, QWidget* parent)
    : TCardBase(QString("ExperimentCard_%1").arg(index), parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 5, 8, 5);
  grid->setHorizontalSpacing(6);
  grid->addWidget(FPicture, 0, 0, 2, 1, Qt::AlignVCenter);
  FName = NewLabel(new TLinesLabel(2, this), "lbName", 13);
  FName->setFont(theme::FontOfSize(13, true));
  FBody = NewLabel(new TLinesLabel(1, this), "lbBody", 10);
  FDone = NewLabel(new QLabel(this), "lbDone", 13);
  FDone->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(FName, 0, 1);
  grid->addWidget(FBody, 1, 1);
  // The result spans both rows at the right, and column 1 takes the spare width for the name and
  // the body.
  grid->addWidget(FDone, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  grid->setColumnStretch(1, 1);
}

// Completion is a yes or no, so the card shows 100% or 0% and nothing between.
void TfrExperimentCard::ShowData(const TExperimentInfo& info) {
  ShowBody(info.body);
  FName->SetText(Text(info.name));
  FBody->SetText(BodyName(info.body) + " - " + Text(MissionKindName(info.kind)));
  FDone->setText(info.completed ? "100%" : "0%");
  theme::SetTextColour(*FDone, info.completed ? theme::LightGreen : theme::Grey);
  // Uses the text just put into FBody, so the body and mission kind are worded the same in both
  // places.
  DescribeCard(*this, Text(info.name),
               FBody->text() + (info.completed ? ". Выполнен" : ". Не выполнен"));
  theme::SetPanelLook(*this, "panelstyle");
}
