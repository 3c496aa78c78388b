// The rocket tab: the rocket fleet (shown first), the rocket designer that edits one working
// design, and the problems panel of a saved design, on the same area.
//
// TfrRocketDesigner edits the working design through the rocket designer's actions: the type
// and the two mass lists, the four stage rows (the fourth on top) with their engine picker and
// "+"/"-" buttons, the start of development, the archive and the ground test. A design opened
// from the fleet is a read-only copy of the saved one.
#pragma once
#include <QWidget>
#include <array>
#include <functional>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"
#include "mechanics/design/rocket_designer_view.h"
#include "ui/screen/screen.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TElidedLabel;
class TfmMain;
class TfrListPopup;
class TfrProblemsPanel;
class TfrRocketFleet;
class TReliabilityBar;
class TRocketPreview;

class TfrRocketDesigner : public QWidget {
 public:
  TfrRocketDesigner(TfmMain& main, QWidget* parent);

  // Redraws the editor from the working design.
  void ShowProject();
  TECSEntity SelectedDesign() const;
  // The saved design the working one was opened from (null for a new design).
  TECSEntity SavedDesign() const { return FView.saved; }
  TfrListPopup* EnginePicker() const { return FPicker; }
  TRocketPreview* Preview() const { return FPreview; }

  std::function<void()> OnBack;
  std::function<void(TECSEntity)> OnProblems;

  // Handlers (public for the tests, which also click through the widgets).
  void cbStagesChange();
  void cbPayloadChange();
  void cbTotalMassChange();
  void OpenEnginePicker(int32_t stage);

 private:
  struct TStageRow {
    QWidget* Row;
    QPushButton* Dec;
    QPushButton* Stage;
    QPushButton* Inc;
    TElidedLabel* Engine;
    QLabel* Mass;
    QLabel* DeltaV;
  };
  void BuildStageRow(int32_t stage);
  void FillMassList(QComboBox& combo, const std::vector<TMassItem>& items, int32_t selected);
  // A mass from the list or typed; invalid input is ignored and the old value shown again.
  void MassChosen(QComboBox& combo, bool kickStageMass);
  // Shows an edit's refusal, then refreshes the window.
  void Applied(const TActionResult& result);

  TfmMain& FMain;
  bool FUpdating = false;
  TRocketDesignerView FView;
  int32_t FPickerStage = 0;
  QPushButton* FBack;
  QPushButton* FSegRocket;
  QPushButton* FProblems;
  TElidedLabel* FName;
  QPushButton* FArchive;
  QComboBox* FStages;
  QComboBox* FPayload;
  QWidget* FTotalMassRow;
  QComboBox* FTotalMass;
  std::array<TStageRow, 4> FRows{};  // stage 1 first
  TRocketPreview* FPreview;
  QPlainTextEdit* FMemo;
  QLabel* FReliability;
  TReliabilityBar* FBar;
  QPushButton* FSave;
  QPushButton* FBlockTest;
  TfrListPopup* FPicker;
};

class TfrRocketTab : public TScreen {
 public:
  explicit TfrRocketTab(TfmMain& main);

  void GameStarted() override;
  void WorldReleased() override;
  void Refresh() override;
  // Opening the tab shows the fleet.
  void Shown() override { ShowFleet(); }

  bool InFleet() const { return FInFleet; }
  void ShowFleet();
  // Shows the working design, making a new one when none is open.
  void ShowEditor();
  void ShowProblems(TECSEntity design);
  void ProblemsClosed();

  TfrRocketFleet* Fleet() const { return FFleet; }
  TfrRocketDesigner* Designer() const { return FDesigner; }

 private:
  bool FInFleet = true;
  TfrRocketFleet* FFleet;
  TfrRocketDesigner* FDesigner;
  TfrProblemsPanel* FProblemsPanel;
};
