// The window on a late-game world (the computer player's 600-month campaign): the refresh after
// every action with every landed screen redrawing, and the next-turn click with its automatic save
// (and, as its own row, the click while a mission waits, which plays no month).
#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "launch3d/payload_preview.h"
#include "launch3d/view/scene_painter.h"
#include "mechanics/actions/mission_actions.h"
#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/flight/launch_script.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/problems/problem_generation.h"
#include "mechanics/session/game_session.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/random_source.h"
#include "present/fleet_list_shown.h"
#include "present/rocket_designer_shown.h"
#include "tools/autoplay/autoplay.h"
#include "ui/app/application.h"
#include "ui/app/main_window.h"
#include "ui/buildings/building_screen.h"
#include "ui/cards/rocket_cards.h"
#include "ui/designers/design_tab.h"
#include "ui/designers/problems_panel.h"
#include "ui/designers/rocket_designer.h"
#include "ui/designers/rocket_fleet.h"
#include "ui/designers/rocket_preview.h"
#include "ui/missions/mission_launch.h"
#include "ui/missions/missions_screen.h"
#include "ui/research/research_screen.h"
#include "ui/space/space_view.h"
#include "ui/widgets/dialogs.h"

namespace {
constexpr int32_t CampaignMonths = 600;

// One window holding the late game, made on first need and ended by main() while the
// application object still exists (a window outliving it crashes on exit). "Слот 1" holds the
// 600-month game, in which a mission waits for the player; "Слот 2" the same campaign played on
// until no mission waits, so that the next-turn button plays a month.
struct TLateGame {
  std::filesystem::path Folder = std::filesystem::temp_directory_path() /
                                 ("zelvora_ui_bench_" + std::to_string(::getpid()));
  std::unique_ptr<TfmMain> Main;
  int32_t FreeMonth = -1;  // date of "Слот 2"

