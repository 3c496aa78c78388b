// The main window: layout, starting a game, the month, the refresh after every action, tab
// highlighting.
#include "ui/app/main_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdio>

#include "ecs/persistence/save_slots.h"
#include "mechanics/economy/economy.h"
#include "model/components.h"
#include "model/save_game.h"
#include "present/player_attention_shown.h"
#include "ui/app/game_tabs.h"
#include "ui/app/settings.h"
#include "ui/app/window_keys.h"
#include "ui/menu/main_menu.h"
#include "ui/menu/settings_page.h"
#include "ui/missions/missions_screen.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/overlays/tutorial.h"
#include "ui/programme/programme_screen.h"
#include "ui/screen/action_binding.h"
#include "ui/screen/screen.h"
#include "ui/space/space_view.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/keyboard_focus.h"
#include "ui/widgets/text_measure.h"
#include "ui/widgets/theme.h"

namespace {
// Builds the window out of a top bar and one tab per row of GameTabs(), then keeps both in step
// with the game in FGame. NewGame and LoadGame fill FGame and go through StartGame, which lets the
// screens build their content before UpdateAllViews runs the update group. RedrawAfterRefresh then
// repaints in a fixed order: top bar, screens in FRefreshOrder, tab looks, action controls,
// tutorial. An empty FGame means that no game has been started or loaded yet.
constexpr int ClientWidth = 360;
constexpr int ClientHeight = 657;
constexpr int TopBarHeight = 48;
constexpr int TopBarFontSize = 14;

// A screen that has not landed yet: a plain page that says so.
QWidget* NotYetPage(const QString& what) {
  // The page comes back without a parent; the layout it is added to takes ownership.
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* label = new QLabel(what + "\n\nЭтот экран ещё не готов.");
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  theme::SetTextColour(*label, theme::Grey);
  layout->addWidget(label);
  return page;
}

}  // namespace

TfmMain::TfmMain(QWidget* parent) : QWidget(parent) {
  setObjectName("fmMain");
  setWindowTitle("Zelvora");
  resize(ClientWidth, ClientHeight);
  setMinimumSize(320, 520);
  // A failed save is reported from the writer's thread: the error box waits for the window's.
  FSaves = std::make_unique<TSlotWriter>([this] {
    QMetaObject::invokeMethod(
        this, [this] { dialogs::Guarded([this] { ShowSaveFailures(); }); }, Qt::QueuedConnection);
  });

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* top = new QWidget;
  top->setObjectName("TopBar");
  top->setAttribute(Qt::WA_StyledBackground);
  top->setFixedHeight(TopBarHeight);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(10, 0, 10, 0);
  // The three fields hold colour symbols and change every month: they draw them from pictures.
  FMoney = new TSymbolLabel;
  FMoney->setObjectName("lbMoney");
  FResearch = new TSymbolLabel;
  FResearch->setObjectName("lbResearch");
  FResearch->setAlignment(Qt::AlignCenter);
  FSupport = new TSymbolLabel;
  FSupport->setObjectName("lbSupport");
  FSupport->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* label : {FMoney, FResearch, FSupport}) {
    label->setFont(theme::FontOfSize(TopBarFontSize, true));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    topLayout->addWidget(label, 1);
  }
  root->addWidget(top);

  FTabs = new TGameTabs;
  FTabs->setObjectName("TabControl1");
  // A screen that waited behind its closed tab catches up while its page is still hidden, as
  // it would have drawn there after the last action.
  FTabs->BeforePageShown = [this](int tab) {
    if (tab >= 0 && tab < GameTabCount) CatchUp(tab);
  };
  std::vector<std::pair<int, TScreen*>> order;
  for (const TTabRow& row : GameTabs()) {
    const int i = int(row.Tab);
    auto* page = new QWidget;
    page->setObjectName(row.Page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    if (row.Make != nullptr) {
      TScreen* screen = row.Make(*this);
      FScreens[size_t(i)] = screen;
      order.emplace_back(row.RefreshOrder, screen);
      layout->addWidget(screen);
    } else {
      layout->addWidget(NotYetPage(row.NotYet));
    }
    FTabs->addTab(page, TabIcon(QString::fromUtf8(row.Glyph)), QString());
    FTabs->setTabToolTip(i, QString::fromUtf8(row.Tip));
    FTabs->setTabEnabled(i, row.Tab == TGameTab::Saves);
    FTabs->Bar()->SetTabLook(i, TabLookNormal);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : order) FRefreshOrder.push_back(entry.second);
  root->addWidget(FTabs, 1);
  // The programme screen lies over the pages and is refreshed last, with the others.
  FProgramme = new TfrProgramme(*this, this);
  FRefreshOrder.push_back(FProgramme);
  for (QLabel* field : {FMoney, FResearch, FSupport}) field->installEventFilter(this);
  QObject::connect(FTabs, &QTabWidget::tabBarClicked, [this] { FProgramme->Close(); });
  SelectTab(TGameTab::Saves);
  QObject::connect(FTabs, &QTabWidget::currentChanged,
                   [this] { dialogs::Guarded([this] { TabControl1Change(); }); });
  FTutorial = new TfrTutorial(*this);
  InstallWindowKeys(*this);
  MainMenu()->Refresh();
}

