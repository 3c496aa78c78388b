// Design work on saved rocket and payload designs: the months of development, ground testing on
// the test range, and the design experience that testing and flights earn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// Starts `months` of development on a saved design; it completes through its future event.
void StartDesignWork(TECSEntity design, int32_t months);
// A designer's "start design work" once `can`, the design's own check (complete, and `cost` in
// hand), passed: pays `cost`, then saves the working copy with `save` and starts `months` of
// development on the saved design. A refusal changes nothing.
TActionResult SaveAndStartDesignWork(TECSEntity project, TActionResult can, int32_t cost,
                                     int32_t months, TECSEntity (*save)(TECSEntity project));

struct TDesignProgress {
  int32_t done = 0;
  int32_t total = 0;
};
// Months done and total while the design is under development; nothing otherwise.
std::optional<TDesignProgress> DesignProgress(TECSEntity design);

// Experience a test gives per month and the percent chance per month that it finds a problem:
// doubled from test range level 3.
int32_t TestingXpPerMonth(TECSWorld& world);
int32_t TestingFindChance(TECSWorld& world);

// Starts or stops ground testing of a ready design. Starting stops the other tests the range
// cannot run alongside: all of them below range level 2, those of the same kind from level 2.
// False (nothing changes) without a design or while it is under development.
[[nodiscard]] bool ToggleDesignTesting(TECSEntity design);

// Adds experience to a set design (nothing for 0).
void AddDesignXP(TECSEntity design, int32_t n);
// Pays n experience points; false (nothing changes) without a design or without enough.
[[nodiscard]] bool SpendDesignXP(TECSEntity design, int32_t n);

// Turn: development whose event completed ends and is reported.
class TFinishDesigns : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Turn: every design under test that is not under development gains experience and may reveal
// one of its undiscovered problems.
class TProcessDesignTesting : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
