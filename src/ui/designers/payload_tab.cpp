// The payload tab switches between its fleet, its designer and the design's problems.
#include "ui/designers/payload_tab.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/design/payload_designer_view.h"
#include "ui/app/main_window.h"
#include "ui/designers/payload_designer.h"
#include "ui/designers/payload_fleet.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/theme.h"

TfrPayloadTab::TfrPayloadTab(TfmMain& main) : TScreen(main, "frPayload") {
  FStack = new QStackedLayout(this);
  FStack->setContentsMargins(0, 0, 0, 0);
  FFleet = new TfrPayloadFleet(main, this);
  FDesigner = new TfrPayloadDesigner(main, this);
  // Hook: the payload problems panel (TfrProblemsPanel) is hosted here, hidden until the
  // designer's "Проблемы" opens it.
  FProblemsPanel = new QWidget(this);
  FProblemsPanel->setObjectName("frPayloadProblems");
  FStack->addWidget(FFleet);
  FStack->addWidget(FDesigner);
  FStack->addWidget(FProblemsPanel);
  FStack->setCurrentWidget(FFleet);

  FFleet->OnNew = [this] {
    const TActionResult done = NewPayloadDesign(World());
    if (!done.Ok()) dialogs::ShowMessage(&Main(), QString::fromStdString(done.Text));
    Main().UpdateAllViews();
    if (done.Ok()) ShowEditor();
  };
  FFleet->OnCardAction = [this](TECSEntity design) {
    const TActionResult done = OpenPayloadDesign(design);
    if (!done.Ok()) dialogs::ShowMessage(&Main(), QString::fromStdString(done.Text));
    Main().UpdateAllViews();
    if (done.Ok()) ShowEditor();
  };
  FDesigner->OnBack = [this] { ShowFleet(); };
  FDesigner->OnProblems = [this](TECSEntity design) { ShowProblems(design); };
}

void TfrPayloadTab::GameStarted() {
  FInFleet = true;
  FDesigner->ClosePopup();
  FFleet->Init(World());
  ShowFleet();
}

void TfrPayloadTab::Refresh() {
  // A hidden tab is redrawn when it opens.
  if (!isVisible()) {
    FStale = true;
    return;
  }
  Redraw();
}

void TfrPayloadTab::Redraw() {
  FStale = false;
  if (!Main().Running()) return;
  if (FInFleet)
    FFleet->Update(World());
  else
    FDesigner->ShowProject();
}

void TfrPayloadTab::Shown() { ShowFleet(); }

void TfrPayloadTab::ShowFleet() {
  FInFleet = true;
  FDesigner->ClosePopup();
  FStack->setCurrentWidget(FFleet);
  if (Main().Running()) FFleet->Update(World());
  FStale = false;
  UpdateActionBindings(*this);
}

void TfrPayloadTab::ShowEditor() {
  if (!Main().Running()) return;
  if (PayloadWorkingCopy(World()).IsNull()) {
    (void)NewPayloadDesign(World());
    Main().UpdateAllViews();
  }
  FInFleet = false;
  FStack->setCurrentWidget(FDesigner);
  FDesigner->ShowProject();
  FStale = false;
  UpdateActionBindings(*this);
}

void TfrPayloadTab::ShowProblems(TECSEntity design) {
  (void)design;
  // Hook: hand `design` to the payload problems panel, whose closing shows the designer again.
  FDesigner->ClosePopup();
}