TfmMain::~TfmMain() {
  // The last automatic save is written before the window goes (a quit waits for it); one that
  // fails now has no window left to tell, so its error goes to the terminal.
  FSaves->Wait();
  for (const std::string& failure : FSaves->TakeFailures())
    std::fprintf(stderr, "%s\n", failure.c_str());
  FSaves.reset();
  // The overlays and screens are children, destroyed after the game: nothing may still run on it.
  ReleaseWorld();
}

// The cast is unchecked: it holds only while the Space row of the tab table makes a TfrSpace. The
// two accessors below depend on their rows in the same way.
TfrSpace* TfmMain::Space() const { return static_cast<TfrSpace*>(Screen(TGameTab::Space)); }

TfrMissions* TfmMain::Missions() const {
  return static_cast<TfrMissions*>(Screen(TGameTab::Missions));
}

TfrMainMenu* TfmMain::MainMenu() const {
  return static_cast<TfrMainMenu*>(Screen(TGameTab::Saves));
}

void TfmMain::NewGame() {
  WaitForSaves();
  // The previous game is dropped without a question once the new one is made.
  TGameSession game = TGameSession::NewGame();
  ReleaseWorld();
  FGame = std::move(game);
  StartGame();
}

void TfmMain::LoadGame(const std::string& slot) {
  WaitForSaves();
  // Throws before anything changes when the slot cannot be read: StartGame does not run.
  TGameSession loaded = TGameSession::Load(FSaveFolder, slot);
  ReleaseWorld();
  FGame = std::move(loaded);
  StartGame();
}

void TfmMain::ReleaseWorld() {
  if (!FGame) return;
  if (FLaunch3D) FLaunch3D->Abandon();
  for (TScreen* screen : FRefreshOrder) screen->WorldReleased();
}

void TfmMain::SaveGame(const std::string& slot) {
  if (!FGame) return;
  WaitForSaves();
  FGame->SaveToSlot(FSaveFolder, slot);
  MainMenu()->Refresh();
}

void TfmMain::WaitForSaves() {
  FSaves->Wait();
  ShowSaveFailures();
}

void TfmMain::ShowSaveFailures() {
  const std::vector<std::string> failures = FSaves->TakeFailures();
  for (const std::string& failure : failures)
    dialogs::ShowMessage(this, QString::fromStdString(failure));
  if (!failures.empty()) MainMenu()->Refresh();
}

std::string TfmMain::SlotLine(std::string_view slot) const {
  if (const auto date = FSaves->PendingDate(FSaveFolder, slot)) return SlotLineOfDate(slot, *date);
  return SlotListLine(FSaveFolder, slot);
}

bool TfmMain::SlotFilled(std::string_view slot) const {
  return FSaves->PendingDate(FSaveFolder, slot).has_value() || SaveSlotFilled(FSaveFolder, slot);
}

void TfmMain::BeginGame() {
  for (int i = 0; i < int(TGameTab::Saves); ++i) FTabs->setTabEnabled(i, true);
  // The session built both groups, initialised and ran the update group and initialised the
  // turn group when the game was created or read; the screens build what the game's content
  // decides (the research tree, the designers' lists), those behind a closed tab when it opens.
  for (TScreen* screen : FRefreshOrder) {
    const int tab = TabOf(screen);
    if (Waits(tab)) {
      FBehind[size_t(tab)] = TBehind::Start;
    } else {
      if (tab >= 0) FBehind[size_t(tab)] = TBehind::None;
      screen->GameStarted();
    }
  }
}

