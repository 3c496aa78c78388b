// The main window: layout, starting a game, the refresh after every action, tab highlighting.
#include "ui/main_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "mechanics/buildings/buildings.h"
#include "mechanics/economy/economy.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"
#include "ui/dialogs.h"
#include "ui/game_tabs.h"
#include "ui/launch_viewer.h"
#include "ui/main_menu.h"
#include "ui/space_view.h"
#include "ui/theme.h"

namespace {
// Builds the game window, a resource bar above seven tabs, and runs the game session behind it.
// NewGame and LoadGame put a session in FGame and meet in StartGame, which opens the game tabs.
// UpdateAllViews is the common refresh: it shows the pending notices, runs the update group, then
// redraws the bar, the menu, the space page and the tab marks from the new state. Until a session
// exists only the Saves tab is enabled, and code that reads the world must check FGame first.
constexpr int ClientWidth = 360;
constexpr int ClientHeight = 657;
constexpr int TopBarHeight = 48;

// A screen that has not landed yet: a plain page that says so.
QWidget* NotYetPage(const QString& name, const QString& what) {
  // The page is made without a parent; it gets one when the window's constructor adds it to its
  // tab's layout, and Qt then deletes it with the window.
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  auto* label = new QLabel(what + "\n\nЭтот экран ещё не готов.");
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  theme::SetTextColour(*label, theme::Grey);
  layout->addWidget(label);
  return page;
}

// Page becomes the tab page's object name, Glyph its icon and Tip its tooltip. The tabs have no
// caption, so the tooltip is the only text that names them. Both strings go through fromUtf8
// because they hold non-ASCII characters.
struct TTabInfo {
  const char* Page;
  const char* Glyph;
  const char* Tip;
};
// In tab order (TGameTab).
constexpr TTabInfo TabInfo[] = {
    {"tabSpace", "🪐", "Космос"},         {"tabResearch", "🔬", "Исследования"},
    {"tabBuildings", "🏗", "Здания"},     {"tabRocket", "🚀", "Ракеты"},
    {"tabPayload", "🛰", "Полезная нагрузка"}, {"tabMissions", "🎯", "Миссии"},
    {"tabSaves", "💾", "Меню"},
};
}  // namespace

TfmMain::TfmMain(QWidget* parent) : QWidget(parent) {
  setObjectName("fmMain");
  setWindowTitle("Zelvora");
  resize(ClientWidth, ClientHeight);
  setMinimumSize(320, 520);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* top = new QWidget;
  top->setObjectName("TopBar");
  top->setAttribute(Qt::WA_StyledBackground);
  top->setFixedHeight(TopBarHeight);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(10, 0, 10, 0);
  FMoney = new QLabel;
  FMoney->setObjectName("lbMoney");
  FResearch = new QLabel;
  FResearch->setObjectName("lbResearch");
  FResearch->setAlignment(Qt::AlignCenter);
  FSupport = new QLabel;
  FSupport->setObjectName("lbSupport");
  FSupport->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* label : {FMoney, FResearch, FSupport}) {
    label->setFont(theme::FontOfSize(14, true));
    topLayout->addWidget(label, 1);
  }
  root->addWidget(top);

  FTabs = new TGameTabs;
  FTabs->setObjectName("TabControl1");
  FSpace = new TfrSpace(*this);
  FMainMenu = new TfrMainMenu(*this);
  // The order must match TabInfo and TGameTab, since one index picks the page, its glyph and its
  // tip. Adding a tab means changing all three, the count in the loop below and the attention list
  // in UpdateTabsStatus.
  QWidget* pages[] = {
      FSpace,
      NotYetPage("frResearch", "Исследования"),
      NotYetPage("frBuildings", "Здания"),
      NotYetPage("frRocketFleet", "Ракеты"),
      NotYetPage("frPayloadFleet", "Полезная нагрузка"),
      NotYetPage("frMissions", "Миссии"),
      FMainMenu,
  };
  for (int i = 0; i < 7; ++i) {
    auto* page = new QWidget;
    page->setObjectName(TabInfo[i].Page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages[i]);
    FTabs->addTab(page, TabIcon(QString::fromUtf8(TabInfo[i].Glyph)), QString());
    FTabs->setTabToolTip(i, QString::fromUtf8(TabInfo[i].Tip));
    FTabs->Bar()->SetTabLook(i, TabLookNormal);
    FTabs->setTabEnabled(i, i == int(TGameTab::Saves));
  }
  root->addWidget(FTabs, 1);
  // Selected before currentChanged is connected, so this first change does not reach
  // TabControl1Change.
  SelectTab(TGameTab::Saves);
  QObject::connect(FTabs, &QTabWidget::currentChanged,
                   [this] { dialogs::Guarded([this] { TabControl1Change(); }); });
  FMainMenu->UpdateView();
}

