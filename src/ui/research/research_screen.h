// TfrResearch: the research tree on two pages ("Миссии", "Двигатели") of node cards, bonus marks
// and lines; a click shows a node's information in a pop-up and picks an available node as the
// current research.
#pragma once
#include <QPoint>
#include <array>
#include <optional>
#include <vector>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"
#include "ui/research/tree_keys.h"
#include "ui/screen/screen.h"
#include "ui/widgets/keyboard_focus.h"

class QFrame;
class QScrollArea;
class QTabWidget;
class TfrOneResearch;
class TfrResearchInfo;
class TfrResearchPlus;
class TResearchLineShape;
class TDragPan;
class TFillShape;

class TfrResearch : public TScreen {
 public:
  explicit TfrResearch(TfmMain& main);

  // Builds every card, mark and line of the game's tree.
  void GameStarted() override { FillResearch(); }
  void WorldReleased() override;
  void Refresh() override { UpdateResearch(); }
  // Opens the page of the current research where it lies, once per research picked elsewhere.
  void Shown() override;

  void FillResearch();
  // The keyboard's Tab order over the cards and marks, in reading order on each page.
  void OrderForKeyboard();
  void UpdateResearch();
  void Rectangle1Click(TfrOneResearch& card);
  void Circle1Click(TfrResearchPlus& mark);
  void ClosePopup();
  bool PopupOpen() const;
  // Escape: closes the pop-up, the focus back on the card or mark it was opened from.
  bool GoBack() override;
  // Opens the page the node lies on and scrolls it to the middle of the view.
  void CentreOn(TECSEntity node);

  const std::vector<TfrOneResearch*>& Frames() const { return frames; }
  const std::vector<TfrResearchPlus*>& Pluses() const { return pluses; }
  const std::vector<TResearchLineShape*>& Lines() const { return lines; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Leaving the tab is a click beside the pop-up too.
  void hideEvent(QHideEvent* event) override;

 private:
  enum TPageIndex { pgMissions, pgEngines };
  QWidget* PageContent(TECSEntity e, TPageIndex* page) const;
  void OpenPopup();
  void ShowInfo();
  void PlacePopup();
  // An arrow on a card or mark: the focus to its neighbour that way on its page, scrolled into
  // view.
  void StepFrom(TFillShape& shape, TTreeStep step);
  TActionResult CanQueueShown() const;
  TActionResult QueueShown();
  // Scrolls a page to a viewport position now, or when the page is first shown.
  void ScrollPage(TPageIndex page, QPoint to);

  QTabWidget* TabControl3;
  std::array<QScrollArea*, 2> FAreas{};
  std::array<QWidget*, 2> FContents{};
  std::array<TDragPan*, 2> FPans{};
  std::array<std::optional<QPoint>, 2> FPendingScroll;
  QWidget* FShade;
  QFrame* Popup1;
  TFocusReturn FPopupFocus;
  TfrResearchInfo* frResearchInfo1;
  std::vector<TfrOneResearch*> frames;
  std::vector<TResearchLineShape*> lines;
  std::vector<TfrResearchPlus*> pluses;
  // What the pop-up shows: an ordinary node or a bonus node.
  TECSEntity FInfo;
  bool FInfoIsBonus = false;
  // The current research the pages last opened on (or the player picked here).
  TECSEntity FSeenCurrent;
  // The node the last tap made current and the research it displaced: the pop-up's btnQueue
  // puts the node into the queue behind the displaced one, which becomes current again.
  TECSEntity FPicked;
  TECSEntity FDisplaced;
};
