// The launch show's drawing size by its frames' processor time.
#include "launch3d/frame_budget.h"

#include <algorithm>
#include <ctime>

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool TFrameBudget::Frame(double cpuMs, double sinceLastMs) {
  if (sinceLastMs > PauseMs || cpuMs > StallMs) return false;
  FCpuMs += cpuMs;
  if (++FFrames < Window) return false;
  const int before = FStep;
  Judge(FCpuMs / FFrames);
  FFrames = 0;
  FCpuMs = 0;
  return FStep != before;
}

void TFrameBudget::Judge(double meanMs) {
  const bool trial = FTrying;
  FTrying = false;
  if (meanMs > BudgetMs) {
    FCalm = 0;
    if (trial) FPatience = std::min(2 * FPatience, MostPatience);
    if (FStep + 1 < int(Steps.size())) ++FStep;
    return;
  }
  if (trial) FPatience = FirstPatience;  // the finer size held
  ++FCalm;
  if (FStep == 0) return;
  // The frame's cost grows at most with its pixels (part of it is the same at any size), so
  // this foresees the finer step's cost from above.
  const double growth = double(Steps[size_t(FStep - 1)]) / double(Steps[size_t(FStep)]);
  const bool fits = meanMs * growth * growth < Headroom * BudgetMs;
  if (!fits && FCalm < FPatience) return;
  --FStep;
  FCalm = 0;
  FTrying = !fits;
}
