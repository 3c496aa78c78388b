// The clock and kinematics of the launch show: a fixed timeline derived from the rocket's stages,
// fairing and final pitch, advanced frame by frame, with the checkpoints where the show pauses to
// roll in-flight problems. Pure logic: it knows nothing of 3D objects.
#pragma once

#include <cstdint>
#include <vector>

enum class TLaunchPhase : uint8_t { lpIdle, lpIgnition, lpLiftoff, lpAscent, lpStaging, lpFairing, lpComplete };

enum class TLaunchCheckpointKind : uint8_t {
  lcPreLaunch,
  lcIgnition,
  lcAscent,
  lcStageSep,
  lcMidStage,
  lcFairing,
  lcFinal
};

struct TLaunchCheckpoint {
  float Time = 0;
  TLaunchCheckpointKind Kind = TLaunchCheckpointKind::lcPreLaunch;
  int32_t Stage = 0;  // separation number for lcStageSep, stage number for lcMidStage, else 0
  friend bool operator==(const TLaunchCheckpoint&, const TLaunchCheckpoint&) = default;
};

class TLaunchSequence {
 public:
  TLaunchSequence() = default;

  void Configure(int32_t stageCount, bool hasFairing, float finalPitch);
  void Reset();
  void Start();
  void Update(float delta);
  float TimeSinceLiftoff() const { return FTime - 3.0f > 0.0f ? FTime - 3.0f : 0.0f; }
  const std::vector<TLaunchCheckpoint>& Checkpoints() const { return FCheckpoints; }

  float Time() const { return FTime; }
  TLaunchPhase Phase() const { return FPhase; }
  float RocketY() const { return FRocketY; }
  float RocketX() const { return FRocketX; }
  float Pitch() const { return FPitch; }
  float Velocity() const { return FVelocity; }
  float ArmOpen() const { return FArmOpen; }
  float Flame() const { return FFlame; }
  int32_t StageCount() const { return FStageCount; }
  int32_t Separations() const { return FSeparations; }
  int32_t ActiveStage() const { return FSeparations; }
  float LastSeparationTime() const { return FLastSepTime; }
  bool HasFairing() const { return FHasFairing; }
  bool FairingDropped() const { return FFairingDropped; }
  bool Finished() const { return FFinished; }
  float MaxTime() const { return FMaxTime; }
  float SepInterval() const { return FSepInterval; }
  float FirstSepTime() const { return FSepStart; }
  float FairingTime() const { return FFairingTime; }
  float FinalPitch() const { return FFinalPitch; }

 private:
  float FTime = 0;
  TLaunchPhase FPhase = TLaunchPhase::lpIdle;
  float FRocketY = 0;
  float FRocketX = 0;
  float FPitch = 0;
  float FVelocity = 0;
  float FArmOpen = 0;
  float FFlame = 0;
  bool FFinished = false;
  int32_t FStageCount = 0;
  int32_t FSeparations = 0;
  float FLastSepTime = 0;
  bool FHasFairing = false;
  bool FFairingDropped = false;
  float FFairingDropTime = 0;
  float FFairingTime = 0;
  float FTurnStart = 0;
  float FTurnEnd = 0;
  float FSepStart = 80;
  float FSepInterval = 70;
  float FFinalPitch = 90;
  float FFlameCutoff = 1;
  float FMaxTime = 0;
  std::vector<TLaunchCheckpoint> FCheckpoints;
};
