// Timeline derivation and the per-frame update of the launch show.
#include "launch3d/launch_sequence.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float IgnitionTime = 2.1f;
constexpr float LiftoffTime = 3.0f;
constexpr float PhaseHold = 0.7f;  // how long staging and fairing phases stay shown
}  // namespace

// Derives every event time from the stage count, then resets the run. With three stages the
// interval is 23.3, so separations fall at 33.3 and 56.7 and the fairing drops at 45, midway
// between them.
void TLaunchSequence::Configure(int32_t stageCount, bool hasFairing, float finalPitch) {
  FStageCount = stageCount > 0 ? stageCount : 1;
  // A single stage never gets a fairing, so its zero FFairingTime is never compared with the
  // clock.
  FHasFairing = hasFairing && FStageCount >= 2;
  FFinalPitch = std::clamp(finalPitch, 0.0f, 90.0f);
  const int32_t n = FStageCount;
  if (n == 1) {
    FSepInterval = 70;
    FSepStart = 80;
    FMaxTime = 22;
    // Equal turn limits make Update skip the pitch step, which would otherwise divide by their
    // zero difference.
    FTurnStart = 1e9f;  // no pitch-over: a single stage climbs vertically
    FTurnEnd = 1e9f;
    FFairingTime = 0;
  } else {
    const float a = 70.0f / float(n);
    FSepInterval = a;
    FSepStart = a + 10;
    FMaxTime = 90;
    FTurnStart = 8;
    FTurnEnd = 59;
    FFairingTime = a * 1.5f + 10;
  }

  FCheckpoints.clear();
  using K = TLaunchCheckpointKind;
  FCheckpoints.push_back({0, K::lcPreLaunch, 0});
  FCheckpoints.push_back({IgnitionTime, K::lcIgnition, 0});
  FCheckpoints.push_back({LiftoffTime, K::lcAscent, 0});
  if (FHasFairing) FCheckpoints.push_back({FFairingTime, K::lcFairing, 0});
  for (int32_t i = 0; i <= n - 2; ++i)
    FCheckpoints.push_back({float(i) * FSepInterval + FSepStart, K::lcStageSep, i + 1});
  // Each stage's midpoint lies between its own start and end: with two stages, (3 + 45) / 2 = 24
  // and (45 + 90) / 2 = 67.5.
  for (int32_t i = 0; i <= n - 1; ++i) {
    const float start = i == 0 ? LiftoffTime : float(i - 1) * FSepInterval + FSepStart;
    const float end = i < n - 1 ? float(i) * FSepInterval + FSepStart : FMaxTime;
    FCheckpoints.push_back({(start + end) / 2, K::lcMidStage, i + 1});
  }
  FCheckpoints.push_back({FMaxTime, K::lcFinal, 0});
  // Stable: checkpoints at equal times keep the order in which they were collected.
  std::stable_sort(FCheckpoints.begin(), FCheckpoints.end(),
                   [](const TLaunchCheckpoint& a, const TLaunchCheckpoint& b) { return a.Time < b.Time; });
  Reset();
}

// Clears only the state of the run; the configured times and checkpoints stay, so Start can replay
// the same timeline.
void TLaunchSequence::Reset() {
  FTime = 0;
  FPhase = TLaunchPhase::lpIdle;
  FRocketY = FRocketX = FPitch = FVelocity = FArmOpen = FFlame = 0;
  FFinished = false;
  FSeparations = 0;
  FLastSepTime = 0;
  FFairingDropped = false;
  FFairingDropTime = 0;
  if (FStageCount < 1) FStageCount = 1;
}

void TLaunchSequence::Start() {
  Reset();
  FPhase = TLaunchPhase::lpIgnition;
}

void TLaunchSequence::Update(float delta) {
  if (FPhase == TLaunchPhase::lpIdle || FFinished) return;
  const float t = FTime + delta;
  FTime = t;

  // Thrust builds to 0.55 at ignition and to 1 at liftoff; the sine then flickers it between 85%
  // and 100% of that.
  float ramp = 1;
  if (t < IgnitionTime)
    ramp = t / IgnitionTime * 0.55f;
  else if (t < LiftoffTime)
    ramp = (t - IgnitionTime) / 0.9f * 0.45f + 0.55f;
  FFlame = ramp * ((std::sin(t * 34.0f) * 0.5f + 0.5f) * 0.15f + 0.85f);
  if (t >= FMaxTime - FFlameCutoff) FFlame *= std::clamp((FMaxTime - t) / FFlameCutoff, 0.0f, 1.0f);

  FArmOpen = t <= IgnitionTime ? 0.0f : std::min((t - IgnitionTime) / 0.9f, 1.0f);

  if (t > LiftoffTime) {
    // Velocity is advanced before position, so the path depends slightly on the frame step.
    FVelocity += delta * 3;
    if (FTurnEnd > FTurnStart) {
      const float progress = std::clamp((t - FTurnStart) / (FTurnEnd - FTurnStart), 0.0f, 1.0f);
      // The sine turns quickly at first and eases into the final pitch: halfway through, at 33.5,
      // a final 90 gives about 63.6 degrees from vertical.
      FPitch = std::sin(progress * std::numbers::pi_v<float> / 2) * FFinalPitch;
    }
    const float pitch = FPitch * std::numbers::pi_v<float> / 180;
    FRocketY += delta * std::cos(pitch) * FVelocity;
    FRocketX += delta * std::sin(pitch) * FVelocity;
  }

  // A loop, because one long step may cross several separation times.
  while (FSeparations < FStageCount - 1 && t >= float(FSeparations) * FSepInterval + FSepStart) {
    ++FSeparations;
    FLastSepTime = t;
  }
  if (FHasFairing && !FFairingDropped && t >= FFairingTime) {
    FFairingDropped = true;
    FFairingDropTime = t;
  }

  // Order sets priority: a recent fairing drop hides staging, and both hide the clock-based
  // phases.
  if (FFairingDropped && t - FFairingDropTime < PhaseHold)
    FPhase = TLaunchPhase::lpFairing;
  else if (FSeparations > 0 && t - FLastSepTime < PhaseHold)
    FPhase = TLaunchPhase::lpStaging;
  else if (t < LiftoffTime)
    FPhase = TLaunchPhase::lpIgnition;
  else if (t < 4)
    FPhase = TLaunchPhase::lpLiftoff;
  else
    FPhase = TLaunchPhase::lpAscent;

  // Tested last so that completion overrides any phase chosen above; later updates then return
  // early.
  if (t >= FMaxTime) {
    FFinished = true;
    FPhase = TLaunchPhase::lpComplete;
  }
}
