// TfrMainMenu: new game, the six save slots with load and save, the tutorial and exit.
#pragma once
#include <QWidget>

class QListWidget;
class TfmMain;

class TfrMainMenu : public QWidget {
 public:
  explicit TfrMainMenu(TfmMain& main);
  // Refills the slot list from the slots' date files, keeping the selected line.
  void UpdateView();
  QListWidget* SlotList() const { return FSlots; }

 private:
  // The slot of the selected line, or empty when none is selected.
  std::string SelectedSlot() const;

  TfmMain& FMain;
  QListWidget* FSlots;
};
