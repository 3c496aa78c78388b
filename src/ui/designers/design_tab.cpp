// The designer tabs switch between their fleet, their designer and a design's problems, which
// all lie on the same area.
#include "ui/designers/design_tab.h"

#include <QAbstractButton>

#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/actions/rocket_designer_actions.h"
#include "mechanics/design/payload_design.h"
#include "ui/app/main_window.h"
#include "ui/designers/payload_designer.h"
#include "ui/designers/payload_fleet.h"
#include "ui/designers/rocket_designer.h"
#include "ui/designers/rocket_fleet.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/keyboard_focus.h"

namespace {

// Builds three pages over one area and swaps them by hiding and showing, with FInFleet recording
// whether the fleet or the designer is current. A TDesignTabSide supplies the page factories and
// the design actions, so the switching code is the same for rockets and payloads. The pages report
// through callbacks set in the constructor: opening a design runs an action that ends in
// ShowEditor, while back and close lead to ShowFleet and ProblemsClosed. Redraw follows FInFleet
// and needs a running game.
template <class T, class TBase>
TBase* Make(TfmMain& main, QWidget* parent) {
  return new T(main, parent);
}

// Make returns the new page as its base class, so factories for different page types fit the same
// function pointer fields. The tab keeps only a reference to this object, which must outlive it.
const TDesignTabSide RocketSide{"frRocketTab",
                                TProblemsSide::Rocket,
                                &Make<TfrRocketFleet, TDesignFleet>,
                                &Make<TfrRocketDesigner, TDesignEditor>,
                                &RocketWorkingDesign,
                                &NewRocketDesign,
                                &OpenRocketDesign};

const TDesignTabSide PayloadSide{"frPayload",
                                 TProblemsSide::Payload,
                                 &Make<TfrPayloadFleet, TDesignFleet>,
                                 &Make<TfrPayloadDesigner, TDesignEditor>,
                                 &PayloadWorkingCopy,
                                 &NewPayloadDesign,
                                 &OpenPayloadDesign};

}  // namespace

TfrDesignTab::TfrDesignTab(TfmMain& main, const TDesignTabSide& side)
    : TScreen(main, side.Name), FSide(side) {
  FFleet = side.MakeFleet(main, this);
  FDesigner = side.MakeDesigner(main, this);
  FDesigner->hide();
  FProblems = new TfrProblemsPanel(main, side.Problems, this);
  FProblems->hide();

  FFleet->OnNew = [this] { OpenInEditor([this] { return FSide.NewDesign(World()); }); };
  FFleet->OnCardAction = [this](TECSEntity design) {
    OpenInEditor([this, design] { return FSide.OpenDesign(design); });
  };
  FDesigner->OnBack = [this] { ShowFleet(); };
  FDesigner->OnProblems = [this](TECSEntity design) { ShowProblems(design); };
  FProblems->OnClose = [this] { ProblemsClosed(); };
}

// ShowEditor runs inside the action and only on success, so a refusal leaves the page in front as
// it was.
void TfrDesignTab::OpenInEditor(const std::function<TActionResult()>& action) {
  RunAction(Main(), *this, [this, &action] {
    TActionResult done = action();
    if (done) ShowEditor();
    return done;
  });
}

bool TfrDesignTab::GoBack() {
  // The problems page is tested first, since the designer is hidden beneath it. With the fleet in
  // front the designer is hidden too, and the result is false.
  QWidget* from = FProblems->isVisible() ? static_cast<QWidget*>(FProblems) : FDesigner;
  if (!from->isVisible()) return false;
  const char* back = from == FProblems ? "btSegRocket" : "btBackToList";
  if (!ClickForKey(from->findChild<QAbstractButton*>(back))) return false;
  // The click has already switched pages, so visibility now tells which one receives the focus.
  for (QWidget* page : {static_cast<QWidget*>(FDesigner), static_cast<QWidget*>(FFleet)})
    if (page->isVisible() && FocusFirstTabStop(*page)) break;
  return true;
}

void TfrDesignTab::resizeEvent(QResizeEvent*) {
  // No layout manages the pages. Hidden ones are sized as well, so a page already fits when it is
  // shown.
  for (QWidget* page : {static_cast<QWidget*>(FFleet), static_cast<QWidget*>(FDesigner),
                        static_cast<QWidget*>(FProblems)})
    page->setGeometry(rect());
}

void TfrDesignTab::GameStarted() {
  FInFleet = true;
  FDesigner->ClosePopup();
  FProblems->GameStarted();
  FFleet->Init(World());
  ShowFleet();
}

void TfrDesignTab::Refresh() {
  // A hidden tab is redrawn when it opens.
  if (isVisible()) Redraw();
}

void TfrDesignTab::Redraw() {
  if (!Main().Running()) return;
  if (FInFleet) {
    FFleet->Update(World());
    return;
  }
  // The order matters: the payload designer's SavedDesign returns a field that ShowProject
  // refills, so asking earlier would give the panel the previous design.
  FDesigner->ShowProject();
  // The panel follows the design open in the designer.
  FProblems->ShowData(FDesigner->SavedDesign());
}

void TfrDesignTab::ShowFleet() {
  // Set before the panel is hidden, so that a close reported from here on returns at once in
  // ProblemsClosed instead of bringing the designer back.
  FInFleet = true;
  FDesigner->ClosePopup();
  FProblems->HideFull();
  FDesigner->hide();
  FFleet->show();
  FFleet->raise();
  if (Main().Running()) FFleet->Update(World());
  UpdateActionBindings(*this);
}

void TfrDesignTab::ShowEditor() {
  if (!Main().Running()) return;
  // If a new design is refused, the return comes before FInFleet or a page has changed.
  if (FSide.WorkingCopy(World()).IsNull() &&
      !RunAction(Main(), *this, [this] { return FSide.NewDesign(World()); }))
    return;
  FInFleet = false;
  FFleet->hide();
  FProblems->HideFull();
  FDesigner->show();
  Redraw();
  UpdateActionBindings(*this);
}

void TfrDesignTab::ShowProblems(TECSEntity design) {
  FDesigner->ClosePopup();
  FProblems->ShowData(design);
  FProblems->ShowFull();
  // The designer gives way only once the panel is really visible; otherwise the area would be left
  // empty.
  if (FProblems->isVisible()) FDesigner->hide();
  UpdateActionBindings(*this);
}

void TfrDesignTab::ProblemsClosed() {
  if (FInFleet) return;
  FDesigner->show();
  Redraw();
  UpdateActionBindings(*this);
}

TfrRocketTab::TfrRocketTab(TfmMain& main) : TfrDesignTab(main, RocketSide) {}
// The cast holds because RocketSide's factory makes a TfrRocketFleet; the side and the casts must
// change together.
TfrRocketFleet* TfrRocketTab::Fleet() const { return static_cast<TfrRocketFleet*>(FleetPiece()); }
TfrRocketDesigner* TfrRocketTab::Designer() const {
  return static_cast<TfrRocketDesigner*>(DesignerPiece());
}

TfrPayloadTab::TfrPayloadTab(TfmMain& main) : TfrDesignTab(main, PayloadSide) {}
TfrPayloadFleet* TfrPayloadTab::Fleet() const {
  return static_cast<TfrPayloadFleet*>(FleetPiece());
}
TfrPayloadDesigner* TfrPayloadTab::Designer() const {
  return static_cast<TfrPayloadDesigner*>(DesignerPiece());
}
