// TfrPayloadDesigner: the editor of one payload design, the working copy — its spacecraft type
// and energy source, a device in each slot (chosen from the shared pop-up list), the summary, the
// reliability, the start of its development, and for a saved design, opened read-only, the
// archive, the ground test and its problems. The design's model is drawn beside its slots.
#pragma once
#include <QWidget>
#include <functional>
#include <vector>

#include "ecs/ecs.h"
#include "ui/designers/design_tab.h"
#include "launch3d/payload_preview.h"
#include "mechanics/actions/action_result.h"
#include "present/payload_designer_shown.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TElidedButton;
class TElidedLabel;
class TReliabilityBar;
class TScenePicture;
class TfrListPopup;
class TfmMain;

class TfrPayloadDesigner : public TDesignEditor {
 public:
  TfrPayloadDesigner(TfmMain& main, QWidget* parent);

  // Redraws the editor from the working copy.
  void ShowProject() override;
  // Opens the device list for slot `slot` (from 1).
  void SlotClick(int slot);
  // The device list's choice (an entity id; the null id empties the slot).
  void DevicePicked(uint32_t id);
  void ClosePopup() override;
  TECSEntity SavedDesign() const override { return FView.Saved; }
  bool PopupOpen() const;

  const TPayloadDesignerShown& View() const { return FView; }
  int SlotButtonCount() const { return int(FSlots.size()); }
  TScenePicture* Picture() const { return FPicture; }
  TPayloadPreview& Preview() { return FPreview; }
  // How often the design's picture was built anew.
  int PreviewBuilds() const { return FPreviewBuilds; }

 private:
  void FillCombos();
  void RebuildSlots();
  void UpdatePreview();
  void cbSCTypeChange();
  void cbEnergyChange();

  TfmMain& FMain;
  TPayloadDesignerShown FView;
  bool FUpdating = false;
  int FSelectingSlot = 0;
  std::vector<uint32_t> FHullIds, FEnergyIds;

  QPushButton* FBack;
  QPushButton* FSegPayload;
  QPushButton* FProblems;
  QPushButton* FSave;
  TElidedLabel* FName;
  QPushButton* FArchive;
  QComboBox* FHull;
  QComboBox* FEnergy;
  QScrollArea* FSlotArea;
  QVBoxLayout* FSlotLayout;
  std::vector<TElidedButton*> FSlots;
  TScenePicture* FPicture;
  TPayloadPreview FPreview;
  int FPreviewBuilds = 0;
  QPlainTextEdit* FMemo;
  QLabel* FReliability;
  TReliabilityBar* FBar;
  QPushButton* FTest;
  TfrListPopup* FPopup;
};
