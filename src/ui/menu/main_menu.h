// TfrMainMenu: new game, the six save slots with load and save, the tutorial and exit, and the
// debug group.
#pragma once
#include "ui/screen/screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QListWidget;
class TfmMain;
class TfrSettings;

class TfrMainMenu : public TScreen {
 public:
  explicit TfrMainMenu(TfmMain& main);
  // Refills the slot list from the slots' date files, keeping the selected line.
  void Refresh() override;
  bool NeedsGame() const override { return false; }
  QListWidget* SlotList() const { return FSlots; }
  // "3D": the debug launch from the engine counts in the edit field.
  void DebugButtonClick();
  // "Лог этапов": fills the memo with the yearly log and opens or closes it.
  void StageLogClick();
  QPlainTextEdit* StageLog() const { return FStageLog; }
  // The "Настройки" page over the menu.
  TfrSettings* Settings() const { return FSettings; }
  // The "Отладка" group (open or closed) and the debug launch's engine counts.
  QGroupBox* DebugGroup() const { return FDebug; }
  QLineEdit* DebugEdit() const { return FDebugEdit; }

 private:
  // The slot of the selected line, or empty when none is selected.
  std::string SelectedSlot() const;
  // The "Отладка" group: the developer buttons, the 3D launch field and the two settings.
  QGroupBox* BuildDebugGroup(TfmMain& main);

  QListWidget* FSlots = nullptr;
  QPushButton* FSave = nullptr;       // off while no game runs
  QPushButton* FProgramme = nullptr;  // the programme screen, with what waits counted
  QGroupBox* FDebug = nullptr;
  QLineEdit* FDebugEdit = nullptr;
  QSpinBox* FContractFrequency = nullptr;
  QLabel* FContractChance = nullptr;
  QSpinBox* FRocketCost = nullptr;
  QPlainTextEdit* FStageLog = nullptr;
  TfrSettings* FSettings = nullptr;
};
