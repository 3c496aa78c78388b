// The payload fleet: cards of the saved designs, read from the world on every refresh.
#include "ui/designers/payload_fleet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "present/fleet_list_shown.h"
#include "ui/app/main_window.h"
#include "ui/cards/payload_card.h"
#include "ui/designers/fleet_cards.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/theme.h"

namespace {
constexpr int TopBarHeight = 48;
}  // namespace

// The widgets are built once and empty; Update fills them. OnNew and OnCardAction are set by the
// owner after construction, so the click handler tests OnNew when the click comes, not here.
TfrPayloadFleet::TfrPayloadFleet(TfmMain& main, QWidget* parent) : TDesignFleet(parent), FMain(main) {
  setObjectName("frPayloadFleet");
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* top = new QWidget;
  top->setObjectName("FleetTopBar");
  top->setFixedHeight(TopBarHeight);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(10, 6, 10, 6);
  FNew = new QPushButton("Создать ПН");
  FNew->setObjectName("btNewPayload");
  FNew->setFont(theme::FontOfSize(13, true));
  FNew->setToolTip("Новый проект полезной нагрузки");
  FArchive = new QPushButton("Архив");
  FArchive->setObjectName("btFleetArchive");
  FArchive->setCheckable(true);
  FArchive->setFont(theme::FontOfSize(13));
  FArchive->setToolTip("Показать проекты в архиве");
  topLayout->addWidget(FNew);
  topLayout->addStretch(1);
  topLayout->addWidget(FArchive);
  root->addWidget(top);

  FEmpty = new QLabel;
  FEmpty->setObjectName("lbEmptyFleet");
  FEmpty->setAlignment(Qt::AlignCenter);
  FEmpty->setWordWrap(true);
  FEmpty->setFont(theme::FontOfSize(14));
  theme::SetTextColour(*FEmpty, theme::Grey);
  FEmpty->hide();
  // An empty list gives its place to the text, in the middle of the page.
  root->addWidget(FEmpty, 1);

  // The empty text and the scroll area both have stretch 1. Update shows exactly one of them, so
  // the visible one gets the whole height under the top bar.
  auto* scroll = FScroll = new QScrollArea;
  scroll->setObjectName("VertScrollBoxFleet");
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName("FleetCardList");
  FList = new QVBoxLayout(content);
  FList->setContentsMargins(10, 6, 10, 6);
  FList->setSpacing(6);
  FList->addStretch(1);
  scroll->setWidget(content);
  root->addWidget(scroll, 1);

  connect(FNew, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      if (OnNew) OnNew();
    });
  });
  connect(FArchive, &QPushButton::clicked, this,
          [this] { dialogs::Guarded([this] { btFleetArchiveClick(); }); });
}

// The flag and the button are reset before Update, which reads the flag to choose the list.
// setChecked does not emit clicked, so btFleetArchiveClick is not run by this reset.
void TfrPayloadFleet::Init(TECSWorld& world) {
  FShowArchived = false;
  FArchive->setChecked(false);
  Update(world);
}

// Qt has already flipped the checkable button when this runs. The flag is flipped on its own and
// written back to the button, so the two agree even when the method is called directly. With no
// game running only the flag changes, and the next Update uses it.
void TfrPayloadFleet::btFleetArchiveClick() {
  FShowArchived = !FShowArchived;
  FArchive->setChecked(FShowArchived);
  if (FMain.Running()) Update(FMain.World());
}

void TfrPayloadFleet::Update(TECSWorld& world) {
  const TFleetListShown list = PayloadFleetListShown(world, FShowArchived);
  // OnCardAction is handed over on each refresh, so the owner must set it before the first Update.
  ShowFleetCards(FMain, FCards, *FList, "PayloadFleetCard_", list.Designs, OnCardAction);
  FEmpty->setVisible(list.Designs.empty());
  FScroll->setVisible(!list.Designs.empty());
  FEmpty->setText(QString::fromStdString(list.EmptyText));
}