void TfmMain::StartGame() {
  BeginGame();
  UpdateAllViews();
  SelectTab(TGameTab::Space);
}

TWindowCarry TfmMain::Carry() {
  TWindowCarry carried;
  ReleaseWorld();
  carried.Game = std::move(FGame);
  FGame.reset();
  carried.SaveFolder = FSaveFolder;
  carried.Quiet = FQuiet;
  carried.Tab = CurrentTab();
  carried.SettingsOpen = MainMenu()->Settings()->isVisible();
  carried.SlotRow = MainMenu()->SlotList()->currentRow();
  carried.DebugOpen = MainMenu()->DebugGroup()->isChecked();
  carried.DebugCounts = MainMenu()->DebugEdit()->text();
  carried.LaunchPace = FLaunch3D != nullptr ? FLaunch3D->Pace() : FLaunchPace;
  carried.Active = isActiveWindow();
  if (const QScreen* screen = this->screen(); screen != nullptr && isVisible()) {
    // In pixels at scale 1, which the window's frame and the screen keep whatever the scale.
    const double scale = WindowSize().Scale;
    const QRect area = screen->availableGeometry();
    carried.Placed = true;
    carried.Screen = screen->name();
    carried.Place = (frameGeometry().topLeft() - area.topLeft()) * scale;
    carried.Area = AvailableAreaAtScaleOne(*this);
    carried.Frame = (frameGeometry().size() - size()) * scale;
  }
  return carried;
}

void TfmMain::Resume(TWindowCarry carried) {
  FSaveFolder = carried.SaveFolder;
  FQuiet = carried.Quiet;
  FLaunchPace = carried.LaunchPace;
  if (carried.Game) {
    FGame = std::move(carried.Game);
    BeginGame();
    // The world is as the old window left it: redrawn, nothing run on it.
    Redraw({});
  }
  MainMenu()->Refresh();
  if (carried.SlotRow >= 0 && carried.SlotRow < MainMenu()->SlotList()->count())
    MainMenu()->SlotList()->setCurrentRow(carried.SlotRow);
  MainMenu()->DebugGroup()->setChecked(carried.DebugOpen);
  MainMenu()->DebugEdit()->setText(carried.DebugCounts);
  if (FTabs->isTabEnabled(int(carried.Tab))) SelectTab(carried.Tab);
  // Opened once the window is shown, so that the size box has the keyboard again.
  FSettingsOnShow = carried.SettingsOpen;
  if (carried.Placed) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    for (const QScreen* each : QGuiApplication::screens())
      if (each->name() == carried.Screen) screen = each;
    if (screen == nullptr) return;
    const double scale = WindowSize().Scale;
    const QRect area = screen->availableGeometry();
    const QSize frame = size() + carried.Frame / scale;
    move(area.topLeft() + PlaceInArea(carried.Place / scale, frame, area.size()));
  }
}

int TfmMain::TabOf(const TScreen* screen) const {
  for (int tab = 0; tab < GameTabCount; ++tab)
    if (FScreens[size_t(tab)] == screen) return tab;
  return -1;
}

bool TfmMain::Waits(int tab) const {
  return tab >= 0 && !FScreens[size_t(tab)]->DrawsWhileHidden() && tab != FTabs->currentIndex();
}

void TfmMain::CatchUp(int tab) const {
  TScreen* screen = FScreens[size_t(tab)];
  const TBehind behind = FBehind[size_t(tab)];
  if (screen == nullptr || behind == TBehind::None || !FGame) return;
  FBehind[size_t(tab)] = TBehind::None;
  if (behind == TBehind::Start) screen->GameStarted();
  screen->Refresh();
}

TScreen* TfmMain::Screen(TGameTab tab) const {
  CatchUp(int(tab));
  return FScreens[size_t(tab)];
}

bool TfmMain::CatchUpScreens() const {
  if (!FGame) return false;
  bool any = false;
  // In the order of the refresh after an action, as a window redrawing every screen would.
  for (const TScreen* screen : FRefreshOrder)
    if (const int tab = TabOf(screen); tab >= 0 && FBehind[size_t(tab)] != TBehind::None) {
      any = true;
      CatchUp(tab);
    }
  return any;
}

