// The problem → chances → roll flow of a launch as the player watches it, without a window: at
// each checkpoint a problem may fire; the screen shows its text, the mission's log, mission
// control's fail chance and the fix button's caption; the fix either resolves at once (a certain
// outcome) or animates a stored roll first; the resolution then says whether the show goes on.
// The launch viewer, its debug launch and the mission launch page all go through it.
//
// A debug launch flies a rocket without a mission: with forced problems, every checkpoint fires
// one with a fail chance of 1 %, rolled from the show's own generator, so watching it never
// changes the game's random sequence.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ecs/ecs.h"

class TLaunchProblemShow {
 public:
  // The launch of a mission in status Launch: its log is cleared and its launch script put.
  static TLaunchProblemShow ForMission(TECSEntity mission);
  // A debug launch; `seed` feeds the show's own generator.
  static TLaunchProblemShow ForDebug(bool forceProblems, uint32_t seed);

  bool Debug() const { return FDebug; }
  TECSEntity Mission() const { return FMission; }

  // One checkpoint of `checkpointCount`: the text of a problem that fired (empty text when it
  // has none), or nothing.
  std::optional<std::string> Checkpoint(int32_t checkpointCount);
  // The lines the problem box lists under the problem's text: the mission's log.
  std::vector<std::string> Log() const;
  // Mission control's chance to fail against the problem waiting (0 with none).
  int32_t FailChance() const;
  // "Устранить", "Провал" (certain failure) or "Проблема решена" (certain success).
  std::string FixCaption() const;
  // The roll to animate before resolving (1..100), or nothing when the outcome is certain.
  std::optional<int32_t> RollToShow() const;

  struct TResolution {
    std::string Closing;  // the closing line for the problem box (may be empty)
    bool ShowEnds = false;  // the mission was lost (or the debug roll failed)
  };
  TResolution Resolve();
  // The show reached its end: the game ends the launch unless the mission was lost or its link
  // went. Nothing for a debug launch.
  void Finish();

 private:
  bool FDebug = false;
  bool FForceProblems = false;
  TECSEntity FMission;
  bool FDebugPending = false;
  int32_t FDebugRoll = 0;
  std::minstd_rand FDebugRandom;
};
