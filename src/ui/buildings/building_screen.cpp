// The buildings screen: cards made on first need and reused; the upgrade button is bound to the
// upgrade action, so it is enabled exactly when the upgrade can start and says why not.
#include "ui/buildings/building_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "mechanics/actions/building_actions.h"
#include "model/components.h"
#include "present/building_card_shown.h"
#include "ui/app/main_window.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/theme.h"

namespace {
// Puts a support header over a scrolling column of cards, one for each entity that
// Each<TBuildingDef> yields. UpdateView walks those entities, pairs the n-th with the n-th card
// and hands it over through ShowData. A card keeps just the entity, and its upgrade check and
// action read it when they are called, so one binding made in the constructor serves whatever
// building the card shows later. ShowData therefore has to store the entity before it updates the
// binding.
constexpr int HeaderHeight = 40;
constexpr int CardHeight = 100;

TElidedLabel* NewLabel(const char* name, int fontSize, bool wrap, QWidget* parent) {
  auto* label = new TElidedLabel(parent, wrap);
  label->setObjectName(name);
  label->setFont(theme::FontOfSize(fontSize));
  return label;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// The index is the card's place in the list and only names the object: "BuildingCard_0" is the
// first card, whichever building it shows.
TfrBuildingCard::TfrBuildingCard(TfmMain& main, int index, QWidget* parent) : QFrame(parent) {
  setObjectName(QString("BuildingCard_%1").arg(index));
  setFixedHeight(CardHeight);
  theme::SetPanelLook(*this, "panelstyle");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 5, 8, 5);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(1);
  lbName = NewLabel("lbName", 13, false, this);
  lbName->setFont(theme::FontOfSize(13, true));
  lbLevel = new QLabel(this);
  lbLevel->setObjectName("lbLevel");
  lbLevel->setFont(theme::FontOfSize(13));
  lbLevel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  theme::SetTextColour(*lbLevel, theme::DarkOrange);
  lbDesc = NewLabel("lbDesc", 10, true, this);
  lbNewDesc = NewLabel("lbNewDesc", 10, true, this);
  theme::SetTextColour(*lbNewDesc, theme::Grey);
  for (TElidedLabel* desc : {lbDesc, lbNewDesc}) {
    desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As high as its wrapped text needs, so the next level's line follows right below.
    desc->setWordWrap(true);
  }
  btUpgrade = new QPushButton(this);
  btUpgrade->setObjectName("btUpgrade");
  btUpgrade->setFont(theme::FontOfSize(12));
  grid->addWidget(lbName, 0, 0);
  grid->addWidget(lbLevel, 0, 1);
  grid->addWidget(lbDesc, 1, 0, 1, 2);
  grid->addWidget(lbNewDesc, 2, 0, 1, 2);
  grid->addWidget(btUpgrade, 4, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  // Row 3 holds no widget and takes the spare height, so the descriptions stay packed at the top
  // and the button in row 4 keeps to the bottom edge, also when the next level's line is hidden.
  grid->setRowStretch(3, 1);
  BindAction(main, btUpgrade,
             {[this] { return CanUpgrade(Entity); }, [this] { return UpgradeBuilding(Entity); },
              nullptr, TRefusalShown::Message});
}

void TfrBuildingCard::ShowData(TECSEntity ent) {
  Entity = ent;
  const TBuildingCardShown view = BuildingCardShown(ent);
  lbName->SetText(Text(view.name));
  lbLevel->setText(Text(view.level));
  lbDesc->SetText(Text(view.desc));
  lbNewDesc->SetText(Text(view.nextDesc));
  // With no next-level text the label is hidden, so its row takes no height.
  lbNewDesc->setVisible(!view.nextDesc.empty());
  btUpgrade->setText(Text(view.button));
  // The binding re-reads the upgrade check after every refresh; a card shown anew reads it now.
  if (TActionBinding* binding = ActionBindingOf(btUpgrade)) binding->Update();
}

TfrBuilding::TfrBuilding(TfmMain& main) : TScreen(main, "frBuilding") {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* top = new QWidget(this);
  top->setFixedHeight(HeaderHeight);
  auto* topLayout = new QHBoxLayout(top);
  lbSupportHeader = new QLabel(top);
  lbSupportHeader->setObjectName("lbSupportHeader");
  lbSupportHeader->setFont(theme::FontOfSize(13, true));
  lbSupportHeader->setAlignment(Qt::AlignCenter);
  topLayout->addWidget(lbSupportHeader);
  layout->addWidget(top);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("VertScrollBox1");
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Made without a parent because setWidget below hands it over to the scroll area, which then
  // owns it.
  auto* content = new QWidget;
  FCardLayout = new QVBoxLayout(content);
  FCardLayout->setContentsMargins(4, 4, 4, 4);
  FCardLayout->setSpacing(4);
  // This stretch stays the last item of the layout and keeps a short list of cards at the top.
  FCardLayout->addStretch(1);
  scroll->setWidget(content);
  layout->addWidget(scroll, 1);
}

void TfrBuilding::UpdateView() {
  TECSWorld& world = World();
  lbSupportHeader->setText(Text(SupportHeaderText(world)));
  size_t count = 0;
  for (auto [building, def] : world.Each<TBuildingDef>()) {
    // count never exceeds the number of cards: either the card is there already or exactly one is
    // added here. With no cards and three buildings it makes cards 0, 1 and 2; a later pass with
    // two buildings makes none.
    if (count == FCards.size()) {
      auto* card = new TfrBuildingCard(Main(), int(FCards.size()), FCardLayout->parentWidget());
      // Inserts before the closing stretch: the first card goes in at 1 - 1 = 0, the second at 2 -
      // 1 = 1, so cards keep the order of FCards.
      FCardLayout->insertWidget(FCardLayout->count() - 1, card);
      FCards.push_back(card);
    }
    FCards[count]->ShowData(building);
    // Needed for a card that an earlier pass hid, and for a new one added to a window already on
    // screen.
    FCards[count]->show();
    ++count;
  }
  // Cards past the last building stay in FCards for reuse. If three were made and two buildings
  // remain, card 2 is hidden here.
  for (size_t i = count; i < FCards.size(); ++i) FCards[i]->hide();
}
