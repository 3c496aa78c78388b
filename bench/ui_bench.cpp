// The window on a late-game world (the computer player's 600-month campaign): the refresh after
// every action with every landed screen redrawing, and the next-turn click with its automatic save
// (and, as its own row, the click while a mission waits, which plays no month).
#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "mechanics/turn/calendar.h"
#include "model/random_source.h"
#include "tools/autoplay/autoplay.h"
#include "mechanics/session/game_session.h"
#include "ui/app/application.h"
#include "ui/widgets/dialogs.h"
#include "ui/app/main_window.h"
#include "ui/space/space_view.h"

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
    main.Space()->btNextTurnClick();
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
    main.Space()->btNextTurnClick();
    QApplication::processEvents();
  }
  if (CurrentDate(main.World()) != month) state.SkipWithError("a month was played");
}
BENCHMARK(BM_NextTurnClickMissionWaits)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TZelvoraApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  LateGameHolder().reset();  // the window goes before the application
  benchmark::Shutdown();
  return 0;
}
