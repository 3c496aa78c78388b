// Per-frame cost of the launch show's scene: Update (timeline, staging, fairing, payload and
// ApplyVisuals) on a three-stage rocket with boosters and a payload, alone and with the walk a
// renderer makes over the scene graph. Heap allocations are counted by replacing the global
// operator new; a frame must make none.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "launch3d/launch_scene.h"
#include "launch_bench_scene.h"
#include "launch3d/scene_draw_list.h"

namespace {
std::atomic<uint64_t> Allocations{0};
}  // namespace

// The replacements below pair malloc with free on purpose; GCC cannot see that they replace
// the library's operators and warns about a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {


// What a renderer's frame costs on the CPU before any drawing: the draw list (opaque, then
// flames far to near) and every drawable's model-view-projection product.
float WalkScene(const TScene& scene, std::vector<TDrawItem>& items) {
  CollectDrawList(scene, items);
  const TMat4 viewProjection =
      scene.Camera.ProjectionMatrix(360.0f / 640.0f) * scene.Camera.ViewMatrix();
  float sink = 0;
  for (const TDrawItem& d : items) sink += (viewProjection * d.Model).M[12] * d.Opacity;
  return sink;
}

void RunFrames(benchmark::State& state, bool walk) {
  auto scene = ThreeStageLaunch();
  std::vector<TDrawItem> items;
  items.reserve(1024);  // a renderer keeps its list; more parts show up as the launch goes on
  uint64_t frames = 0, allocations = 0;
  for (auto _ : state) {
    if (scene->Sequence().Finished()) {
      state.PauseTiming();
      scene->Start();
      state.ResumeTiming();
    }
    const uint64_t before = Allocations.load(std::memory_order_relaxed);
    scene->Update(LaunchBenchFrame);
    if (walk) benchmark::DoNotOptimize(WalkScene(scene->Viewport(), items));
    allocations += Allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(frames);
}

void BM_LaunchSceneUpdate(benchmark::State& state) {
  RunFrames(state, false);
}
BENCHMARK(BM_LaunchSceneUpdate);

void BM_LaunchSceneUpdateAndWalk(benchmark::State& state) {
  RunFrames(state, true);
}
BENCHMARK(BM_LaunchSceneUpdateAndWalk);

// A whole launch from ignition to orbit, every separation and the fairing included.
void BM_WholeLaunch(benchmark::State& state) {
  auto scene = ThreeStageLaunch();
  uint64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene->Start();
    state.ResumeTiming();
    const uint64_t before = Allocations.load(std::memory_order_relaxed);
    while (!scene->Sequence().Finished()) {
      scene->Update(LaunchBenchFrame);
      ++frames;
    }
    allocations += Allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["frames"] = double(frames) / double(state.iterations());
  state.counters["allocs_per_launch"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_WholeLaunch)->Unit(benchmark::kMillisecond);

void BM_BuildRocketAndPayload(benchmark::State& state) {
  auto scene = ThreeStageLaunch();
  for (auto _ : state) {
    scene->SetEngines({4, 2, 1});
    benchmark::DoNotOptimize(scene->Rocket().Root);
  }
}
BENCHMARK(BM_BuildRocketAndPayload)->Unit(benchmark::kMicrosecond);

}  // namespace
