// The launch show's effects without a window: particles the same frame by frame for a seed,
// the budget through the longest launch, steam rolling out along the ground, a trail left in
// the air, wisps from falling parts, plumes by height, the camera's shake, and the sky's
// gradient and haze the renderers share.
#include "launch3d/launch_effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "launch3d/launch_scene.h"
#include "launch3d/scene_sky.h"
#include "model/random_source.h"

namespace {

constexpr float Frame = 1.0f / 60;

// One engine standing on the pad, or climbing at `speed` from `altitude`, burning at `flame`.
struct TOneEngine {
  TEngineExhaust Engine{{0, 3.2f, 0}, {0, -1, 0}, 0.6f};
  TEffectsFrame At(float time, float flame, float altitude = 0, float speed = 0) {
    Engine.Nozzle = {0, 3.2f + altitude, 0};
    TEffectsFrame frame;
    frame.Time = time;
    frame.Flame = flame;
    frame.Altitude = altitude;
    frame.Speed = speed;
    frame.Engines = std::span<const TEngineExhaust>(&Engine, 1);
    return frame;
  }
};

float Horizontal(TVec3 p) { return std::sqrt(p.X * p.X + p.Z * p.Z); }

TEST(LaunchEffects, ASeedGivesTheSameParticlesFrameByFrame) {
  // What a seed-7 show at the pad gives off as its engines come up to full thrust over two
  // seconds, as a table of frames: how many particles live and how far the farthest has
  // rolled from the flame pit (a record of this seed's show: a change to the emission shows
  // here first).
  struct TRow {
    int Frame;
    size_t Live;
    float Farthest;
  };
  const TRow table[] = {{20, 2, 3.990f},    {45, 12, 8.080f},   {60, 22, 10.522f}, {90, 51, 14.110f},
                        {120, 90, 16.453f}, {180, 180, 19.608f}, {240, 300, 21.896f}};
  TOneEngine engine;
  TLaunchEffects a(7), b(7), other(8);
  bool differs = false;
  size_t row = 0;
  for (int frame = 1; frame <= 240; ++frame) {
    const TEffectsFrame f = engine.At(float(frame) * Frame, std::min(1.0f, float(frame) / 120));
    a.Update(Frame, f);
    b.Update(Frame, f);
    other.Update(Frame, f);
    for (size_t i = 0; i < TLaunchEffects::Budget; ++i) {
      ASSERT_EQ(a.Particles()[i].Position, b.Particles()[i].Position) << "frame " << frame;
      differs |= a.Particles()[i].Position != other.Particles()[i].Position;
    }
    if (row < std::size(table) && table[row].Frame == frame) {
      float farthest = 0;
      for (const TParticle& p : a.Particles())
        if (p.Alive()) farthest = std::max(farthest, Horizontal(p.Position));
      EXPECT_EQ(a.LiveCount(), table[row].Live) << "frame " << frame;
      EXPECT_NEAR(farthest, table[row].Farthest, 1e-3f) << "frame " << frame;
      ++row;
    }
  }
  EXPECT_TRUE(differs) << "another seed gives another billow";
  // Back at its seed, the same show again.
  a.Reset();
  TLaunchEffects fresh(7);
  for (int frame = 1; frame <= 30; ++frame) {
    const TEffectsFrame f = engine.At(float(frame) * Frame, 1);
    a.Update(Frame, f);
    fresh.Update(Frame, f);
  }
  for (size_t i = 0; i < TLaunchEffects::Budget; ++i)
    EXPECT_EQ(a.Particles()[i].Position, fresh.Particles()[i].Position);
}

TEST(LaunchEffects, SteamRollsOutAlongTheGroundAndNeverSinksIntoIt) {
  TOneEngine engine;
  TLaunchEffects effects;
  for (int frame = 1; frame <= 150; ++frame) effects.Update(Frame, engine.At(float(frame) * Frame, 1));
  // The older a puff, the farther out it has rolled; none is under the ground, none high up.
  float young = 0, old = 0;
  int youngCount = 0, oldCount = 0;
  for (const TParticle& p : effects.Particles()) {
    if (!p.Alive()) continue;
    EXPECT_TRUE(p.Kind == TParticleKind::pkSteam || p.Kind == TParticleKind::pkSmoke);
    EXPECT_GT(p.Position.Y, 0);
    EXPECT_LT(p.Position.Y, 12);
    (p.Age < 0.5f ? young : old) += Horizontal(p.Position);
    ++(p.Age < 0.5f ? youngCount : oldCount);
  }
  ASSERT_GT(youngCount, 0);
  ASSERT_GT(oldCount, 0);
  EXPECT_GT(old / float(oldCount), 2 * young / float(youngCount));
  // Both steam and smoke.
  const auto steam = std::count_if(effects.Particles().begin(), effects.Particles().end(),
                                   [](const TParticle& p) { return p.Alive() && p.Kind == TParticleKind::pkSteam; });
  EXPECT_GT(steam, 0);
  EXPECT_LT(size_t(steam), effects.LiveCount());
}

TEST(LaunchEffects, TheClimbLeavesATrailInTheAirAndFallingPartsAWisp) {
  TOneEngine engine;
  TLaunchEffects effects;
  // Climbing from 200 to 400 units high at 100 units a second: well away from the flame pit.
  float altitude = 200;
  for (int frame = 0; frame < 120; ++frame, altitude += 100 * Frame)
    effects.Update(Frame, engine.At(10 + float(frame) * Frame, 1, altitude, 100));
  size_t trail = 0, below = 0;
  for (const TParticle& p : effects.Particles()) {
    if (!p.Alive()) continue;
    EXPECT_EQ(p.Kind, TParticleKind::pkTrail);
    ++trail;
    below += p.Position.Y < altitude - 100 ? 1 : 0;
  }
  EXPECT_GT(trail, 80u);
  EXPECT_GT(below, trail / 3) << "the trail stays behind where the rocket passed";

  // A spent stage smokes for a moment after it falls away, then no more.
  const TFallingPart part{{0, 500, 0}, 0};
  TLaunchEffects wisps;
  for (const auto& [since, smokes] : {std::pair{0.5f, true}, std::pair{3.0f, false}}) {
    SCOPED_TRACE(since);
    const size_t before = wisps.LiveCount();
    TFallingPart falling = part;
    falling.Since = since;
    TEffectsFrame f;
    f.Time = 50;
    f.Falling = std::span<const TFallingPart>(&falling, 1);
    for (int frame = 0; frame < 10; ++frame) wisps.Update(Frame, f);
    EXPECT_EQ(wisps.LiveCount() > before, smokes);
  }
}

TEST(LaunchEffects, PlumesGrowLongerWiderAndFainterAsTheAirThins) {
  const float heights[] = {0, 100, 500, 2000, 8000};
  TPlumeShape previous = PlumeShapeAt(-1, 1);
  EXPECT_FLOAT_EQ(previous.Core, 1);  // a tight, bright core on the ground
  for (float h : heights) {
    SCOPED_TRACE(h);
    const TPlumeShape plume = PlumeShapeAt(h, 1);
    EXPECT_GE(plume.Length, previous.Length);
    EXPECT_GE(plume.Width, previous.Width);
    EXPECT_LE(plume.Core, previous.Core);
    previous = plume;
  }
  EXPECT_GT(previous.Width, 3 * PlumeShapeAt(0, 1).Width);
  // The flame's strength (its flicker included) sets the length, not the spread.
  EXPECT_FLOAT_EQ(PlumeShapeAt(500, 0.5f).Length, PlumeShapeAt(500, 1).Length / 2);
  EXPECT_FLOAT_EQ(PlumeShapeAt(500, 0.5f).Width, PlumeShapeAt(500, 1).Width);
  EXPECT_FLOAT_EQ(PlumeShapeAt(500, 0).Length, 0);
}

TEST(LaunchEffects, TheCameraShakesAtIgnitionAndLiftoffThenSettles) {
  struct TCase {
    float From, To;
    bool Shakes;
  } cases[] = {{0, 2.09f, false}, {2.1f, 2.5f, true}, {3.0f, 4.0f, true}, {5.5f, 90, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " .. " << c.To << " s");
    float most = 0;
    for (float t = c.From; t <= c.To; t += 0.01f) most = std::max(most, Length(CameraShake(t, 100)));
    EXPECT_EQ(most > 0.05f, c.Shakes);
    EXPECT_LT(most, 2.5f) << "a shake, not a jump";
  }
  // It eases out, and scales with the camera's distance.
  EXPECT_GT(Length(CameraShake(3.05f, 100)) + Length(CameraShake(3.1f, 100)),
            Length(CameraShake(5.0f, 100)) + Length(CameraShake(5.05f, 100)));
  EXPECT_FLOAT_EQ(Length(CameraShake(3.3f, 200)), 2 * Length(CameraShake(3.3f, 100)));
}

TEST(LaunchEffects, TheLongestLaunchKeepsTheBudgetAndAllocatesNothingOnceWarm) {
  // Four stages of eight engines, played frame by frame and then skipped through half a
  // second at a time, as the viewer's fast forward does.
  TLaunchScene3D scene;
  scene.SetEngines({8, 8, 8, 8});
  for (const float step : {Frame, 0.5f}) {
    SCOPED_TRACE(step);
    scene.Start();
    scene.Update(step);
    const TSprite* sprites = scene.Viewport().Sprites.data();
    const size_t capacity = scene.Viewport().Sprites.capacity();
    size_t most = 0;
    while (!scene.Sequence().Finished()) {
      scene.Update(step);
      most = std::max(most, scene.Effects().LiveCount());
      ASSERT_LE(scene.Effects().LiveCount(), TLaunchEffects::Budget);
      ASSERT_EQ(scene.Viewport().Sprites.data(), sprites) << "at " << scene.Sequence().Time();
      ASSERT_EQ(scene.Viewport().Sprites.capacity(), capacity);
    }
    EXPECT_GT(most, TLaunchEffects::Budget / 2) << "the budget is used, not idle";
  }
}

TEST(LaunchEffects, TheShowLeavesTheGamesRandomSourceAlone) {
  SeedRandom(99);
  const int32_t expected[] = {Random(1000), Random(1000), Random(1000)};
  SeedRandom(99);
  TLaunchScene3D scene;
  scene.SetEngines({4, 2, 1});
  scene.Start();
  scene.JumpTo(40);
  for (int32_t value : expected) EXPECT_EQ(Random(1000), value);
}

TEST(LaunchEffects, TheSceneShowsSteamAndPlumesAtIgnitionAndShakesOnTopOfItsCamera) {
  TLaunchScene3D scene;
  scene.SetEngines({4, 2, 1});
  scene.AutoFrameCamera();
  scene.Start();
  EXPECT_EQ(scene.CameraShakeOffset(), TVec3{});
  auto counts = [&scene] {
    size_t glows = 0, smoke = 0;
    for (const TSprite& s : scene.Viewport().Sprites) ++(s.Glow ? glows : smoke);
    return std::pair{glows, smoke};
  };
  for (int i = 0; i < 150; ++i) scene.Update(Frame);  // 2.5 s: full ignition, still on the pad
  const auto [glows, smoke] = counts();
  EXPECT_GT(glows, 4u * TLaunchEffects::PlumeSprites) << "four engines and two boosters... burn";
  EXPECT_GT(smoke, 50u);
  // The shake moves eye and target together: the camera's own offset is the rules'.
  const TVec3 shake = scene.CameraShakeOffset();
  EXPECT_GT(Length(shake), 0);
  const TCamera& camera = scene.Viewport().Camera;
  EXPECT_NEAR(Length(camera.Position - camera.Target - scene.CameraOffset()), 0, 1e-3f);
  // Smoke near the burning engines takes their light: warmer (more red than blue) than steam.
  bool warm = false;
  for (const TSprite& s : scene.Viewport().Sprites)
    warm |= !s.Glow && ((s.Color >> 16) & 0xFF) > (s.Color & 0xFF) + 20;
  EXPECT_TRUE(warm);
  // High up the pad's smoke is long gone and the camera steady.
  scene.JumpTo(60);
  EXPECT_EQ(scene.CameraShakeOffset(), TVec3{});
  for (const TParticle& p : scene.Effects().Particles())
    if (p.Alive()) {
      EXPECT_NE(p.Kind, TParticleKind::pkSteam);
    }
}

TEST(SceneSky, TheSkyPalesTowardTheHorizonAndTheHazeThickensWithDepth) {
  TScene scene;
  scene.Background = 0xFF102030;
  scene.Haze = {0xFFE0E0E0, 100, 1100, 20};
  struct TCase {
    float Degrees;
    TColor Expected;
  } sky[] = {{-30, 0xFFE0E0E0}, {0, 0xFFE0E0E0}, {20, 0xFF102030}, {80, 0xFF102030}};
  for (const TCase& c : sky)
    EXPECT_EQ(SkyColourAt(scene, std::sin(DegToRad(c.Degrees))), c.Expected) << c.Degrees;
  const TColor between = SkyColourAt(scene, std::sin(DegToRad(10)));
  EXPECT_LT(between & 0xFF, 0xE0u);
  EXPECT_GT(between & 0xFF, 0x30u);
  // Looking level, the picture's middle row is the horizon; its top is higher, so bluer.
  scene.Camera.Position = {0, 10, 0};
  scene.Camera.Target = {0, 10, -50};
  EXPECT_EQ(SkyRowColour(scene, 0.5f, 0.5f), 0xFFE0E0E0u);
  EXPECT_LT(SkyRowColour(scene, 0.5f, 0) & 0xFF, 0xE0u);
  struct THazeCase {
    float Depth, Amount;
  } haze[] = {{0, 0}, {100, 0}, {1100, 1}, {5000, 1}};
  for (const THazeCase& c : haze) EXPECT_FLOAT_EQ(HazeAmount(scene.Haze, c.Depth), c.Amount);
  EXPECT_GT(HazeAmount(scene.Haze, 600), 0.5f);  // most of the way by half the depth
  EXPECT_FLOAT_EQ(HazeAmount(THaze{}, 5000), 0) << "clear air";
  // The per-channel blend rounds half to even.
  EXPECT_EQ(BlendColor(0xFF000000, 0xFF000001, 0.5f), 0xFF000000u);
  EXPECT_EQ(BlendColor(0xFF000000, 0xFF000003, 0.5f), 0xFF000002u);
}

}  // namespace
