// The 48 rocket engines, each opened by the Engines-page research node of its name (step 15).
#include <array>

#include "content/content_steps.h"
#include "content/hardware.h"

namespace {

// Holds the engine catalogue as a constant table and turns each row into an engine entity. A row's
// name serves both as the engine's name and as the key of its research node, so the Engines
// research page has to be built first and the two spellings must match exactly. Burn time is not a
// column: one constant supplies it for the whole table.
struct TEngineRow {
  const char* name;
  int32_t thrust;       // kN
  int32_t weight;       // kg
  int32_t impulse;      // s
  int32_t cost;         // K
  int32_t fuelCost;     // K per tonne of propellant
  int32_t reliability;  // %
  bool atmospheric;     // may fire in the dense atmosphere (first stage)
  bool restartable;     // may serve on a kick stage
};

// Burn time of every engine, in seconds.
constexpr int32_t kEngineMaxTime = 90;

// Short flags keep the last two table columns narrow. They read atmospheric first, then
// restartable: "Y, N" on "РД-108" gives it TEngineAtmospheric but not TEngineRestartable.
constexpr bool Y = true;
constexpr bool N = false;

// clang-format off
constexpr std::array<TEngineRow, 48> kEngines{{
    // name, thrust, weight, impulse, cost, fuel cost, reliability, atmospheric, restartable
    {"ОРМ-65", 2, 14, 215, 15, 1, 70, Y, Y},
    {"РД-101", 404, 888, 237, 150, 1, 70, Y, N},
    {"РД-200", 99, 218, 234, 150, 1, 70, Y, N},
    {"РД-211", 642, 635, 262, 200, 1, 70, Y, N},
    {"С2.253", 93, 300, 251, 150, 1, 70, Y, N},
    {"РД-108", 941, 1278, 315, 480, 1, 70, Y, N},
    {"РД-215", 870, 675, 289, 330, 1, 70, Y, N},
    {"РД-219", 883, 760, 293, 350, 1, 70, N, N},
    {"НК-9", 421, 360, 328, 350, 1, 70, Y, N},
    {"С1.5400", 64, 153, 339, 400, 1, 70, N, Y},
    {"РД-0105", 49, 125, 316, 250, 1, 70, N, Y},
    {"РД-0205", 605, 642, 325, 300, 1, 70, N, N},
    {"РД-0107", 298, 451, 326, 350, 1, 85, N, N},
    {"РД-109", 102, 210, 334, 300, 1, 70, N, N},
    {"НК-9В", 451, 640, 345, 500, 1, 70, N, Y},
    {"РД-0203", 559, 390, 311, 295, 1, 70, Y, N},
    {"РД-253", 1545, 1080, 316, 515, 1, 70, Y, N},
    {"РД-0208", 574, 540, 326, 300, 1, 70, N, N},
    {"РД-0206", 575, 552, 326, 260, 1, 70, N, N},
    {"РД-254", 1622, 1450, 327, 525, 1, 70, N, N},
    {"КДУ-414", 2, 16, 272, 60, 1, 70, N, Y},
    {"Луна-9 KTDU", 44, 220, 287, 100, 1, 70, N, Y},
    {"КТДУ-35", 4, 100, 278, 100, 1, 70, N, Y},
    {"С5.23", 158, 185, 303, 175, 1, 70, N, Y},
    {"РД-270М", 7159, 4470, 365, 4500, 2, 70, Y, N},
    {"РД-270", 6713, 4470, 322, 4500, 1, 70, Y, N},
    {"НК-15", 1681, 1489, 331, 670, 1, 70, Y, N},
    {"НК-21", 402, 875, 353, 500, 1, 70, N, Y},
    {"РД-858", 20, 50, 315, 800, 1, 70, Y, Y},
    {"КТДУ-417", 19, 81, 314, 200, 1, 70, N, Y},
    {"НК-15В", 1755, 1606, 346, 780, 1, 70, N, Y},
    {"KTDU-425", 19, 70, 312, 200, 1, 70, N, Y},
    {"РД-56", 70, 282, 448, 650, 1, 85, N, Y},
    {"РД-301", 98, 183, 400, 200, 2, 85, N, Y},
    {"РД-57", 392, 840, 457, 700, 1, 85, N, Y},
    {"РД-0410", 35, 1997, 910, 434, 1, 70, Y, Y},
    {"РД-170", 7904, 7750, 337, 2004, 1, 70, Y, N},
    {"РД-120", 833, 1125, 350, 750, 1, 85, N, Y},
    {"РД-8", 20, 95, 342, 150, 1, 70, N, Y},
    {"РД-701", 4004, 4420, 415, 5400, 1, 70, Y, N},
    {"РД-0120", 1961, 3449, 455, 5000, 1, 70, Y, N},
    {"S5.98M", 20, 95, 328, 500, 1, 85, N, Y},
    {"S5.92", 20, 75, 327, 600, 1, 70, N, Y},
    {"РД-704", 2002, 2420, 407, 3800, 1, 70, Y, N},
    {"РД-191", 2085, 2290, 338, 858, 1, 70, Y, N},
    {"РД-180", 4152, 5330, 338, 1240, 1, 70, Y, N},
    {"РД-0124", 294, 480, 359, 500, 1, 90, N, N},
    {"РД-0146", 98, 242, 463, 1500, 1, 90, N, Y},
}};
// clang-format on

}  // namespace

// Entities are created in table order, so moving a row changes the creation order. A name without
// a node throws before that row's entity is created, but engines from earlier rows stay in the
// world.
void AddEngines(TECSWorld& world) {
  // AddEngine takes the columns in another order, with restartable before atmospheric. "РД-0146"
  // passes thrust 98, reliability 90, true, false, burn time 90, fuel cost 1, cost 1500, impulse
  // 463, weight 242. Change the array size together with the rows: an extra row fails to compile,
  // while a missing one leaves a zero-filled row with a null name.
  for (const TEngineRow& r : kEngines)
    AddEngine(world, r.name, OpeningResearchNode(world, r.name), r.thrust, r.reliability,
              r.restartable, r.atmospheric, kEngineMaxTime, r.fuelCost, r.cost, r.impulse,
              r.weight);
}
