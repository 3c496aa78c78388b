// A 50-year campaign played by the computer player, with the automatic save off and on, and a
// 2 000-month one without saves: months per second of the whole game (rules, player and, with
// the save, one slot written a month).
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "model/random_source.h"
#include "tools/autoplay/autoplay.h"
#include "mechanics/session/game_session.h"

namespace {

constexpr int32_t CampaignMonths = 600;
constexpr int32_t LongCampaignMonths = 2000;

void PlayCampaign(benchmark::State& state, bool autosave, int32_t campaignMonths = CampaignMonths) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("zelvora_autoplay_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  TAutoplayOptions options;
  if (autosave) options.AutosaveFolder = folder;
  int64_t months = 0;
  int32_t completed = 0;
  for (auto _ : state) {
    SeedRandom(uint64_t(state.range(0)));
    TGameSession game = TGameSession::NewGame();
    const TAutoplaySummary summary = Autoplay(game, campaignMonths, options);
    months += summary.monthsPlayed;
    completed = summary.programmeCompleted;
    benchmark::DoNotOptimize(summary);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  state.counters["months/s"] = benchmark::Counter(double(months), benchmark::Counter::kIsRate);
  state.counters["programme"] = completed;
}

void BM_Autoplay600Months(benchmark::State& state) {
  PlayCampaign(state, false);
}
void BM_Autoplay600MonthsAutosave(benchmark::State& state) {
  PlayCampaign(state, true);
}
void BM_Autoplay2000Months(benchmark::State& state) {
  PlayCampaign(state, false, LongCampaignMonths);
}

BENCHMARK(BM_Autoplay600Months)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_Autoplay600MonthsAutosave)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_Autoplay2000Months)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