TfmMain::~TfmMain() = default;

void TfmMain::NewGame() {
  // The previous game is dropped without a question once the new one is made.
  FGame = TGameSession::NewGame();
  StartGame();
}

void TfmMain::LoadGame(const std::string& slot) {
  // Throws before anything changes when the slot cannot be read: StartGame does not run.
  if (FGame)
    FGame->LoadFromSlot(FSaveFolder, slot);
  else
    FGame = TGameSession::Load(FSaveFolder, slot);
  StartGame();
}

// The slot list is refilled after the write, so the slot's line is read again from the save
// folder.
void TfmMain::SaveGame(const std::string& slot) {
  if (!FGame) return;
  FGame->SaveToSlot(FSaveFolder, slot);
  FMainMenu->UpdateView();
}

void TfmMain::StartGame() {
  // Saves is the last tab and already enabled, so the loop stops before it.
  for (int i = 0; i < int(TGameTab::Saves); ++i) FTabs->setTabEnabled(i, true);
  // The session built both groups, initialised and ran the update group and initialised the
  // turn group when the game was created or read. The research screen and the designers fill
  // their lists here once they exist.
  UpdateAllViews();
  SelectTab(TGameTab::Space);
}

// The order matters: the notices are read before RunUpdate, which deletes them, and the views are
// drawn after it, so they show the recalculated values. With FQuiet set the notices are dropped
// unseen. Without a game only the menu's slot list is refreshed.
void TfmMain::UpdateAllViews() {
  if (!FGame) {
    FMainMenu->UpdateView();
    return;
  }
  QString text;
  for (const std::string& line : FGame->PendingNotices())
    text += QString::fromUtf8(line) + "\r\n";
  if (!text.isEmpty() && !FQuiet) dialogs::ShowMessage(this, text.trimmed());
  FGame->RunUpdate();
  UpdateView();
  FMainMenu->UpdateView();
  FSpace->UpdateView();
  UpdateTabsStatus();
}

void TfmMain::UpdateView() {
  TECSWorld& world = FGame->World();
  const TECSEntity player = world.SingletonEntity<TCurrentPlayer>();
  const int32_t money = player.Get<TMoney>().v;
  const int32_t moneyChange = player.Get<TTotalMoneyIncrease>().v;
  // A loss carries its own minus sign in the format, so the number is negated: 120 with a change
  // of -30 gives "$120K -30K". It is widened to 64 bits first, because the smallest 32-bit value
  // has no positive counterpart. A change of zero takes the other branch and reads "+0K".
  if (moneyChange < 0)
    FMoney->setText(QString("$%1K -%2K").arg(money).arg(-int64_t(moneyChange)));
  else
    FMoney->setText(QString("🪙%1K +%2K").arg(money).arg(moneyChange));
  FResearch->setText(QString("🧪%1 +%2")
                         .arg(player.Get<TResearchPoints>().v)
                         .arg(player.Get<TTotalResearchIncrease>().v));
  const int32_t support = player.Get<TSupportPoints>().v;
  const int32_t next = SupportForNextLevel(player.Get<TSupportLevel>().v);
  // Compares the support held with what the next level needs: 40 against 50 reads "40 < 50".
  const char* sign = support < next ? "<" : support > next ? ">" : "=";
  FSupport->setText(QString("❤%1 %2 %3").arg(support).arg(sign).arg(next));
  setWindowTitle(QString::number(world.EntitiesCount()));
}