void TfmMain::UpdateAllViews() {
  if (!FGame) {
    for (TScreen* screen : FRefreshOrder)
      if (!screen->NeedsGame()) screen->Refresh();
    return;
  }
  // The notices are read before the update group deletes them.
  const std::vector<std::string> notices = FGame->PendingNotices();
  FGame->RunUpdate();
  Redraw(notices);
}

void TfmMain::NextTurn() {
  if (!FGame) return;
  const TTurnOutcome outcome = FGame->NextTurn(FSaveFolder, *FSaves);
  if (!outcome.Taken) {
    // The missions screen shows the mission that stopped the month, whichever it showed before.
    if (TfrMissions* missions = Missions()) missions->SelectMission(outcome.WaitingMission);
    SelectTab(TGameTab::Missions);
    return;
  }
  // A failed automatic save costs the player the save only: the month was still played. A save
  // that could not be made is told here, one the disk refused once the writer has tried.
  if (!outcome.AutosaveError.empty())
    dialogs::ShowMessage(this, QString::fromStdString(outcome.AutosaveError));
  Redraw(outcome.Notices);
}

void TfmMain::Redraw(const std::vector<std::string>& notices) {
  QString text;
  for (const std::string& line : notices) text += QString::fromUtf8(line) + "\r\n";
  if (!text.isEmpty() && !FQuiet && PlayerSettings().MonthNotices)
    dialogs::ShowMessage(this, text.trimmed());
  UpdateView();
  // A screen behind a closed tab redraws when it is next shown or asked for (TfmMain::Screen).
  for (TScreen* screen : FRefreshOrder) {
    const int tab = TabOf(screen);
    if (!Waits(tab)) {
      if (tab >= 0 && FBehind[size_t(tab)] == TBehind::Start) screen->GameStarted();
      if (tab >= 0) FBehind[size_t(tab)] = TBehind::None;
      screen->Refresh();
    } else if (FBehind[size_t(tab)] == TBehind::None) {
      FBehind[size_t(tab)] = TBehind::Refresh;
    }
  }
  UpdateTabsStatus();
  UpdateActionBindings(*this);
  FTutorial->Poll();
}

void TfmMain::UpdateView() {
  TECSWorld& world = FGame->World();
  const TECSEntity player = world.SingletonEntity<TCurrentPlayer>();
  const int32_t money = player.Get<TMoney>().v;
  const int32_t moneyChange = player.Get<TTotalMoneyIncrease>().v;
  if (moneyChange < 0)
    FMoney->setText(QString("$%1K -%2K").arg(money).arg(-int64_t(moneyChange)));
  else
    FMoney->setText(QString("🪙%1K +%2K").arg(money).arg(moneyChange));
  FResearch->setText(QString("🧪%1 +%2")
                         .arg(player.Get<TResearchPoints>().v)
                         .arg(player.Get<TTotalResearchIncrease>().v));
  const int32_t support = player.Get<TSupportPoints>().v;
  const int32_t next = SupportForNextLevel(player.Get<TSupportLevel>().v);
  const char* sign = support < next ? "<" : support > next ? ">" : "=";
  FSupport->setText(QString("❤%1 %2 %3").arg(support).arg(sign).arg(next));
  // The emoji and signs read badly aloud: the three resources in words for a screen reader.
  const auto change = [](int64_t v) { return (v >= 0 ? "+" : "") + QString::number(v); };
  SetSpokenName(*FMoney,
                QString("Деньги: %1 тыс., за месяц %2 тыс.").arg(money).arg(change(moneyChange)));
  SetSpokenName(*FResearch, QString("Очки науки: %1, за месяц %2")
                                .arg(player.Get<TResearchPoints>().v)
                                .arg(change(player.Get<TTotalResearchIncrease>().v)));
  SetSpokenName(*FSupport,
                QString("Поддержка: %1, для следующего уровня нужно %2").arg(support).arg(next));
  setWindowTitle(QString::number(world.EntitiesCount()));
  FitTopBar();
}

