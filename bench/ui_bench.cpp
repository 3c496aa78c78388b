// The window on a late-game world (the computer player's 600-month campaign): the refresh after
// every action with every landed screen redrawing, and the next-turn click with its automatic save.
#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "model/random_source.h"
#include "tools/autoplay/autoplay.h"
#include "mechanics/session/game_session.h"
#include "ui/app/application.h"
#include "ui/widgets/dialogs.h"
#include "ui/app/main_window.h"
#include "ui/space/space_view.h"
#include "launch3d/payload_preview.h"
#include "launch3d/view/scene_painter.h"
#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/design/fleet_lists.h"
#include "ui/designers/payload_tab.h"
#include "ui/designers/problems_panel.h"
#include "mechanics/problems/problem_generation.h"
#include "model/components.h"

namespace {
constexpr int32_t CampaignMonths = 600;

// One window holding the late game, made once for every benchmark of the program.
struct TLateGame {
  std::filesystem::path Folder = std::filesystem::temp_directory_path() /
                                 ("zelvora_ui_bench_" + std::to_string(::getpid()));
  std::unique_ptr<TfmMain> Main;

  TLateGame() {
    std::filesystem::create_directories(Folder);
    SeedRandom(1);
    TGameSession game = TGameSession::NewGame();
    Autoplay(game, CampaignMonths, {});
    game.SaveToSlot(Folder, "Слот 1");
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

TLateGame& LateGame() {
  static TLateGame game;
  return game;
}

void BM_UpdateAllViewsLateGame(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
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

void BM_NextTurnClickLateGame(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  main.Space()->SetView(TSpaceView::svActive);
  for (auto _ : state) {
    main.Space()->btNextTurnClick();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_NextTurnClickLateGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(24);
// The payload tab's share of the refresh after an action: its own redraw (the fleet's cards, or
// the designer on the first saved design) with the layout and paint it causes.
void BM_PayloadTabRefreshLateGame(benchmark::State& state) {
  TfmMain& main = *LateGame().Main;
  auto& tab = *static_cast<TfrPayloadTab*>(main.Screen(TGameTab::Payload));
  main.SelectTab(TGameTab::Payload);
  const bool designer = state.range(0) == 1;
  const TFleetList fleet = PayloadFleetList(main.World(), false);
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

// One render of the panel, then the layout and paint of what changed.
void BM_ProblemsPanelRender(benchmark::State& state) {
  static TPanelGame game;
  for (auto _ : state) {
    game.Panel->Render();
    QApplication::processEvents();
  }
  state.counters["cards"] = double(game.Panel->Cards().size());
}
BENCHMARK(BM_ProblemsPanelRender)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TZelvoraApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