  TLateGame() {
    std::filesystem::create_directories(Folder);
    SeedRandom(1);
    TGameSession game = TGameSession::NewGame();
    Autoplay(game, CampaignMonths, {});
    game.SaveToSlot(Folder, "Слот 1");
    for (int32_t extra = 0; extra < 120 && !game.MissionWaitingForPlayer().IsNull(); ++extra)
      Autoplay(game, 1, {});
    if (game.MissionWaitingForPlayer().IsNull()) {
      FreeMonth = CurrentDate(game.World());
      game.SaveToSlot(Folder, "Слот 2");
    }
    dialogs::SetScripted(true);
    Main = std::make_unique<TfmMain>();
    Main->SetSaveFolder(Folder);
    Main->SetQuiet(true);
    Main->show();
    Main->LoadGame("Слот 1");
    QApplication::processEvents();
  }
  ~TLateGame() {
    Main.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
};

std::unique_ptr<TLateGame>& LateGameHolder() {
  static std::unique_ptr<TLateGame> game;
  return game;
}

TLateGame& LateGame() {
  std::unique_ptr<TLateGame>& game = LateGameHolder();
  if (game == nullptr) game = std::make_unique<TLateGame>();
  return *game;
}

void BM_UpdateAllViewsLateGame(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  main.LoadGame("Слот 1");
  // The busiest view of the overview: every offer with its payload and rocket search.
  main.Space()->SetView(TSpaceView(state.range(0)));
  for (auto _ : state) {
    main.UpdateAllViews();
    QApplication::processEvents();  // layout and paint of what changed
  }
  state.counters["entities"] = main.World().EntitiesCount();
}
BENCHMARK(BM_UpdateAllViewsLateGame)
    ->Arg(int(TSpaceView::svActive))
    ->Arg(int(TSpaceView::svBases))
    ->Arg(int(TSpaceView::svMissions))
    ->Arg(int(TSpaceView::svExperiments))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The next-turn click that plays a month: the automatic save (files synced), the turn and the
// refresh. Every click starts from the same game, loaded again outside the timing, and the
// month must have advanced.
void BM_NextTurnClickLateGame(benchmark::State& state) {
  TLateGame& late = LateGame();
  TfmMain& main = *late.Main;
  if (late.FreeMonth < 0) {
    state.SkipWithError("no month of the campaign leaves nothing waiting");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    main.LoadGame("Слот 2");
    main.Space()->SetView(TSpaceView::svActive);
    QApplication::processEvents();
    const bool ready = main.Running() && CurrentDate(main.World()) == late.FreeMonth;
    state.ResumeTiming();
    main.NextTurn();
    QApplication::processEvents();
    state.PauseTiming();
    const bool played = main.Running() && CurrentDate(main.World()) == late.FreeMonth + 1;
    state.ResumeTiming();
    if (!ready || !played) {
      state.SkipWithError("the click did not play the month");
      break;
    }
  }
  state.counters["month"] = late.FreeMonth;
}
BENCHMARK(BM_NextTurnClickLateGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(24);

// A new window shown on the late game's save folder, quiet, with no game yet.
std::unique_ptr<TfmMain> ShownLateWindow(const TLateGame& late) {
  auto window = std::make_unique<TfmMain>();
  window->SetSaveFolder(late.Folder);
  window->SetQuiet(true);
  window->show();
  return window;
}

// The 600-month game loaded into a window that has shown no game yet: every screen built for
// it (research tree, fleet cards, style sheets polished), refreshed, laid out and painted. The
// first window of the process also loads the fonts' glyphs, which a later window finds ready.
void BM_LoadLateGameNewWindow(benchmark::State& state) {
  TLateGame& late = LateGame();
  for (auto _ : state) {
    state.PauseTiming();
    auto window = ShownLateWindow(late);
    QApplication::processEvents();
    state.ResumeTiming();
    window->LoadGame("Слот 1");
    QApplication::processEvents();
    state.PauseTiming();
    const bool loaded = window->Running();
    window.reset();
    state.ResumeTiming();
    if (!loaded) {
      state.SkipWithError("the game did not load");
      break;
    }
  }
}
BENCHMARK(BM_LoadLateGameNewWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The first opening of a tab after that load: a screen behind a closed tab builds and draws what
// it shows when its tab opens (argument: the tab, in tab order), laid out and painted.
void BM_FirstTabOpenLateGame(benchmark::State& state) {
  TLateGame& late = LateGame();
  const auto tab = TGameTab(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto window = ShownLateWindow(late);
    window->LoadGame("Слот 1");
    QApplication::processEvents();
    state.ResumeTiming();
    window->SelectTab(tab);
    QApplication::processEvents();
    state.PauseTiming();
    const bool opened = window->CurrentTab() == tab;
    window.reset();
    state.ResumeTiming();
    if (!opened) {
      state.SkipWithError("the tab did not open");
      break;
    }
  }
}
BENCHMARK(BM_FirstTabOpenLateGame)
    ->DenseRange(int(TGameTab::Research), int(TGameTab::Missions))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// The window's peak memory (its resident set at its highest, VmHWM) in a process of its own,
// offscreen, as a player starts it: with no game (argument 0) or with the 600-month game loaded
// at start (1); it quits 0.3 s later. The process is read every 5 ms while it runs. The program
// is the one built beside the benchmark, or ZELVORA_BENCH_WINDOW (another build, for a before
// and after in one run).
void BM_WindowPeakMemory(benchmark::State& state) {
  TLateGame& late = LateGame();
  const std::filesystem::path home = late.Folder / "home";
  std::filesystem::create_directories(home);
  const char* other = std::getenv("ZELVORA_BENCH_WINDOW");
  const std::string program = other != nullptr && *other != '\0' ? other : ZELVORA_WINDOW_PROGRAM;
  std::vector<std::string> words = {program, "--saves=" + late.Folder.string(),
                                    "--quiet", "--exit"};
  if (state.range(0) != 0) words.push_back("--load=Слот 1");
  std::vector<std::string> settings = {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.string(),
                                       "XDG_DATA_HOME=" + home.string(),
                                       "XDG_CONFIG_HOME=" + home.string(),
                                       "ZELVORA_SETTINGS=" + (home / "settings.ini").string()};
  const auto own = ptrdiff_t(settings.size());
  for (char** at = environ; *at != nullptr; ++at) {
    const std::string_view line = *at;
    const auto name = [](std::string_view text) { return text.substr(0, text.find('=') + 1); };
    const bool replaced = std::any_of(settings.begin(), settings.begin() + own,
                                      [&](const std::string& mine) { return name(mine) == name(line); });
    if (!replaced) settings.emplace_back(line);
  }
  const auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
  };
  std::vector<char*> argv = pointers(words);
  std::vector<char*> envp = pointers(settings);
  const auto highWater = [](pid_t child) {
    std::ifstream status("/proc/" + std::to_string(child) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0L;  // gone, or not yet its own program
  };
  long peakKB = 0;
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("the window's program did not start");
      break;
    }
    int status = 0;
    long seen = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
      seen = std::max(seen, highWater(child));
      ::usleep(5000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || seen == 0) {
      state.SkipWithError("the window did not run to its end");
      break;
    }
    peakKB = std::max(peakKB, seen);
  }
  state.counters["peakMB"] = double(peakKB) / 1024.0;
}
BENCHMARK(BM_WindowPeakMemory)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The click while a mission waits: no month is played, the missions tab opens on the mission.
void BM_NextTurnClickMissionWaits(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  main.LoadGame("Слот 1");
  main.Space()->SetView(TSpaceView::svActive);
  QApplication::processEvents();
  if (main.Game().MissionWaitingForPlayer().IsNull()) {
    state.SkipWithError("no mission waits in the 600-month game");
    return;
  }
  const int32_t month = CurrentDate(main.World());
  for (auto _ : state) {
    main.NextTurn();
    QApplication::processEvents();
  }
  if (CurrentDate(main.World()) != month) state.SkipWithError("a month was played");
}
BENCHMARK(BM_NextTurnClickMissionWaits)->Unit(benchmark::kMillisecond)->UseRealTime();

// The research tree built from the game's content: every card, mark and line, then the first
// redraw; with the research tab open (1) the layout and paint of the page shown are included.
void BM_FillResearchLateGame(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  auto& research = *static_cast<TfrResearch*>(main.Screen(TGameTab::Research));
  main.SelectTab(state.range(0) != 0 ? TGameTab::Research : TGameTab::Space);
  QApplication::processEvents();
  for (auto _ : state) {
    research.FillResearch();
    research.UpdateResearch();
    QApplication::processEvents();
  }
  main.SelectTab(TGameTab::Space);
}
BENCHMARK(BM_FillResearchLateGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two screens' share of the refresh after an action: their redraws as UpdateAllViews runs
// them, with the space tab (argument 0) or one of theirs (1, 2) open, layout and paint included.
void TwoScreensRefresh(benchmark::State& state, TGameTab first, TGameTab second) {
  TfmMain& main = *LateGame().Main;
  const TGameTab tabs[] = {TGameTab::Space, first, second};
  main.SelectTab(tabs[state.range(0)]);
  QApplication::processEvents();
  TScreen& one = *main.Screen(first);
  TScreen& other = *main.Screen(second);
  for (auto _ : state) {
    one.Refresh();
    other.Refresh();
    QApplication::processEvents();
  }
  main.SelectTab(TGameTab::Space);
}

void BM_ResearchAndBuildingsRefreshLateGame(benchmark::State& state) {
  TwoScreensRefresh(state, TGameTab::Research, TGameTab::Buildings);
}
BENCHMARK(BM_ResearchAndBuildingsRefreshLateGame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The whole refresh with the research (1), buildings (2), rocket (3), payload (4), missions (5)
// or saves (6) tab open.
void BM_UpdateAllViewsOnTabLateGame(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  const TGameTab tabs[] = {TGameTab::Space,   TGameTab::Research, TGameTab::Buildings,
                           TGameTab::Rocket,  TGameTab::Payload,  TGameTab::Missions,
                           TGameTab::Saves};
  main.SelectTab(tabs[state.range(0)]);
  QApplication::processEvents();
  for (auto _ : state) {
    main.UpdateAllViews();
    QApplication::processEvents();
  }
  main.SelectTab(TGameTab::Space);
}
BENCHMARK(BM_UpdateAllViewsOnTabLateGame)
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The rocket tab's share of the refresh on the late game: the fleet (0), its archive (1), or
// the designer showing the first saved design (2), laid out and painted.
void BM_RocketTabRefreshLateGame(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  main.SelectTab(TGameTab::Rocket);
  auto& tab = *static_cast<TfrRocketTab*>(main.Screen(TGameTab::Rocket));
  tab.ShowFleet();
  if (state.range(0) == 1 && !tab.Fleet()->ShowArchived())
    static_cast<QAbstractButton*>(tab.Fleet()->findChild<QWidget*>("btFleetArchive"))->click();
  if (state.range(0) == 2) {
    const std::vector<TECSEntity> designs = RocketFleetListShown(main.World(), false).Designs;
    if (!designs.empty() && !tab.Fleet()->Cards().empty())
      static_cast<QAbstractButton*>(
          tab.Fleet()->Cards()[0]->findChild<QWidget*>("btAction"))->click();
  }
  QApplication::processEvents();
  for (auto _ : state) {
    tab.Refresh();
    QApplication::processEvents();
  }
  state.counters["designs"] = double(main.World().Count<TRocketTemplate>());
  if (tab.Fleet()->ShowArchived())
    static_cast<QAbstractButton*>(tab.Fleet()->findChild<QWidget*>("btFleetArchive"))->click();
  tab.ShowFleet();
  main.SelectTab(TGameTab::Space);
}
BENCHMARK(BM_RocketTabRefreshLateGame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The designers' and fleets' share: the rocket and payload tabs, each showing its fleet; with
// the space tab open (0) both fleets are refreshed unseen.
void BM_DesignersShareOfRefreshLateGame(benchmark::State& state) {
  TwoScreensRefresh(state, TGameTab::Rocket, TGameTab::Payload);
  TECSWorld& world = LateGame().Main->World();
  state.counters["rockets"] = double(world.Count<TRocketTemplate>());
  state.counters["payloads"] = double(world.Count<TPayloadTemplate>());
}
BENCHMARK(BM_DesignersShareOfRefreshLateGame)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A design's picture redrawn after an edit: the launch show's model rebuilt from the engine
// counts and rendered at the designer's size, for a one-stage rocket, a three-stage one with
// boosters and a wide two-stage one.
void BM_RocketPreviewRedraw(benchmark::State& state) {
  static const std::vector<int32_t> rockets[] = {{1}, {4, 2, 1}, {9, 9}};
  TRocketPreview preview;
  // The designer's size at 1x and, in device pixels, at a scale factor of 2.
  preview.resize(104 * int(state.range(1)), 200 * int(state.range(1)));
  const std::vector<int32_t>& counts = rockets[state.range(0)];
  std::vector<int32_t> other = counts;
  other.push_back(1);
  bool flip = false;
  for (auto _ : state) {
    preview.ShowRocket((flip = !flip) ? counts : other);
    preview.Render();
  }
}
BENCHMARK(BM_RocketPreviewRedraw)
    ->ArgsProduct({{0, 1, 2}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The problems panel over a rocket design carrying as many problems as a design can hold (15),
// all discovered, in every state a card can show; one card expanded.
struct TPanelGame {
  std::unique_ptr<TfmMain> Main;
  TfrProblemsPanel* Panel = nullptr;

  TPanelGame() {
    SeedRandom(2);
    dialogs::SetScripted(true);
    Main = std::make_unique<TfmMain>();
    Main->SetQuiet(true);
    Main->SetSaveFolder(std::filesystem::temp_directory_path());
    Main->show();
    Main->NewGame();
    TECSWorld& world = Main->World();
    const TECSEntity design = world.NewEntity();
    design.Add(TRocketProject{"Р-7 «Семёрка» с очень длинным названием"});
    design.Add(TRocketTemplate{});
    design.Add(TDesignXP{3});
    const std::vector<TECSEntity> templates = ApplicableTemplates(design, true);
    TProblems list;
    for (size_t i = 0; i < list.items.size(); ++i) {
      const TECSEntity problem = CreateProblemInstance(design, templates[i % templates.size()]);
      TProblemKnown known{TProblemFact::pfName};
      for (int32_t f = 1; f < int32_t(i % 8); ++f) known.Include(TProblemFact(f));
      problem.Set(TProblemInfo{int32_t(i * 7 % 100), known});
      problem.Set(TProblemState{i % 5 == 4, i % 3 == 1});
      if (i % 4 == 2) {
        problem.Add(TProblemActivity{TProblemAction::paGroundTest});
        problem.Add(TFutureEvent{2, "Наземные испытания"});
      }
      list.items[i] = problem;
      list.count = int32_t(i + 1);
    }
    design.Add(list);
    Panel = new TfrProblemsPanel(*Main, TProblemsSide::Rocket, Main.get());
    Panel->setGeometry(0, 48, TfrProblemsPanel::PanelWidth, TfrProblemsPanel::PanelHeight);
    Panel->ShowData(design);
    Panel->ShowFull();
    Panel->ExpandFirst();
    QApplication::processEvents();
  }
};

// One render of the panel, then the layout and paint of what changed (argument 0), or a paint
// of the whole panel (argument 1).
std::unique_ptr<TPanelGame>& PanelGameHolder() {
  static std::unique_ptr<TPanelGame> game;
  return game;
}

void BM_ProblemsPanelRender(benchmark::State& state) {
  std::unique_ptr<TPanelGame>& holder = PanelGameHolder();
  if (holder == nullptr) holder = std::make_unique<TPanelGame>();
  TPanelGame& game = *holder;
  for (auto _ : state) {
    game.Panel->Render();
    if (state.range(0) == 1) game.Panel->repaint();
    QApplication::processEvents();
  }
  state.counters["cards"] = double(game.Panel->Cards().size());
}
BENCHMARK(BM_ProblemsPanelRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The payload tab's share of the refresh after an action: its own redraw (the fleet's cards, or
// the designer on the first saved design) with the layout and paint it causes.
void BM_PayloadTabRefreshLateGame(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  auto& tab = *static_cast<TfrPayloadTab*>(main.Screen(TGameTab::Payload));
  main.SelectTab(TGameTab::Payload);
  const bool designer = state.range(0) == 1;
  const TFleetListShown fleet = PayloadFleetListShown(main.World(), false);
  if (designer && !fleet.Designs.empty()) {
    (void)OpenPayloadDesign(fleet.Designs.front());
    tab.ShowEditor();
  }
  QApplication::processEvents();
  for (auto _ : state) {
    tab.Refresh();
    QApplication::processEvents();
  }
  state.counters["designs"] = double(fleet.Designs.size());
  tab.ShowFleet();
  main.SelectTab(TGameTab::Space);
}
BENCHMARK(BM_PayloadTabRefreshLateGame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The design's picture beside the slots, drawn again (at the size the designer gives it, at
// 1x and 2x) for each of the show's payload models.
void BM_PayloadPreviewRedraw(benchmark::State& state) {
  const auto kind = TPayloadModelKind(state.range(0));
  const int scale = int(state.range(1));
  TPayloadPreview preview;
  preview.Show({kind, kind == TPayloadModelKind::pmSoyuz});
  TScenePainter painter;
  const int width = 112 * scale, height = 183 * scale;
  for (auto _ : state) {
    preview.Frame(float(width) / float(height));
    benchmark::DoNotOptimize(painter.Render(preview.Scene(), width, height));
  }
}
BENCHMARK(BM_PayloadPreviewRedraw)
    ->ArgsProduct({{int(TPayloadModelKind::pmSputnik1), int(TPayloadModelKind::pmSputnik2),
                    int(TPayloadModelKind::pmVostok), int(TPayloadModelKind::pmSoyuz),
                    int(TPayloadModelKind::pmLK)},
                   {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The missions tab's share of the refresh on the late game with as many missions accepted as
// the limit allows, the one shown choosing its rocket (the page listing every launcher and kick
// stage, each card checked against the mission): its redraw with the space tab (0) or the missions tab (1) open, layout and paint
// included.
void BM_MissionsRefreshLateGame(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  main.LoadGame("Слот 1");
  TECSWorld& world = main.World();
  for (auto [mission, data] : world.Each<TMission>()) {
    (void)data;
    if (!MissionSlotFree(world)) break;
    (void)AcceptMission(mission);
  }
  // The last accepted mission goes back to choosing its rocket (the game is loaded again after).
  TECSEntity shown;
  for (auto [mission, status] : world.Each<TMissionStatus>()) {
    (void)status;
    shown = mission;
  }
  if (!shown.IsNull()) shown.Set(TMissionStatus::SelectingRocket);
  main.UpdateAllViews();
  main.Missions()->SelectMission(shown);
  main.SelectTab(state.range(0) == 1 ? TGameTab::Missions : TGameTab::Space);
  QApplication::processEvents();
  TScreen& missions = *main.Screen(TGameTab::Missions);
  for (auto _ : state) {
    missions.Refresh();
    QApplication::processEvents();
  }
  state.counters["accepted"] = double(AcceptedMissionCount(world));
  state.counters["launchers"] = double(world.Count<TRocketTemplate>());
  main.SelectTab(TGameTab::Space);
  main.LoadGame("Слот 1");
}
BENCHMARK(BM_MissionsRefreshLateGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One tick of the mission launch page's 900 ms script on the late game: the next telemetry
// line with its problem check, and the line added to the memo. The payload's problems are taken
// away so that no tick stops the script, and the script starts again before it runs out.
void BM_MissionLaunchScriptTick(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  main.LoadGame("Слот 1");
  TECSWorld& world = main.World();
  TECSEntity mission;
  for (auto [m, status] : world.Each<TMissionStatus>()) {
    (void)status;
    if (m.Has<TSelectedPayload>() && m.Has<TMissionStages>()) {
      mission = m;
      break;
    }
  }
  if (mission.IsNull()) {
    state.SkipWithError("no accepted mission with a payload in the late game");
    return;
  }
  mission.Put(TMissionStatus::Flight);
  if (!mission.Has<TCurrentStage>()) mission.Put(TCurrentStage{1});
  if (mission.Has<TFutureEvent>()) mission.Remove<TFutureEvent>();
  if (mission.Has<TStageComplete>()) mission.Remove<TStageComplete>();
  if (mission.Has<TMissionLinkLost>()) mission.Remove<TMissionLinkLost>();
  TECSEntity{&world, mission.Get<TSelectedPayload>().v.Id}.Put(TProblems{});
  TfrMissionLaunch page(main);
  page.resize(360, 421);
  page.show();
  page.SetMission(mission);
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    TScript script;
    if (!mission.TryGet(script) || script.next >= script.count) StartStageScript(mission);
    state.ResumeTiming();
    page.OnScriptTick();
  }
}
BENCHMARK(BM_MissionLaunchScriptTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TZelvoraApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The windows go before the application.
  LateGameHolder().reset();
  PanelGameHolder().reset();
  benchmark::Shutdown();
  return 0;
}
