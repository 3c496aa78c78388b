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
#include "present/rocket_designer_shown.h"
#include "ui/designers/design_tab.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TElidedLabel;
class TfmMain;
class TfrListPopup;
class TReliabilityBar;
class TRocketPreview;

class TfrRocketDesigner : public TDesignEditor {
 public:
  TfrRocketDesigner(TfmMain& main, QWidget* parent);

  // Redraws the editor from the working design.
  void ShowProject() override;
  void ClosePopup() override;
  // The target mission belongs to the world that goes.
  void WorldReleased() override;
  TECSEntity SelectedDesign() const;
  TECSEntity SavedDesign() const override { return FView.saved; }
  TfrListPopup* EnginePicker() const { return FPicker; }
  TRocketPreview* Preview() const { return FPreview; }

  // Handlers (public for the tests, which also click through the widgets).
  void cbStagesChange();
  void cbPayloadChange();
  void cbTotalMassChange();
  // The mission the design is aimed at (view state: the memo compares the design with it).
  void cbTargetChange();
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

  TfmMain& FMain;
  bool FUpdating = false;
  TRocketDesignerShown FView;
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
  QComboBox* FTarget;
  TECSEntity FTargetMission;
  std::array<TStageRow, 4> FRows{};  // stage 1 first
  TRocketPreview* FPreview;
  QPlainTextEdit* FMemo;
  QLabel* FReliability;
  TReliabilityBar* FBar;
  QPushButton* FSave;
  QPushButton* FBlockTest;
  TfrListPopup* FPicker;
};
