// Speed of the automatic save and of loading: a late-game world of 10 000 live entities spread
// over many storages, dumped to memory and read back.
#include <benchmark/benchmark.h>

#include "content/new_game.h"
#include "ecs/persistence/world_file.h"
#include "model/component_list.h"
#include "model/components.h"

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

BENCHMARK(DumpLateGame)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLateGame)->Unit(benchmark::kMillisecond);

}  // namespace