void TfmMain::FitTopBar() {
  // Each field gets the width its text needs and the rest is shared; when the three do not fit
  // together, the font shrinks until they do, so no number is ever cut.
  const std::array<QLabel*, 3> fields = {FMoney, FResearch, FSupport};
  const QWidget* bar = FMoney->parentWidget();
  const QMargins margins = bar->layout()->contentsMargins();
  const int spacing = std::max(0, bar->layout()->spacing());
  const int room = bar->width() - margins.left() - margins.right() - 2 * spacing;
  // Measuring the emoji at several sizes is costly: only a changed text or width measures again.
  const QString fitted = FMoney->text() + '\n' + FResearch->text() + '\n' + FSupport->text() +
                         '\n' + QString::number(room);
  if (fitted == FFittedTopBar) return;
  FFittedTopBar = fitted;
  int size = TopBarFontSize;
  for (;; --size) {
    const QFont font = theme::FontOfSize(size, true);
    int need = 0;
    for (QLabel* field : fields) need += TextAdvance(font, field->text()) + 2;
    if (room <= 0 || need <= room || size <= 8) break;
  }
  const QFont font = theme::FontOfSize(size, true);
  for (QLabel* field : fields) {
    if (field->font() != font) field->setFont(font);
    field->setMinimumWidth(TextAdvance(font, field->text()) + 2);
  }
}

void TfmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FocusCurrentPage();
  if (FSettingsOnShow) {
    FSettingsOnShow = false;
    MainMenu()->Settings()->Open();
  }
}

void TfmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (FGame) FitTopBar();
  PlaceProgramme();
}

void TfmMain::PlaceProgramme() {
  QRect area = FTabs->geometry();
  area.setHeight(std::max(0, area.height() - FTabs->tabBar()->height()));
  FProgramme->setGeometry(area);
}

void TfmMain::OpenProgramme(int page, int series) {
  if (!FGame) return;
  PlaceProgramme();
  FProgramme->Open(TfrProgramme::TPage(page), series);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
  // A tap on a top bar field opens the programme screen on that field's plot.
  if (event->type() == QEvent::MouseButtonRelease && FGame) {
    const int series = watched == FMoney ? 0 : watched == FResearch ? 2 : watched == FSupport ? 3 : -1;
    if (series >= 0) {
      dialogs::Guarded([this, series] { OpenProgramme(int(TfrProgramme::TPage::Charts), series); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TfmMain::keyPressEvent(QKeyEvent* event) {
  if (WindowKeyUnused(*this, *event)) return;
  QWidget::keyPressEvent(event);
}

void TfmMain::UpdateTabsStatus() {
  if (!FGame) return;
  const TPlayerAttentionShown attention = PlayerAttentionShown(FGame->World());
  for (const TTabRow& row : GameTabs()) {
    const bool glows = row.Attention != nullptr && attention.*row.Attention;
    FTabs->Bar()->SetTabLook(int(row.Tab), glows ? TabLookAttention : TabLookNormal);
  }
}

void TfmMain::SelectTab(TGameTab tab) { FTabs->setCurrentIndex(int(tab)); }

TGameTab TfmMain::CurrentTab() const { return TGameTab(FTabs->currentIndex()); }

void TfmMain::FocusCurrentPage() {
  // A key after a change of tab goes to the page in front, to its first control in Tab order.
  QWidget* page = FTabs->currentWidget();
  if (page == nullptr || page->isAncestorOf(QApplication::focusWidget())) return;
  FocusFirstTabStop(*page);
}

void TfmMain::TabControl1Change() {
  FocusCurrentPage();
  if (!FGame) return;
  if (TScreen* screen = Screen(CurrentTab())) screen->Shown();
  UpdateActionBindings(*this);
}

QImage TfmMain::PaintTabs() const {
  const qreal dpr = FTabs->devicePixelRatioF();
  // The size is in device pixels: at a ratio of 2, a width of 360 gives 720 pixels. Setting the
  // ratio on the image lets render() keep working in widget coordinates.
  QImage image(FTabs->size() * dpr, QImage::Format_ARGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::black);
  FTabs->render(&image);
  return image;
}

TfrLaunch3D* TfmMain::Launch3D() {
  if (!FLaunch3D) {
    FLaunch3D = new TfrLaunch3D(*this, this);
    FLaunch3D->SetPace(FLaunchPace);
  }
  return FLaunch3D;
}

bool TfmMain::LaunchShowing() const { return FLaunch3D != nullptr && FLaunch3D->Active(); }

void TfmMain::ShowLaunch3D(TECSEntity mission) { Launch3D()->ShowLaunch(mission); }

void TfmMain::ShowDebugLaunch3D(const std::vector<int32_t>& counts, bool forceProblems) {
  Launch3D()->ShowDebugLaunch(counts, forceProblems);
}
