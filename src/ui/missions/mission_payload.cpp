// The payload page draws the engine's page record; choosing and building go through the
// mission actions.
#include "ui/missions/mission_payload.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "mechanics/actions/mission_actions.h"
#include "ui/app/main_window.h"
#include "ui/cards/payload_card.h"
#include "ui/missions/mission_page_parts.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/reliability_bar.h"

using namespace mission_pages;

// Shows one mission's payload choice and lets the player choose and build. The constructor makes
// the fixed widgets and binds the build button; UpdateView then reads the page record, fills the
// cards and redraws the rest. SetMission only stores the handle, so UpdateView has to follow it.
// The button callbacks read SelectedMission when they run, so they follow a change of mission
// without being bound again.
TfrMissionPayload::TfrMissionPayload(TfmMain& main, QWidget* parent)
    : QWidget(parent), FMain(main) {
  setObjectName("frMissionPayload");
  FHint = NewLabel("lbHint", QString(), 13, this);
  FHint->setWordWrap(true);
  QScrollArea* scroll = NewCardScroll("sbPayloads", this, FColumn);
  const TBuildStep step =
      NewBuildStep("lbPayloadCost", "btBuildPayload", "pbPayloadProgress", *this);
  FReliability = step.Reliability;
  FBar = step.Bar;
  FCost = step.Cost;
  FBuild = step.Build;
  FProgress = step.Progress;
  FPayloadNeeds = NewMemo("mmPayloadNeeds", this);
  FRocketNeeds = NewMemo("mmRocketNeeds", this);
  // The two memos have fixed heights, so the card list, added with stretch 1, gets the height left
  // over.
  FPayloadNeeds->setFixedHeight(56);
  FRocketNeeds->setFixedHeight(72);

  QVBoxLayout* layout = NewPageLayout(*this);
  layout->addWidget(FHint);
  layout->addWidget(scroll, 1);
  AddBuildStep(*layout, step);
  layout->addWidget(NewLabel("lbPayloadNeedsTitle", "Требования к полезной нагрузке:", 12, this));
  layout->addWidget(FPayloadNeeds);
  layout->addWidget(NewLabel("lbRocketNeedsTitle", "Требования к ракете носителю:", 12, this));
  layout->addWidget(FRocketNeeds);

  BindAction(main, FBuild,
             {[this] { return CanBuildMissionPayload(SelectedMission); },
              [this] { return BuildMissionPayload(SelectedMission); }, nullptr,
              TRefusalShown::Message});
}

// With no mission this returns at once and the widgets keep what they last showed; the missions
// screen hides the pages in that case.
void TfrMissionPayload::UpdateView() {
  if (SelectedMission.IsNull()) return;
  const TMissionPayloadPageShown page = MissionPayloadPageShown(SelectedMission);
  TSelectedPayload chosen;
  SelectedMission.TryGet(chosen);
  ShowCards<TfrPayloadCard>(
      FMain, PayloadCards, MissionPayloadDesigns(SelectedMission), SelectedMission,
      chosen.v, "MissionPayload_", *FColumn, [this](TfrPayloadCard& card) {
        // Runs once for each card made, before its first ShowData. Cards are reused for other
        // designs and hidden rather than deleted, so the callbacks keep a reference to the card
        // and read card.Entity at the time of the click instead of capturing a design.
        BindAction(FMain, card.findChild<QPushButton*>("btAction"),
                   {[this, &card] { return CanChooseMissionPayload(SelectedMission, card.Entity); },
                    [this, &card] { return ChooseMissionPayload(SelectedMission, card.Entity); },
                    nullptr, TRefusalShown::Message});
      });
  FHint->setText(Q(page.Hint));
  FReliability->setText(QString("Надежность: %1%").arg(page.Reliability));
  FBar->SetReliability(page.Reliability);
  FCost->setText(Q(page.CostText));
  FBuild->setVisible(page.BuildShown);
  FBuild->setText(Q(page.BuildText));
  ShowProgress(*FProgress, page.Progress);
  SetMemo(*FPayloadNeeds, page.PayloadNeeds);
  SetMemo(*FRocketNeeds, page.RocketNeeds);
}
