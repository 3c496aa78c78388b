// How finely the launch show is drawn in a window above its normal scale, where its picture is
// scaled up anyway: at full size while the frames keep within their processor budget, a step
// coarser after each second of frames that missed it, and a step finer again after a second
// whose frames would keep the budget at the finer size, or else after some calm seconds, to try
// (a finer size that misses again waits twice as long before its next try). Plain logic, fed
// with measured times.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The processor time of the whole process so far (software OpenGL shades on threads of its
// own), in ms.
double ProcessCpuMs();

class TFrameBudget {
 public:
  static constexpr double BudgetMs = 10;  // processor time a frame, every thread together
  static constexpr int Window = 60;       // frames judged together: a second of the show
  // A gap longer than this between two frames is a pause (a problem shown), not a slow frame.
  static constexpr double PauseMs = 100;
  // A frame of more processor time than this is a one-off (a shader built, a model uploaded).
  static constexpr double StallMs = 50;
  // The share of each side of the full picture drawn at each step.
  // (A step must save more than scaling a coarser picture up costs beside doubling one.)
  static constexpr std::array<float, 3> Steps = {1.0f, 0.75f, 0.6f};
  // A step finer is taken at once when the frames would keep this share of the budget there.
  static constexpr double Headroom = 0.9;
  // Calm seconds before trying a step finer anyway, at first and at most.
  static constexpr int FirstPatience = 2, MostPatience = 32;

  // One frame: its processor time and the time since the frame before. True when the step
  // changed.
  bool Frame(double cpuMs, double sinceLastMs);
  int Step() const { return FStep; }
  float Scale() const { return Steps[size_t(FStep)]; }

 private:
  void Judge(double meanMs);

  int FStep = 0;
  int FFrames = 0;
  double FCpuMs = 0;
  int FCalm = 0;  // seconds within the budget at this step
  int FPatience = FirstPatience;
  bool FTrying = false;  // this step was taken on trial
};