void TfmMain::UpdateTabsStatus() {
  if (!FGame) return;
  TECSWorld& world = FGame->World();
  bool missionWaits = false, selectingRocket = false, selectingPayload = false;
  auto& statuses = world.Storage<TMissionStatus>();
  // Dense and Payload run in parallel, so index i gives both the mission and its status. The loop
  // does not stop early, because it gathers three separate flags.
  for (int32_t i = 0; i < statuses.DenseUsed; ++i) {
    const TECSEntity mission = world.Unpack(statuses.Dense[size_t(i)]);
    const TMissionStatus status = statuses.Payload[size_t(i)];
    missionWaits = missionWaits || MissionNeedsAction(mission);
    selectingRocket = selectingRocket || status == TMissionStatus::SelectingRocket;
    selectingPayload = selectingPayload || status == TMissionStatus::SelectingPayload;
  }
  bool buildingReady = false;
  auto& buildings = world.Storage<TBuildingLevel>();
  for (int32_t i = 0; i < buildings.DenseUsed && !buildingReady; ++i)
    buildingReady = CanUpgradeBuilding(world, world.Unpack(buildings.Dense[size_t(i)]));
  bool offerOpen = false;
  // Offers count only while a mission slot is free. A mission without TMissionStatus has not been
  // taken, and the first available one is enough to mark the tab.
  if (MissionSlotFree(world)) {
    auto& missions = world.Storage<TMission>();
    for (int32_t i = 0; i < missions.DenseUsed && !offerOpen; ++i) {
      const TECSEntity mission = world.Unpack(missions.Dense[size_t(i)]);
      offerOpen = !mission.Has<TMissionStatus>() && MissionAvailable(mission);
    }
  }
  // One entry for each tab before Saves, in TGameTab order, since the loop below uses the tab
  // index. The rocket and payload tabs are marked both when a mission is at that choice and when
  // there is no design at all; the research tab is marked when nothing is being researched.
  const bool attention[] = {
      offerOpen,
      world.Count<TCurrentResearch>() == 0,
      buildingReady,
      selectingRocket || world.Count<TRocketTemplate>() == 0,
      selectingPayload || world.Count<TPayloadTemplate>() == 0,
      missionWaits,
  };
  for (int i = 0; i < int(TGameTab::Saves); ++i)
    FTabs->Bar()->SetTabLook(i, attention[i] ? TabLookAttention : TabLookNormal);
  FTabs->Bar()->SetTabLook(int(TGameTab::Saves), TabLookNormal);
}

void TfmMain::SelectTab(TGameTab tab) { FTabs->setCurrentIndex(int(tab)); }

TGameTab TfmMain::CurrentTab() const { return TGameTab(FTabs->currentIndex()); }

void TfmMain::TabControl1Change() {
  if (!FGame) return;
  // The problems panels and the designers' fleet views join here as their screens land.
}

QImage TfmMain::PaintTabs() const {
  const qreal dpr = FTabs->devicePixelRatioF();
  // The image is sized in device pixels and then told its ratio, so render still works in widget
  // units: tabs of 360 by 609 at ratio 2 give 720 by 1218 pixels. The fill is needed because a new
  // QImage holds undefined pixels.
  QImage image(FTabs->size() * dpr, QImage::Format_ARGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::black);
  FTabs->render(&image);
  return image;
}

TfrLaunch3D* TfmMain::Launch3D() {
  // Made on first use and kept, so later launches reuse the same viewer.
  if (!FLaunch3D) FLaunch3D = new TfrLaunch3D(*this, this);
  return FLaunch3D;
}

void TfmMain::ShowLaunch3D(TECSEntity mission) { Launch3D()->ShowLaunch(mission); }

void TfmMain::ShowDebugLaunch3D(const std::vector<int32_t>& counts, bool forceProblems) {
  Launch3D()->ShowDebugLaunch(counts, forceProblems);
}
