// Speed of the automatic save and of loading: a late-game world of 10 000 live entities spread
// over many storages, dumped to memory and read back; and the whole automatic save of a played
// 600-month game, files synced to the disk.
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "content/new_game.h"
#include "ecs/persistence/world_file.h"
#include "mechanics/session/game_session.h"
#include "model/component_list.h"
#include "model/components.h"
#include "model/random_source.h"
#include "model/save_game.h"
#include "tools/autoplay/autoplay.h"

namespace {

// A new game grown to `live` entities with the kinds of records a long campaign accumulates:
// flight logs, problem instances with histories, finished missions with scripts, designs.
std::unique_ptr<TECSWorld> LateGameWorld(int32_t live) {
  auto w = std::make_unique<TECSWorld>();
  CreateNewGame(*w);
  const TECSEntity someMission = w->Unpack(w->Storage<TMission>().Dense[0]);
  for (int32_t i = 0; w->EntitiesCount() < live; ++i) {
    TECSEntity e = w->NewEntity();
    switch (i % 4) {
      case 0:
        e.Add(TMissionNotification{someMission, "Телеметрия: ступень работает штатно, высота растет"});
        break;
      case 1: {
        TProblemLog log;
        log.logCount = 3;
        for (int k = 0; k < 3; ++k) log.log[size_t(k)] = {"Март 1961", "Наземные испытания: проблема обнаружена"};
        e.Add(log);
        e.Add(TProblemChances{10, 20});
        e.Add(TProblemInfo{40, {}});
        break;
      }
      case 2: {
        TScript script;
        script.count = 6;
        for (int k = 0; k < 6; ++k) script.lines[size_t(k)] = "Отделение первой ступени";
        e.Add(script);
        e.Add(TPrimaryFinished{i});
        break;
      }
      default:
        e.Add(TPartData{"ПН-Стрела-3", 1200, 45, 6});
        e.Add(TPartReliability{87});
        e.Add(TPayloadTemplate{});
        break;
    }
  }
  return w;
}

void DumpLateGame(benchmark::State& state) {
  auto w = LateGameWorld(10000);
  size_t bytes = 0;
  for (auto _ : state) {
    TBinaryWriter writer;
    DumpWorld(*w, writer);
    bytes = writer.Size();
    benchmark::DoNotOptimize(writer.Bytes());
  }
  state.counters["file_bytes"] = double(bytes);
}

void LoadLateGame(benchmark::State& state) {
  auto w = LateGameWorld(10000);
  TBinaryWriter writer;
  DumpWorld(*w, writer);
  for (auto _ : state) {
    TBinaryReader reader(writer.Data());
    auto loaded = LoadWorld(reader, &RegisterAllComponentStorages);
    benchmark::DoNotOptimize(loaded.get());
  }
}

// What the next-turn button's save costs in the computer player's 600-month game of seed 1: the
// world written to the slot "Автосохранение" in a folder of the current directory (a real disk,
// where the temporary folder may be memory), both files synced, then swapped in. Wall time.
void AutosaveCampaign600(benchmark::State& state) {
  SeedRandom(1);
  TGameSession game = TGameSession::NewGame();
  const TAutoplaySummary played = Autoplay(game, 600, {});
  if (played.monthsPlayed != 600) {
    state.SkipWithError("the campaign stopped early");
    return;
  }
  const std::filesystem::path folder =
      std::filesystem::current_path() / ("zelvora_save_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (auto _ : state) SaveGame(game.World(), folder, AutosaveSlot);
  state.counters["file_bytes"] =
      double(std::filesystem::file_size(SlotFile(folder, AutosaveSlot, ".sav")));
  state.counters["entities"] = game.World().EntitiesCount();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(DumpLateGame)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLateGame)->Unit(benchmark::kMillisecond);
BENCHMARK(AutosaveCampaign600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
