// TfmMain: the game's one window. It holds the running game, hosts every screen as a tab, shows
// the player's resources on top, plays the month and refreshes everything after each action.
#pragma once
#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mechanics/session/game_session.h"
#include "ui/app/tab_table.h"
#include "ui/app/window_rebuild.h"
#include "ui/screen/window_refresh.h"

class QLabel;
class TGameTabs;
class TfrMainMenu;
class TfrSpace;
class TfrMissions;
class TfrLaunch3D;
class TfrTutorial;
class TScreen;
class TfrProgramme;

class TfmMain : public QWidget, public TWindowRefresh {
 public:
  explicit TfmMain(QWidget* parent = nullptr);
  ~TfmMain() override;

  // The running game: the engine's session, absent until a game is started or loaded.
  bool Running() const override { return FGame.has_value(); }
  TGameSession& Game() { return *FGame; }
  TECSWorld& World() { return FGame->World(); }
  const std::filesystem::path& SaveFolder() const { return FSaveFolder; }
  void SetSaveFolder(const std::filesystem::path& folder) { FSaveFolder = folder; }
  bool Quiet() const { return FQuiet; }
  void SetQuiet(bool quiet) { FQuiet = quiet; }

  // Menu actions; a failure throws and leaves the running game as it was. Each first waits for
  // the automatic save still being written.
  void NewGame();
  void LoadGame(const std::string& slot);
  void SaveGame(const std::string& slot);
  // The automatic save is written by a thread of the window's while the month goes on: this
  // waits until it is on the disk and shows a failed one's error, as the next-turn button would.
  void WaitForSaves();
  // The slot's line in the save list and whether it holds a game, counting a save still being
  // written as written.
  std::string SlotLine(std::string_view slot) const;
  bool SlotFilled(std::string_view slot) const;

  // Enables the game tabs, starts both groups, refreshes and shows the Space tab.
  void StartGame();

  // The window rebuilt at a new interface size. Carry() takes out what the window keeps for the
  // session, the running game moved as it is; the window is left without a game, to be
  // destroyed. Resume() gives it all to a new window before it is shown: the game is redrawn
  // as it was (no month, no refresh of the world), on the same tab and page, and the window
  // stands where the old one stood when it still fits the screen's available area.
  TWindowCarry Carry();
  void Resume(TWindowCarry carried);
  // The one refresh after a change of the world (see TWindowRefresh). Without a game only the
  // screens that show something before one (the menu) are redrawn.
  void UpdateAllViews() override;
  // The month, as "След. ход" plays it; the button, the tutorial and scripts all come here. When
  // a mission waits for the player, the missions tab opens on that mission and no time passes.
  // Otherwise the automatic save (made in memory here and written to the disk by the window's
  // writer thread; a failed one is shown once it has failed, and the month is played all the
  // same), the turn, and the redraw with what the month reported.
  void NextTurn();
  // The top bar (the player's resources) and the caption.
  void UpdateView();
  void UpdateTabsStatus();

  void SelectTab(TGameTab tab);
  TGameTab CurrentTab() const;
  TGameTabs* Tabs() const { return FTabs; }
  // The screen a tab hosts (null while that screen is not built yet), up to date with the running
  // game: a screen whose tab is not in front builds and redraws what it shows only when its tab
  // opens or when it is asked for here.
  TScreen* Screen(TGameTab tab) const;
  // Brings every screen up to date, so that every widget is there and shows the running game as
  // after a redraw of every screen (the widget dump, scripts); says whether any was behind.
  bool CatchUpScreens() const;
  TfrSpace* Space() const;
  TfrMissions* Missions() const;
  TfrMainMenu* MainMenu() const;
  // Plays the mission's launch in 3D over the window.
  void ShowLaunch3D(TECSEntity mission);
  // The debug launch of a rocket made from engine counts, without a mission.
  void ShowDebugLaunch3D(const std::vector<int32_t>& counts, bool forceProblems);
  // The launch viewer (frLaunch3D1), made on first use so that a game never shown a launch
  // never sets up OpenGL.
  TfrLaunch3D* Launch3D();
  // The tutorial overlay (frTutorial1): hidden, over the whole window, polled after every
  // refresh.
  TfrTutorial* Tutorial() const { return FTutorial; }
  // A launch is being shown (without making the viewer when none was ever shown).
  bool LaunchShowing() const;
  // The programme screen over the tabs' pages (frProgramme), hidden until opened.
  TfrProgramme* Programme() const { return FProgramme; }
  // Opens it on the journal (from the menu) or on the plot of a top bar field.
  void OpenProgramme(int page, int series = -1);
  // The tab control painted into an image, cleared to opaque black first.
  QImage PaintTabs() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A key none of the window's controls took: Escape and Page Up/Down (window_keys.h).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void TabControl1Change();
  // What a started and a resumed game share: the game tabs on, each screen told.
  void BeginGame();
  // What a screen still has to do to show the running game: nothing, its redraw, or the build
  // of what the game's content decides and then its redraw.
  enum class TBehind : uint8_t { None, Refresh, Start };
  // The tab hosting a screen (-1: the programme screen).
  int TabOf(const TScreen* screen) const;
  // Whether the screen of a tab waits until its tab opens rather than redraw now (a screen that
  // does not draw while hidden, whose tab is not in front).
  bool Waits(int tab) const;
  void CatchUp(int tab) const;
  // The keyboard's focus on the first control of the tab in front, unless it is there already.
  void FocusCurrentPage();
  // The running world is about to be replaced or dropped: the one place that stops every show,
  // timer and overlay holding a handle into it (the launch viewer, the screens' timers, rolls
  // and pop-ups), before the world goes. The tutorial holds none: it reads the running game at
  // every step, and its first step starts the new game itself.
  void ReleaseWorld();
  // The redraw half of the refresh, once the session has run the update group: `notices` (read
  // before it ran) in one message unless quiet or the player's settings turn it off, then every
  // screen and control.
  void Redraw(const std::vector<std::string>& notices);
  // Shares the top bar's width among its three fields by need; shrinks their font if needed.
  void FitTopBar();
  // Lays the programme screen over the tabs' pages, leaving the tab bar free.
  void PlaceProgramme();
  // The error box of every save the writer failed to write since the last call; the save list
  // then shows the slots as they are on the disk.
  void ShowSaveFailures();

  std::optional<TGameSession> FGame;
  std::filesystem::path FSaveFolder = ".";
  std::unique_ptr<TSlotWriter> FSaves;  // the automatic saves on their way to the disk
  bool FQuiet = false;
  QLabel* FMoney;
  QLabel* FResearch;
  QLabel* FSupport;
  TGameTabs* FTabs;
  std::array<TScreen*, GameTabCount> FScreens{};
  mutable std::array<TBehind, GameTabCount> FBehind{};
  // The hosted screens in the order they are refreshed.
  std::vector<TScreen*> FRefreshOrder;
  TfrLaunch3D* FLaunch3D = nullptr;
  int32_t FLaunchPace = 1;  // the pace a launch viewer made later starts at
  bool FSettingsOnShow = false;  // a rebuilt window opens the settings page when shown
  TfrTutorial* FTutorial = nullptr;
  TfrProgramme* FProgramme = nullptr;
  QString FFittedTopBar;  // the texts and width the top bar was last fitted to
};
