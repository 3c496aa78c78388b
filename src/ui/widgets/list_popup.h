// TfrListPopup: a pop-up list over the window, a list of names on the left, the details of the
// one chosen on the right and "Выбрать" below. Choosing is immediate: a click on a name reports
// it at once, and "Выбрать" only closes the pop-up. The designers fill it (engines, devices).
#pragma once
#include <QFrame>
#include <cstdint>
#include <functional>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

struct TListPopupItem {
  QString Text;
  uint32_t Id = 0;  // what the owner keeps for the item (an entity id)
};

class TfrListPopup : public QFrame {
 public:
  // `window` is the widget the pop-up lies over (the main window).
  explicit TfrListPopup(QWidget* window);

  // Fills the list; the item with `selected` (when present) is selected without reporting it.
  void ShowItems(const std::vector<TListPopupItem>& items, uint32_t selected);
  void SetDetails(const QString& text);
  // Lays the pop-up over its window, centred, and shows it; `Close` hides it.
  void Open();
  void Close();

  // A name was chosen (its item's id); the owner applies it and may call SetDetails.
  std::function<void(uint32_t id)> OnPick;
  // The pop-up was closed.
  std::function<void()> OnClose;

  QListWidget* List() const { return FList; }

 private:
  void lbListChange();

  QWidget* FShade;
  QListWidget* FList;
  QPlainTextEdit* FDetails;
  QPushButton* FSelect;
  std::vector<uint32_t> FIds;
  bool FFilling = false;
};
