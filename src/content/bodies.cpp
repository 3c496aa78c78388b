// The ten bodies of the solar system and the mission counter.
#include "content/bodies.h"

#include <array>
#include <string_view>

#include "content/content_steps.h"

namespace {

struct TBodyRow {
  std::string_view name;
  TSpaceRange range;
  float scienceMult;
  int32_t flyby, orbit, land;
  int32_t period, phase;
};

using enum TSpaceRange;

// Creation order, which is also the order of the planet strip on the space overview.
// clang-format off
constexpr std::array<TBodyRow, 10> Bodies = {{
    // name       range      science  flyby  orbit  land   period  phase
    {"Меркурий",  Inner,     2.0f,    14000, 17000, 18000, 4,      0},
    {"Венера",    Inner,     1.5f,    11500, 12000, 11500, 17,     5},
    {"Земля",     LowOrbit,  1.0f,    0,     9000,  0,     7,      3},
    {"Луна",      Lunar,     1.2f,    12500, 13000, 13500, 7,      1},
    {"Марс",      Inner,     2.0f,    13000, 14000, 13500, 21,     8},
    {"Юпитер",    Outer,     3.0f,    14000, 17500, 0,     13,     6},
    {"Сатурн",    Outer,     3.5f,    15500, 18000, 0,     10,     2},
    {"Уран",      Outer,     3.0f,    16000, 18500, 0,     12,     9},
    {"Нептун",    Outer,     3.5f,    16500, 19000, 0,     11,     4},
    {"Плутон",    Outer,     4.0f,    17000, 19500, 0,     11,     7},
}};
// clang-format on

}  // namespace

TECSEntity AddBody(TECSWorld& world, const std::string& name, TSpaceRange range, float scienceMult,
                   int32_t flyby, int32_t orbit, int32_t land, int32_t period, int32_t phase) {
  const TECSEntity body = world.NewEntity();
  body.Add(TSpaceBody{name, scienceMult});
  body.Add(range);
  body.Add(TBodyDeltaV{flyby, orbit, land});
  body.Add(TLaunchWindows{period, phase});
  return body;
}

void AddBodies(TECSWorld& world) {
  for (const TBodyRow& b : Bodies)
    AddBody(world, std::string(b.name), b.range, b.scienceMult, b.flyby, b.orbit, b.land, b.period,
            b.phase);
}

void AddMissionCounter(TECSWorld& world) {
  world.NewEntity().Add(TGlobalMissionId{1});
}
