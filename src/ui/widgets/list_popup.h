// TfrListPopup: a pop-up list over the window, a list of names on the left, the details of the
// one chosen on the right and "Выбрать" below. Choosing is immediate: a click on a name reports
// it at once, and "Выбрать" only closes the pop-up. The designers fill it (engines, devices);
// a list without details (the payload's devices) has a title with a close button instead, and
// a click on a name closes it.
// It has the keyboard while open: the focus goes into it (opening it chooses nothing), Tab stays
// inside, Escape closes it and the focus goes back to the control it was opened from. The arrows
// move through the names: with details each name they reach is chosen, as a click would choose
// it, and Enter closes the pop-up as "Выбрать" does; without details they only move the mark
// and Enter chooses the marked name.
#pragma once
#include <QFrame>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui/widgets/keyboard_focus.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TPopupList;

struct TListPopupItem {
  QString Text;     // one line, or two with "\n"
  uint32_t Id = 0;  // what the owner keeps for the item (an entity id)
};

// What a pop-up looks like: its names (those the game's design gives it), its size and parts.
struct TListPopupForm {
  QString Name = "frListPopup";
  QString ListName = "lbList";
  QSize Size{292, 445};
  // The title over the list, with "✕" (btClosePopup) beside it; none when empty.
  QString Title;
  // The details beside the list and "Выбрать" below; without them a pick closes the pop-up.
  bool Details = true;
};

class TfrListPopup : public QFrame {
 public:
  // `window` is the widget the pop-up lies over (the main window).
  explicit TfrListPopup(QWidget* window, const TListPopupForm& form = {});

  // Fills the list; the item with `selected` (when given and present) is selected without
  // reporting it.
  void ShowItems(const std::vector<TListPopupItem>& items,
                 std::optional<uint32_t> selected = std::nullopt);
  void SetDetails(const QString& text);
  // Lays the pop-up over its window, centred, and shows it; `Close` hides it.
  void Open();
  void Close();
  bool IsOpen() const;

  // A name was chosen (its item's id); the owner applies it and may call SetDetails.
  std::function<void(uint32_t id)> OnPick;
  // The pop-up was closed.
  std::function<void()> OnClose;

  QListWidget* List() const;

 protected:
  // Escape closes; Enter closes ("Выбрать") or, without details, chooses the marked name.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void lbListChange();
  // Reports the name on `row` (a list without details closes first).
  void Pick(int row);

  QSize FSize;
  QWidget* FShade;
  TPopupList* FList;
  QPlainTextEdit* FDetails = nullptr;
  std::vector<uint32_t> FIds;
  bool FFilling = false;
  TFocusReturn FFocus;
};
