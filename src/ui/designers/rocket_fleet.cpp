// The rocket fleet: what it lists and the text of an empty list are the engine's answers.
#include "ui/designers/rocket_fleet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "present/fleet_list_shown.h"
#include "ui/app/main_window.h"
#include "ui/cards/rocket_cards.h"
#include "ui/designers/fleet_cards.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/theme.h"

// Builds the fleet page once, and Update refills it from a world. FShowArchived decides which
// designs are listed: a click on the archive button flips it, Init clears it for a new game, and
// Update reads it. The cards and the empty-list label share one layout inside the scroll area,
// while creating or opening a design is handed to the OnNew and OnCardAction callbacks.
TfrRocketFleet::TfrRocketFleet(TfmMain& main, QWidget* parent) : TDesignFleet(parent), FMain(main) {
  setObjectName("frRocketFleet");
  FNew = new QPushButton("Создать ракету", this);
  FNew->setObjectName("btNewRocket");
  FArchive = new QPushButton("Архив", this);
  FArchive->setObjectName("btFleetArchive");
  FArchive->setCheckable(true);
  FArchive->setToolTip("Показать проекты в архиве");
  auto* bar = new QHBoxLayout;
  bar->addWidget(FNew, 1);
  bar->addWidget(FArchive);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("sbRocketFleet");
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  FCardLayout = new QVBoxLayout(content);
  FCardLayout->setContentsMargins(0, 0, 0, 0);
  FCardLayout->setSpacing(6);
  FEmpty = new QLabel(content);
  FEmpty->setObjectName("lbEmptyFleet");
  FEmpty->setAlignment(Qt::AlignCenter);
  FEmpty->setWordWrap(true);
  FEmpty->setMinimumHeight(80);
  FCardLayout->addWidget(FEmpty);
  FCardLayout->addStretch(1);
  scroll->setWidget(content);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->addLayout(bar);
  layout->addWidget(scroll, 1);

  QObject::connect(FNew, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      // OnNew is looked up at click time, so it may be set after construction; while it is empty
      // the click does nothing.
      if (OnNew) OnNew();
    });
  });
  QObject::connect(FArchive, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      FShowArchived = !FShowArchived;
      // Without a running game there is no world to list, but the flag still flips, in step with
      // the button's own checked state.
      if (FMain.Running()) Update(FMain.World());
    });
  });
}

void TfrRocketFleet::Init(TECSWorld& world) {
  FShowArchived = false;
  Update(world);
}

void TfrRocketFleet::Update(TECSWorld& world) {
  // setChecked does not emit clicked, so setting the button from the flag cannot start the toggle
  // handler again.
  FArchive->setChecked(FShowArchived);
  const TFleetListShown list = RocketFleetListShown(world, FShowArchived);
  ShowFleetCards(FMain, FCards, *FCardLayout, "RocketFleetCard_", list.Designs, OnCardAction);
  FEmpty->setVisible(!list.EmptyText.empty());
  FEmpty->setText(QString::fromStdString(list.EmptyText));
}
