// The rocket and payload tabs, one part with the side as its parameter: the fleet of saved
// designs (shown whenever the tab opens), the designer of the one working design and the
// problems of a saved design, one at a time on the same area. A refresh while the tab is hidden
// is skipped: opening the tab redraws the fleet.
#pragma once
#include <QWidget>
#include <functional>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"
#include "ui/designers/problems_panel.h"
#include "ui/screen/screen.h"

class TfmMain;
class TfrPayloadDesigner;
class TfrPayloadFleet;
class TfrRocketDesigner;
class TfrRocketFleet;

// What the tab asks of its fleet: the list of saved designs with "new" and each card's "open".
class TDesignFleet : public QWidget {
 public:
  using QWidget::QWidget;
  // A new game: the list shows the designs in use.
  virtual void Init(TECSWorld& world) = 0;
  // Refills the list from the world.
  virtual void Update(TECSWorld& world) = 0;

  std::function<void()> OnNew;
  std::function<void(TECSEntity)> OnCardAction;
};

// What the tab asks of its designer: the editor of the working design.
class TDesignEditor : public QWidget {
 public:
  using QWidget::QWidget;
  // Redraws the editor from the working design.
  virtual void ShowProject() = 0;
  // Closes the designer's pop-up list.
  virtual void ClosePopup() = 0;
  // The running world is about to go: drop every handle into it.
  virtual void WorldReleased() { ClosePopup(); }
  // The saved design the working one was opened from (null for a new design).
  virtual TECSEntity SavedDesign() const = 0;

  // "←" and "Проблемы".
  std::function<void()> OnBack;
  std::function<void(TECSEntity)> OnProblems;
};

struct TDesignTabSide {
  const char* Name;  // the tab's object name
  TProblemsSide Problems;
  TDesignFleet* (*MakeFleet)(TfmMain& main, QWidget* parent);
  TDesignEditor* (*MakeDesigner)(TfmMain& main, QWidget* parent);
  TECSEntity (*WorkingCopy)(TECSWorld& world);  // null when none is open
  TActionResult (*NewDesign)(TECSWorld& world);
  TActionResult (*OpenDesign)(TECSEntity design);
};

class TfrDesignTab : public TScreen {
 public:
  TfrDesignTab(TfmMain& main, const TDesignTabSide& side);

  void GameStarted() override;
  void WorldReleased() override { FDesigner->WorldReleased(); }
  void Refresh() override;
  // Opening the tab shows the fleet.
  void Shown() override { ShowFleet(); }
  // Escape: from the problems to the designer, from the designer to the fleet, by their own back
  // controls; the keyboard's focus then goes to the first control of what is shown.
  bool GoBack() override;

  bool InFleet() const { return FInFleet; }
  // The fleet in front: the designer and the problems are hidden.
  void ShowFleet();
  // The designer in front, on the working design (a new one when none is open).
  void ShowEditor();
  // The problems of a saved design in front.
  void ShowProblems(TECSEntity design);
  TfrProblemsPanel* Problems() const { return FProblems; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  TDesignFleet* FleetPiece() const { return FFleet; }
  TDesignEditor* DesignerPiece() const { return FDesigner; }

 private:
  void Redraw();
  // The problems panel closed: the designer shows itself again.
  void ProblemsClosed();
  // The fleet's "new" and a card's "open": the editor is in front before the window redraws.
  void OpenInEditor(const std::function<TActionResult()>& action);

  const TDesignTabSide& FSide;
  bool FInFleet = true;
  TDesignFleet* FFleet;
  TDesignEditor* FDesigner;
  TfrProblemsPanel* FProblems;
};

class TfrRocketTab : public TfrDesignTab {
 public:
  explicit TfrRocketTab(TfmMain& main);
  TfrRocketFleet* Fleet() const;
  TfrRocketDesigner* Designer() const;
};

class TfrPayloadTab : public TfrDesignTab {
 public:
  explicit TfrPayloadTab(TfmMain& main);
  TfrPayloadFleet* Fleet() const;
  TfrPayloadDesigner* Designer() const;
};
