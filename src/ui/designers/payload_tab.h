// TfrPayloadTab: the payload tab — the payload fleet (shown when the tab opens), the payload
// designer and the design's problems, one at a time on the same area.
#pragma once
#include "ecs/ecs.h"
#include "ui/screen/screen.h"

class QStackedLayout;
class QWidget;
class TfmMain;
class TfrPayloadDesigner;
class TfrPayloadFleet;

class TfrPayloadTab : public TScreen {
 public:
  explicit TfrPayloadTab(TfmMain& main);

  void GameStarted() override;
  void Refresh() override;
  void Shown() override;

  // The fleet in front: the designer and the problems are hidden.
  void ShowFleet();
  // The designer in front, on the working copy (a new project when there is none).
  void ShowEditor();
  // The problems of a saved design in front.
  void ShowProblems(TECSEntity design);
  bool InFleet() const { return FInFleet; }

  TfrPayloadFleet* Fleet() const { return FFleet; }
  TfrPayloadDesigner* Designer() const { return FDesigner; }

 private:
  void Redraw();

  QStackedLayout* FStack;
  TfrPayloadFleet* FFleet;
  TfrPayloadDesigner* FDesigner;
  // Hook: the payload problems panel (TfrProblemsPanel) takes this place once it is built.
  QWidget* FProblemsPanel;
  bool FInFleet = true;
  // A refresh came while the tab was hidden: redraw when it is shown.
  bool FStale = true;
};
