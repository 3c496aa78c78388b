// The missions tab: the list, the page row and the cancellation; each page draws itself.
#include "ui/missions/missions_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "mechanics/actions/mission_actions.h"
#include "present/mission_pages_shown.h"
#include "ui/app/main_window.h"
#include "ui/missions/mission_launch.h"
#include "ui/missions/mission_payload.h"
#include "ui/missions/mission_preparation.h"
#include "ui/missions/mission_rocket.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/keyboard_focus.h"
#include "ui/widgets/theme.h"

namespace {
// Lets the player pick an accepted mission, step through its four pages and cancel it. Refresh
// rebuilds the list and ends in cbMissionsChange, which a pick in the list also runs; that takes
// the mission from the list's index and, if there is one, has ShowMission hand it to the pages,
// redraw them and open the page for its status. Page changes go through SetPage, which also
// updates the title and the step buttons. These titles are in page order, so a page's index is
// also its title's.
const char* const PageTitles[] = {"Полезная нагрузка", "Ракета носитель", "Подготовка к запуску",
                                  "Ход миссии"};

QPushButton* NewButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setFont(theme::FontOfSize(13));
  return button;
}

// A null mission reads as SelectingPayload, the value status starts with.
TMissionStatus StatusOf(TECSEntity mission) {
  TMissionStatus status = TMissionStatus::SelectingPayload;
  if (!mission.IsNull()) mission.TryGet(status);
  return status;
}
}  // namespace

TfrMissions::TfrMissions(TfmMain& main) : TScreen(main, "frMissions") {
  FTitle = new QLabel("Выберите миссию:", this);
  FTitle->setObjectName("lbSelectMission");
  FTitle->setFont(theme::FontOfSize(13));
  FTitle->setWordWrap(true);
  FMissions = new QComboBox(this);
  FMissions->setObjectName("cbMissions");
  FMissions->setAccessibleName("Миссия");
  FMissions->setFont(theme::FontOfSize(14));

  FStages = new QWidget(this);
  FStages->setObjectName("layStages");
  FPrev = NewButton("btPrev", "Прошлое", FStages);
  FPrev->setToolTip("Предыдущий этап подготовки");
  FCurStage = new QLabel(FStages);
  FCurStage->setObjectName("lbCurStage");
  FCurStage->setFont(theme::FontOfSize(13, true));
  FCurStage->setAlignment(Qt::AlignCenter);
  FNext = NewButton("btNext", "Далее", FStages);
  FNext->setToolTip("Следующий этап подготовки");
  auto* stages = new QHBoxLayout(FStages);
  stages->setContentsMargins(0, 0, 0, 0);
  // Both buttons keep their room while hidden, so the title stays centred.
  for (QPushButton* button : {FPrev, FNext}) {
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    button->setFont(theme::FontOfSize(12));
    button->setFixedWidth(80);
  }
  stages->addWidget(FPrev);
  stages->addWidget(FCurStage, 1);
  stages->addWidget(FNext);

  FPages = new QStackedWidget(this);
  FPages->setObjectName("tcPages");
  FPayload = new TfrMissionPayload(main, FPages);
  FRocket = new TfrMissionRocket(main, FPages);
  FPreparation = new TfrMissionPreparation(main, FPages);
  FLaunch = new TfrMissionLaunch(main, FPages);
  // The order fixes the page numbers: payload 0, rocket 1, preparation 2, launch 3. PageTitles and
  // the numbers given to SetPage rely on it.
  for (QWidget* page : std::initializer_list<QWidget*>{FPayload, FRocket, FPreparation, FLaunch})
    FPages->addWidget(page);

  FCancel = NewButton("btCancel", "ОТМЕНА", this);
  FCancel->setToolTip("Отменить миссию (потраченные деньги не вернутся)");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(FCancel);

  // The pages take the whole width (their cards are 340 wide); the rest keeps a margin.
  auto* top = new QVBoxLayout;
  top->setContentsMargins(8, 6, 8, 0);
  top->setSpacing(4);
  top->addWidget(FTitle);
  top->addWidget(FMissions);
  top->addWidget(FStages);
  bottom->setContentsMargins(8, 0, 8, 6);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addLayout(top);
  layout->addWidget(FPages, 1);
  // Takes the room of the hidden pages when no mission is listed, so the list stays on top.
  layout->addStretch(0);
  layout->addLayout(bottom);

  connect(FMissions, &QComboBox::currentIndexChanged, this, [this] {
    dialogs::Guarded([this] {
      // Refresh changes the index several times while it refills the list; reacting then would
      // select from a half-built list.
      if (FFilling) return;
      cbMissionsChange();
      UpdateActionBindings(*this);  // the controls now act on the mission chosen
    });
  });
  connect(FPrev, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { btPrevClick(); }); });
  connect(FNext, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { btNextClick(); }); });
  // Asked first; on Yes the mission is cancelled (No, the default, changes nothing).
  BindAction(main, FCancel,
             {[this] { return CanCancelMission(SelectedMission); },
              [this] {
                // Declining returns Done rather than a refusal, so no refusal message follows the
                // player's own No.
                if (!dialogs::Confirm(this, "Подтвердите отмену миссии"))
                  return TActionResult::Done();
                return CancelMission(SelectedMission);
              },
              nullptr, TRefusalShown::Message});
}

// The launch page is told first because it has a running timer and its own handles into the world;
// the screen's handles are dropped after it.
void TfrMissions::WorldReleased() {
  FLaunch->WorldReleased();
  GameStarted();
}

