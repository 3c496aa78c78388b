// TfrMainMenu: new game, the six save slots with load and save, the tutorial and exit, and the
// debug group.
#pragma once
#include "ui/screen/screen.h"

class QLineEdit;
class QListWidget;
class TfmMain;

class TfrMainMenu : public TScreen {
 public:
  explicit TfrMainMenu(TfmMain& main);
  // Refills the slot list from the slots' date files, keeping the selected line.
  void Refresh() override;
  bool NeedsGame() const override { return false; }
  QListWidget* SlotList() const { return FSlots; }
  // "3D": the debug launch from the engine counts in the edit field.
  void DebugButtonClick();

 private:
  // The slot of the selected line, or empty when none is selected.
  std::string SelectedSlot() const;

  QListWidget* FSlots;
  QLineEdit* FDebugEdit;
};
