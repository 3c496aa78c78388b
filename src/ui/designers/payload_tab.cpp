// The payload tab switches between its fleet, its designer and the design's problems, which all
// lie on the same area.
#include "ui/designers/payload_tab.h"

#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/design/payload_designer_view.h"
#include "ui/app/main_window.h"
#include "ui/designers/payload_designer.h"
#include "ui/designers/payload_fleet.h"
#include "ui/designers/problems_panel.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"

// The three pages are plain children without a layout: resizeEvent gives each the full area, and
// visibility decides which is seen.
TfrPayloadTab::TfrPayloadTab(TfmMain& main) : TScreen(main, "frPayload") {
  FFleet = new TfrPayloadFleet(main, this);
  FDesigner = new TfrPayloadDesigner(main, this);
  FDesigner->hide();
  FProblems = new TfrProblemsPanel(main, TProblemsSide::Payload, this);
  FProblems->hide();

  // A refusal is shown first, the views are refreshed either way, and only a success leaves the
  // fleet for the designer.
  auto act = [this](const TActionResult& done) {
    if (!done.Ok()) dialogs::ShowMessage(&Main(), QString::fromStdString(done.Text));
    Main().UpdateAllViews();
    if (done.Ok()) ShowEditor();
  };
  FFleet->OnNew = [this, act] { act(NewPayloadDesign(World())); };
  FFleet->OnCardAction = [this, act](TECSEntity design) { act(OpenPayloadDesign(design)); };
  FDesigner->OnBack = [this] { ShowFleet(); };
  FDesigner->OnProblems = [this](TECSEntity design) { ShowProblems(design); };
  FProblems->OnClose = [this] { ProblemsClosed(); };
}

void TfrPayloadTab::resizeEvent(QResizeEvent*) {
  for (QWidget* page : {static_cast<QWidget*>(FFleet), static_cast<QWidget*>(FDesigner),
                        static_cast<QWidget*>(FProblems)})
    page->setGeometry(rect());
}

void TfrPayloadTab::WorldReleased() { FDesigner->ClosePopup(); }

void TfrPayloadTab::GameStarted() {
  FInFleet = true;
  FDesigner->ClosePopup();
  // This hides the panel without calling OnClose, so ShowFleet below finds it already closed.
  FProblems->GameStarted();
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
  if (FInFleet) {
    FFleet->Update(World());
    return;
  }
  // The designer is drawn first because the panel takes the saved design from the designer's view.
  FDesigner->ShowProject();
  FProblems->ShowData(FDesigner->View().Saved);
}

void TfrPayloadTab::Shown() { ShowFleet(); }

void TfrPayloadTab::ShowFleet() {
  // Must be set before HideFull: closing the panel calls ProblemsClosed, which would bring the
  // designer back if the tab were not yet marked as in the fleet.
  FInFleet = true;
  FDesigner->ClosePopup();
  FProblems->HideFull();
  FDesigner->hide();
  FFleet->show();
  FFleet->raise();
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
  // Redraw picks its branch by this flag, so it is cleared first.
  FInFleet = false;
  FFleet->hide();
  FDesigner->show();
  Redraw();
  UpdateActionBindings(*this);
}

void TfrPayloadTab::ShowProblems(TECSEntity design) {
  FDesigner->ClosePopup();
  // ShowFull tests the design stored by ShowData, hence the order. Without problems the panel
  // stays hidden, and the check below then keeps the designer on screen.
  FProblems->ShowData(design);
  FProblems->ShowFull();
  if (FProblems->isVisible()) FDesigner->hide();
  UpdateActionBindings(*this);
}

void TfrPayloadTab::ProblemsClosed() {
  if (FInFleet) return;
  FDesigner->show();
  Redraw();
  UpdateActionBindings(*this);
}
