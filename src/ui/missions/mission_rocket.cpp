// The rocket page draws the engine's page record; choosing the rocket and the kick stage and
// building go through the mission actions.
#include "ui/missions/mission_rocket.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "mechanics/actions/mission_actions.h"
#include "ui/app/main_window.h"
#include "ui/cards/rocket_cards.h"
#include "ui/missions/mission_page_parts.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/reliability_bar.h"

using namespace mission_pages;

namespace {
// Shows the rockets and kick stages open to one mission in two card lists, of which one is visible
// at a time, and builds the chosen rocket. KickstageTab holds which list is up; the tab clicks and
// UpdateView change it, and ShowTab then brings the lists and tab buttons into line with it.
// UpdateView redraws both lists from the mission stored by SetMission, so that call has to come
// first.
QPushButton* NewButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setFont(theme::FontOfSize(12));
  return button;
}
}  // namespace

TfrMissionRocket::TfrMissionRocket(TfmMain& main, QWidget* parent) : QWidget(parent), FMain(main) {
  setObjectName("frMissionRocket");
  FTabRocket = NewButton("btTabRocket", "Ракета", this);
  FTabRB = NewButton("btTabRB", "Разгонный блок", this);
  FTabRocket->setCheckable(true);
  FTabRB->setCheckable(true);
  auto* toProjects = NewButton("btToProjects", "К проектам", this);
  toProjects->setToolTip("Открыть вкладку ракет");
  FRocketScroll = NewCardScroll("sbRockets", this, FRocketColumn);
  FKickScroll = NewCardScroll("sbKickStages", this, FKickColumn);
  FMemo = NewMemo("mmRocket", this);
  FMemo->setFixedHeight(72);
  const TBuildStep step = NewBuildStep("lbRocketCost", "btBuildRocket", "pbRocketProgress", *this);
  FReliability = step.Reliability;
  FBar = step.Bar;
  FCost = step.Cost;
  FBuild = step.Build;
  FProgress = step.Progress;

  auto* tabs = new QHBoxLayout;
  tabs->setSpacing(4);
  tabs->addWidget(FTabRocket);
  tabs->addWidget(FTabRB);
  tabs->addStretch(1);
  tabs->addWidget(toProjects);
  QVBoxLayout* layout = NewPageLayout(*this);
  layout->addLayout(tabs);
  // Both lists have stretch 1 but one is always hidden, and a hidden widget takes no room, so the
  // visible list gets all the spare height.
  layout->addWidget(FRocketScroll, 1);
  layout->addWidget(FKickScroll, 1);
  layout->addWidget(FMemo);
  AddBuildStep(*layout, step);

  connect(FTabRocket, &QPushButton::clicked, this,
          [this] { dialogs::Guarded([this] { btTabRocketClick(); }); });
  connect(FTabRB, &QPushButton::clicked, this,
          [this] { dialogs::Guarded([this] { btTabRBClick(); }); });
  connect(toProjects, &QPushButton::clicked, this,
          [this] { dialogs::Guarded([this] { FMain.SelectTab(TGameTab::Rocket); }); });
  BindAction(main, FBuild,
             {[this] { return CanBuildMissionRocket(SelectedMission); },
              [this] { return BuildMissionRocket(SelectedMission); }, nullptr,
              TRefusalShown::Message});
  // Settles the visibility before the first UpdateView, which may return early; otherwise both
  // lists would be up together.
  ShowTab();
}

void TfrMissionRocket::btTabRocketClick() {
  KickstageTab = false;
  ShowTab();
}

void TfrMissionRocket::btTabRBClick() {
  // A disabled button sends no clicks, but this method is public and can be called directly, so
  // the test keeps the kick-stage list closed to a mission that takes none.
  if (!FTabRB->isEnabled()) return;
  KickstageTab = true;
  ShowTab();
}