// Only the handles are dropped. The list box keeps its old items until the next Refresh, and with
// FListed empty an index into it yields no mission.
void TfrMissions::GameStarted() {
  SelectedMission = TECSEntity::Null();
  FListed.clear();
}

// Rebuilds the list from the world while trying to keep the selection: KeptMission gets the new
// list and the old choice, and its answer is what the list box is set to.
void TfrMissions::Refresh() {
  FListed = AcceptedMissions(World());
  SelectedMission = KeptMission(FListed, SelectedMission);
  FFilling = true;
  FMissions->clear();
  for (TECSEntity mission : FListed) {
    TMission data;
    mission.TryGet(data);
    FMissions->addItem(QString::fromStdString(data.name), mission.Pack());
  }
  // The item's index is the mission's position in FListed, so the third mission gives 2; no
  // selection gives -1.
  FMissions->setCurrentIndex(SelectedMission.IsNull()
                                 ? -1
                                 : int(std::find(FListed.begin(), FListed.end(), SelectedMission) -
                                       FListed.begin()));
  FFilling = false;
  FTitle->setText(FListed.empty() ? "Планируйте миссии во вкладке \"Космос\""
                                  : "Выберите миссию");
  // The signal was muted by FFilling, so the change is handled here once, with the list and the
  // index both final.
  cbMissionsChange();
}

// The handle is stored before Refresh, which starts from it when it settles the selection. While
// no game is running it is only stored.
void TfrMissions::SelectMission(TECSEntity mission) {
  SelectedMission = mission;
  if (Main().Running()) Refresh();
  UpdateActionBindings(*this);
}

// Takes the selection from the list box, so FListed and the items must be in the same order. An
// index outside FListed, including -1 for an empty list, becomes the null mission.
void TfrMissions::cbMissionsChange() {
  const int index = FMissions->currentIndex();
  SelectedMission = index >= 0 && index < int(FListed.size()) ? FListed[size_t(index)]
                                                              : TECSEntity::Null();
  FStages->setVisible(!SelectedMission.IsNull());
  FPages->setVisible(!SelectedMission.IsNull());
  FCancel->setVisible(!SelectedMission.IsNull());
  if (SelectedMission.IsNull()) {
    // The hidden pages are given the null handle as well, so that their buttons and later redraws
    // do not go on using the previous mission.
    FPayload->SetMission(SelectedMission);
    FRocket->SetMission(SelectedMission);
    FPreparation->SetMission(SelectedMission);
    FLaunch->SetMission(SelectedMission);
    return;
  }
  ShowMission();
}

// Every page gets the mission and is redrawn, not just the one on top, since SetPage only switches
// pages and does not draw them.
void TfrMissions::ShowMission() {
  const TMissionStatus status = StatusOf(SelectedMission);
  // Overrides the plain setVisible(true) made in cbMissionsChange: a failed or complete mission
  // has no cancel button.
  FCancel->setVisible(status != TMissionStatus::Failed && status != TMissionStatus::Complete);
  FPayload->SetMission(SelectedMission);
  FRocket->SetMission(SelectedMission);
  FPreparation->SetMission(SelectedMission);
  FLaunch->SetMission(SelectedMission);
  FPayload->UpdateView();
  FRocket->UpdateView();
  FPreparation->UpdateView();
  FLaunch->UpdateView();
  SetPage(MissionStatusPage(status));
}

int TfrMissions::Page() const { return FPages->currentIndex(); }

// With no mission the answer is -1, so ShowPage turns down every page number.
int TfrMissions::FurthestPage() const {
  return SelectedMission.IsNull() ? -1 : MissionFurthestPage(StatusOf(SelectedMission));
}

// Does not check the range itself; ShowPage and the two step buttons do so first. The title and
// buttons are updated by a direct call, as the stack's own change signal is not connected.
void TfrMissions::SetPage(int page) {
  FPages->setCurrentIndex(page);
  TabControl1Change();
}

// Opens a page on request within what the mission has reached: if the furthest page is 2, a
// request for 3 changes nothing.
void TfrMissions::ShowPage(int page) {
  if (page < 0 || page > FurthestPage()) return;
  SetPage(page);
  UpdateActionBindings(*this);
}

void TfrMissions::TabControl1Change() {
  const int page = Page();
  FPrev->setVisible(page > 0);
  // On page 1 of a mission that has reached page 2 both buttons show; on page 2 only the one
  // leading back does.
  FNext->setVisible(!SelectedMission.IsNull() && page < FurthestPage());
  FCurStage->setText(PageTitles[std::clamp(page, 0, 3)]);
}

void TfrMissions::btPrevClick() {
  if (Page() > 0) SetPage(Page() - 1);
  UpdateActionBindings(*this);
}

// Goes back one step and returns whether it did anything. It first tries the previous-page button;
// when that is not available the focus moves to the mission list. It returns false if the list
// already has the focus or cannot take it, so the caller can treat the key in another way.
bool TfrMissions::GoBack() {
  if (ClickForKey(FPrev)) {
    // By now the click has changed the page, so currentWidget() is the page gone back to; one with
    // nothing to focus passes the focus to the list.
    if (!FocusFirstTabStop(*FPages->currentWidget())) FMissions->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (!TakesTab(*FMissions) || FMissions->hasFocus()) return false;
  FMissions->setFocus(Qt::OtherFocusReason);
  return true;
}

void TfrMissions::btNextClick() {
  // The limit is tested again here rather than left to the button's visibility, since SetPage
  // takes any number.
  if (!SelectedMission.IsNull() && Page() < FurthestPage()) SetPage(Page() + 1);
  UpdateActionBindings(*this);
}

