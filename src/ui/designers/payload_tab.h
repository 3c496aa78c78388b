// TfrPayloadTab: the payload tab — the payload fleet (shown when the tab opens), the payload
// designer and the design's problems, one at a time on the same area.
#pragma once
#include "ecs/ecs.h"
#include "ui/screen/screen.h"

class TfmMain;
class TfrPayloadDesigner;
class TfrPayloadFleet;
class TfrProblemsPanel;

class TfrPayloadTab : public TScreen {
 public:
  explicit TfrPayloadTab(TfmMain& main);

  void GameStarted() override;
  void WorldReleased() override;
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
  TfrProblemsPanel* Problems() const { return FProblems; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Redraw();
  // The problems panel closed: the designer shows itself again.
  void ProblemsClosed();

  TfrPayloadFleet* FFleet;
  TfrPayloadDesigner* FDesigner;
  TfrProblemsPanel* FProblems;
  bool FInFleet = true;
  // A refresh came while the tab was hidden: redraw when it is shown.
  bool FStale = true;
};