void TfrMissionRocket::ShowTab() {
  FRocketScroll->setVisible(!KickstageTab);
  FKickScroll->setVisible(KickstageTab);
  // A checkable button flips its own state on a click, so clicking the tab already open would
  // uncheck it. Setting both states from KickstageTab keeps exactly one checked.
  FTabRocket->setChecked(!KickstageTab);
  FTabRB->setChecked(KickstageTab);
  // The cards of the list just shown have their buttons' checks read again.
  UpdateActionBindings(KickstageTab ? *FKickScroll : *FRocketScroll);
}

// Redraws the page from the mission's record and its selected rocket and kick stage. The missions
// screen calls it whatever the mission's status, so it has to turn away the early ones itself.
void TfrMissionRocket::UpdateView() {
  if (SelectedMission.IsNull()) return;
  TMissionStatus status;
  // While the payload is still being chosen or built the page is left as it was; a mission without
  // a status is treated the same way.
  if (!SelectedMission.TryGet(status) || status == TMissionStatus::SelectingPayload ||
      status == TMissionStatus::BuildingPayload)
    return;
  const TMissionRocketPageShown page = MissionRocketPageShown(SelectedMission);
  FReliability->setText(page.ReliabilityKnown ? QString("Надежность: %1%").arg(page.Reliability)
                                              : QString("Надежность: ???"));
  // When the reliability is not known the label shows question marks and the bar is hidden, so the
  // number passed to it below is not seen.
  FBar->setVisible(page.ReliabilityKnown);
  FBar->SetReliability(page.Reliability);

  const bool kickAllowed = MissionTakesKickStage(SelectedMission);
  FTabRB->setEnabled(kickAllowed);
  FTabRB->setToolTip(kickAllowed ? QString()
                                 : "Разгонный блок не нужен: миссия суборбитальная или короче "
                                   "двух месяцев");
  // The kick-stage tab may have been left open for another mission. Its button is now disabled, so
  // the flag goes back to the rocket list, and ShowTab below applies it.
  if (!kickAllowed) KickstageTab = false;

  TSelectedRocket rocket;
  SelectedMission.TryGet(rocket);
  TSelectedRB kick;
  SelectedMission.TryGet(kick);
  ShowCards<TfrRocketCard>(
      FMain, RocketCards, MissionRocketDesigns(SelectedMission), SelectedMission, rocket.v,
      "MissionRocket_", *FRocketColumn, [this](TfrRocketCard& card) {
        // Bound once, when the card is made; the mission and card.Entity are read at each call, so
        // a card that later shows another rocket acts on that one.
        BindAction(FMain, card.findChild<QPushButton*>("btAction"),
                   {[this, &card] { return CanChooseMissionRocket(SelectedMission, card.Entity); },
                    [this, &card] { return ChooseMissionRocket(SelectedMission, card.Entity); },
                    nullptr, TRefusalShown::Message});
      });
  // The kick-stage cards are filled even when the mission takes none; the list then merely stays
  // hidden. World can be followed here because a null mission has already returned.
  ShowCards<TfrKickStageCard>(
      FMain, KickstageCards, MissionKickStageDesigns(*SelectedMission.World), SelectedMission,
      kick.v, "MissionRB_", *FKickColumn, [this](TfrKickStageCard& card) {
        BindAction(FMain, card.findChild<QPushButton*>("btAction"),
                   {[this, &card] { return CanChooseKickStage(SelectedMission, card.Entity); },
                    [this, &card] { return ChooseKickStage(SelectedMission, card.Entity); },
                    nullptr, TRefusalShown::Message});
      });
  // Has to come after both ShowCards calls: it makes the visible cards' buttons repeat their
  // checks, and those read the Entity each card now shows.
  ShowTab();

  FCost->setText(Q(page.CostText));
  FBuild->setVisible(page.BuildShown);
  SetMemo(*FMemo, page.Memo);
  // An empty memo is hidden so that its fixed 72 pixels go to the card list.
  FMemo->setVisible(!page.Memo.empty());
  ShowProgress(*FProgress, page.Progress);
}
