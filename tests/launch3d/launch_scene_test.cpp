// The launch scene driven by its timeline, headless: staging, boosters, fairing, payload, sky,
// camera, jumps and the payload-only view.
#include "launch3d/launch_scene.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "launch3d/scene_draw_list.h"

namespace {

constexpr float Frame = 1.0f / 60;
using K = TPayloadModelKind;

class LaunchSceneTest : public ::testing::Test {
 protected:
  // Runs frames until the show's time reaches `time`.
  void RunTo(float time) {
    for (int i = 0; i < 100000 && Scene.Sequence().Time() < time && !Scene.Sequence().Finished();
         ++i)
      Scene.Update(Frame);
  }
  bool FlamesBurn(size_t stage) const {
    bool any = false;
    for (const TFlamePart& f : Scene.Rocket().Stages[stage].Flames) any |= f.Cone->Visible;
    return any;
  }
  TLaunchScene3D Scene;
};

TEST_F(LaunchSceneTest, OneStageClimbsStraightKeepsItsCapDarkensFrom21sAndEndsAt22s) {
  Scene.SetEngines({1});
  Scene.Start();
  const TSceneNode* rocketRoot = Scene.Rocket().Root;
  float finishedAt = -1;
  while (!Scene.Sequence().Finished()) {
    Scene.Update(Frame);
    const float t = Scene.Sequence().Time();
    ASSERT_EQ(Scene.Sequence().Separations(), 0);
    ASSERT_EQ(Scene.Rocket().Stages[0].Root->Parent(), rocketRoot);
    ASSERT_TRUE(Scene.Rocket().PayloadCap->VisibleInTree());
    ASSERT_EQ(Scene.Sequence().RocketX(), 0);
    if (t <= 21) {
      ASSERT_EQ(Scene.SkyDarkness(), 0) << t;
    } else if (t > 21.1f) {
      ASSERT_GT(Scene.SkyDarkness(), 0) << t;
    }
    finishedAt = t;
  }
  EXPECT_GE(finishedAt, 22);
  EXPECT_LT(finishedAt, 22 + Frame + 1e-3f);
  EXPECT_FALSE(Scene.FairingDetached());
}

TEST_F(LaunchSceneTest, BoostersAndCoreBurnTogetherThenBoostersTipOutTo95Degrees) {
  Scene.SetEngines({4, 2, 1});
  Scene.Start();
  RunTo(10);
  EXPECT_TRUE(FlamesBurn(0));
  EXPECT_TRUE(FlamesBurn(1));
  EXPECT_FALSE(FlamesBurn(2));
  const float firstSep = Scene.Sequence().FirstSepTime();
  RunTo(firstSep - 0.1f);
  EXPECT_FALSE(Scene.TankDetached());
  RunTo(firstSep + 0.01f);
  ASSERT_TRUE(Scene.TankDetached());
  EXPECT_FALSE(FlamesBurn(0));
  EXPECT_TRUE(FlamesBurn(1));
  const TVec3 released = Scene.TankPos()[0];
  RunTo(firstSep + 0.3f);
  EXPECT_GT(Scene.TankAngle()[0], 30);
  EXPECT_LT(Scene.TankAngle()[0], 95);
  RunTo(firstSep + 2);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(Scene.TankAngle()[k], 95);
    EXPECT_FLOAT_EQ(Scene.Rocket().Stages[0].SidePivots[k]->RotationAngle.Z, -95);
  }
  // The boosters drift apart sideways (k = 1 toward +z, k = 3 toward -z) and fall behind.
  EXPECT_GT(Scene.TankPos()[1].Z, released.Z + 1);
  EXPECT_LT(Scene.TankPos()[3].Z, released.Z - 1);
  const TVec3 rocket = Scene.Rocket().Root->Position;
  EXPECT_LT(Scene.TankPos()[0].Y, rocket.Y);
  EXPECT_GT(Scene.TankPos()[0].X, rocket.X + 10);
  // Far below, they drop out of sight.
  RunTo(90);
  EXPECT_FALSE(Scene.Rocket().Stages[0].SideGroups[0]->VisibleInTree());
}

TEST_F(LaunchSceneTest, JumpToStopsAtTheEndOfTheShow) {
  Scene.SetEngines({2, 1});
  Scene.JumpTo(1000);
  EXPECT_TRUE(Scene.Sequence().Finished());
  EXPECT_GE(Scene.Sequence().Time(), 90);
  EXPECT_LT(Scene.Sequence().Time(), 90 + 2 * Frame);
  // A jump to mid-flight shows the same state as playing there frame by frame.
  Scene.JumpTo(70);
  const TVec3 jumped = Scene.SpentPos()[0];
  EXPECT_EQ(Scene.Sequence().Separations(), 1);
  EXPECT_TRUE(Scene.FairingDetached());
  Scene.Start();
  RunTo(70);
  EXPECT_NEAR(Scene.SpentPos()[0].Y, jumped.Y, 0.05f);
  EXPECT_NEAR(Scene.SpentPos()[0].X, jumped.X, 0.05f);
}

TEST_F(LaunchSceneTest, FinalPitchIsClampedAndSteersTheFlight) {
  Scene.SetFinalPitch(120);
  EXPECT_FLOAT_EQ(Scene.FinalPitch(), 90);
  EXPECT_FLOAT_EQ(Scene.Sequence().FinalPitch(), 90);
  Scene.SetFinalPitch(-4);
  EXPECT_FLOAT_EQ(Scene.FinalPitch(), 0);
  Scene.SetEngines({2, 1});  // a new rocket keeps the pitch
  Scene.JumpTo(80);
  EXPECT_FLOAT_EQ(Scene.Sequence().Pitch(), 0);
  EXPECT_EQ(Scene.Sequence().RocketX(), 0);
}

TEST_F(LaunchSceneTest, ZeroDeltaMovesNothingThatFallsButReappliesTheRest) {
  Scene.SetEngines({3, 2, 1});
  Scene.Start();
  RunTo(50);  // boosters gone at 33.3, fairing open at 45, second stage firing until 56.7
  ASSERT_TRUE(Scene.TankDetached());
  ASSERT_TRUE(Scene.FairingDetached());
  const std::vector<TVec3> tanks = Scene.TankPos(), halves = Scene.HalfPos();
  const float hingeSpin = Scene.Rocket().Fairing.Hinges[0]->RotationAngle.X;
  const TVec3 rocket = Scene.Rocket().Root->Position;
  Scene.SetCamYaw(100);
  Scene.SetForceOpen(true);
  Scene.Update(0);
  EXPECT_EQ(Scene.TankPos(), tanks);
  EXPECT_EQ(Scene.HalfPos(), halves);
  EXPECT_EQ(Scene.Rocket().Fairing.Hinges[0]->RotationAngle.X, hingeSpin);
  EXPECT_EQ(Scene.Rocket().Root->Position, rocket);
  // The camera follows its new yaw; flames and light stay lit.
  EXPECT_NEAR(Scene.CameraOffset().X,
              std::cos(DegToRad(16)) * Scene.CamDist() * std::sin(DegToRad(100)), 1e-3f);
  EXPECT_TRUE(FlamesBurn(1));
  EXPECT_TRUE(Scene.Viewport().PointLight.Enabled);
}

TEST_F(LaunchSceneTest, FairingHalvesSwingAwayFromThePayloadAndFall) {
  Scene.SetEngines({2, 2});
  Scene.SetPayloadKind(K::pmSoyuz);
  const TPayloadVisual& payload = Scene.Payload();
  ASSERT_NE(payload.Root, nullptr);
  const float fr = Scene.Rocket().FairingRadius, fh = Scene.Rocket().FairingHeight;
  EXPECT_NEAR(payload.Root->Scale.X, std::min(0.82f * fr / 1.25f, 0.92f * fh / 6.2f), 1e-5f);
  EXPECT_FALSE(Scene.Rocket().PayloadCap->Visible);
  Scene.Start();
  RunTo(Scene.Sequence().FairingTime() - 0.1f);
  EXPECT_FALSE(payload.Root->Visible);
  EXPECT_FLOAT_EQ(Scene.PayloadDeploy(), 0);
  // The middle of each shell before and after opening, seen from the rocket's axis.
  auto shellMiddleDistance = [&](size_t i) {
    const TSceneNode* half = Scene.Rocket().Fairing.Halves[i];
    const float a = i == 0 ? 1.5707963f : 4.712389f;
    const TVec3 p = half->LocalToWorld({fr * std::cos(a), 0.5f, fr * std::sin(a)});
    const TVec3 axis =
        Scene.Rocket().Root->LocalToWorld({0, p.Y - Scene.Rocket().Root->Position.Y, 0});
    return Length({p.X - axis.X, 0, p.Z - axis.Z});
  };
  const float closed0 = shellMiddleDistance(0), closed1 = shellMiddleDistance(1);
  RunTo(Scene.Sequence().FairingTime() + 0.01f);
  ASSERT_TRUE(Scene.FairingDetached());
  EXPECT_TRUE(payload.Root->Visible);
  RunTo(Scene.Sequence().FairingTime() + 0.4f);
  EXPECT_FLOAT_EQ(Scene.FairingOpen(), 1);
  EXPECT_GT(shellMiddleDistance(0), closed0 + 0.3f * fr);
  EXPECT_GT(shellMiddleDistance(1), closed1 + 0.3f * fr);
  RunTo(Scene.Sequence().FairingTime() + 1.6f);
  EXPECT_FLOAT_EQ(Scene.PayloadDeploy(), 1);
  EXPECT_FLOAT_EQ(payload.PanelPivots[0]->RotationAngle.Z, 0);
  EXPECT_LT(Scene.HalfPos()[0].Y, Scene.Rocket().Root->Position.Y);
}

TEST_F(LaunchSceneTest, PayloadWithoutFairingReplacesTheCapAndDeploysAtOnce) {
  Scene.SetEngines({1});
  Scene.SetPayloadKind(K::pmSputnik1);
  const float capWidth = Scene.Rocket().PayloadCap->Size.X;
  EXPECT_NEAR(Scene.Payload().Root->Scale.X, capWidth / 2 / 1.6f, 1e-5f);
  EXPECT_FALSE(Scene.Rocket().PayloadCap->Visible);
  EXPECT_TRUE(Scene.Payload().Root->Visible);
  Scene.SetPayloadKind(K::pmNone);
  EXPECT_EQ(Scene.Payload().Root, nullptr);
  EXPECT_TRUE(Scene.Rocket().PayloadCap->Visible);
}

TEST_F(LaunchSceneTest, PayloadOnlyViewHidesTheRocketAndPadUntilTheRocketReturns) {
  Scene.SetEngines({2, 1});
  Scene.Start();
  RunTo(40);  // the model is looked at where it stands, not where the hidden rocket flies
  Scene.ShowPayloadModel(K::pmLK);
  EXPECT_EQ(Scene.Viewport().Camera.Target, (TVec3{0, 1.8f, 0}));
  EXPECT_TRUE(Scene.PayloadOnly());
  EXPECT_FALSE(Scene.Rocket().Root->Visible);
  EXPECT_FALSE(Scene.Site().Root()->Visible);
  EXPECT_FALSE(Scene.Viewport().PointLight.Enabled);
  EXPECT_EQ(Scene.Payload().Root->Parent(), &Scene.Viewport().Root);
  EXPECT_FLOAT_EQ(Scene.Payload().LegPivots[0]->RotationAngle.Z, 40);
  EXPECT_FLOAT_EQ(Scene.CamOriginY(), 1.8f);
  EXPECT_FLOAT_EQ(Scene.CamDist(), 10.8f);
  Scene.SetEngines({1});  // a new rocket behind the model leaves the model in view
  ASSERT_NE(Scene.Payload().Root, nullptr);
  EXPECT_TRUE(Scene.Payload().Root->VisibleInTree());
  EXPECT_FALSE(Scene.Rocket().Root->Visible);
  Scene.SetEngines({2, 1});
  Scene.Start();
  const float paused = Scene.Sequence().Time();
  Scene.Update(1);
  Scene.JumpTo(30);
  EXPECT_EQ(Scene.Sequence().Time(), paused);  // the show does not run behind the model
  Scene.ShowRocketModel();
  EXPECT_FALSE(Scene.PayloadOnly());
  EXPECT_TRUE(Scene.Rocket().Root->Visible);
  EXPECT_TRUE(Scene.Site().Root()->Visible);
  ASSERT_NE(Scene.Payload().Root, nullptr);
  EXPECT_EQ(Scene.Payload().Root->Parent(), Scene.Rocket().Stages.back().Root);
  EXPECT_FLOAT_EQ(Scene.CamOriginY(), Scene.TotalHeight() / 2 + 3.2f);
}

TEST_F(LaunchSceneTest, NewRocketMidFlightLeavesNothingBehind) {
  Scene.SetEngines({4, 2, 1});
  const size_t before = Scene.Viewport().Root.Children().size();
  Scene.Start();
  RunTo(70);  // boosters and the core stage have separated, the fairing is gone
  ASSERT_EQ(Scene.Sequence().Separations(), 2);
  EXPECT_GT(Scene.Viewport().Root.Children().size(), before);
  Scene.SetEngines({4, 2, 1});
  EXPECT_EQ(Scene.Viewport().Root.Children().size(), before);
  Scene.SetEngines({1});
  EXPECT_EQ(Scene.Viewport().Root.Children().size(), before - 4 - 2);  // no tilt nodes needed
}

TEST_F(LaunchSceneTest, SkyArmsLightAndCameraFollowTheTimeline) {
  Scene.SetEngines({2, 1});
  EXPECT_EQ(Scene.Viewport().Background, 0xFF9AD3F0u);
  Scene.SetForceOpen(true);
  Scene.Reset();
  EXPECT_FLOAT_EQ(Scene.Site().ArmOpen(), 1);
  Scene.Start();
  EXPECT_FLOAT_EQ(Scene.Site().ArmOpen(), 0);  // running: the timeline moves the arms
  RunTo(2.55f);
  EXPECT_NEAR(Scene.Site().ArmOpen(), 0.5f, 0.02f);
  EXPECT_TRUE(Scene.Viewport().PointLight.Enabled);
  // The engine light sits just below the first stage's nozzles.
  const TStageVisual& first = Scene.Rocket().Stages[0];
  EXPECT_NEAR(Scene.Viewport().PointLight.Position.Y, 3.2f + first.EngineY - 0.3f, 1e-4f);
  Scene.AutoFrameCamera();
  EXPECT_FLOAT_EQ(Scene.CamDist(), std::clamp(5 * Scene.TotalHeight(), 24.0f, 400.0f));
  RunTo(60);
  // The rocket pitched over toward -x; the camera keeps looking at it.
  EXPECT_GT(Scene.Sequence().Pitch(), 10);
  const TVec3 top =
      Scene.Rocket().Root->LocalToWorld({0, 1, 0}) - Scene.Rocket().Root->LocalToWorld({});
  EXPECT_LT(top.X, 0);
  // The camera looks at a point on the pitched rocket's axis.
  const TVec3 target = Scene.Viewport().Camera.Target;
  const TVec3 base = Scene.Rocket().Root->LocalToWorld({});
  const TVec3 along = target - base;
  EXPECT_NEAR(Length(Cross(along, top)), 0, 1e-2f * Length(along));
  RunTo(90);
  EXPECT_EQ(Scene.Viewport().Background, 0xFF0A0F1Eu);
  EXPECT_FALSE(Scene.Viewport().PointLight.Enabled);
}

TEST_F(LaunchSceneTest, GroundFadesIntoTheDarkeningSkyAndDropsOutOfView) {
  Scene.SetEngines({4, 2, 1});
  const TSceneNode* ground = nullptr;
  for (const auto& child : Scene.Site().Root()->Children())
    if (child->Size.X == 5000) ground = child.get();
  ASSERT_NE(ground, nullptr);
  const TColor dayAmbient = ground->Material->Ambient, dayDiffuse = ground->Material->Diffuse;
  Scene.Start();
  RunTo(20);
  EXPECT_EQ(Scene.SkyDarkness(), 0);
  EXPECT_EQ(ground->Material->Ambient, dayAmbient);
  EXPECT_EQ(ground->Material->Diffuse, dayDiffuse);
  EXPECT_TRUE(ground->VisibleInTree());
  // Half way into the dark the ground is more than half way into the sky's colour: its light
  // shrinks and its own glow moves toward the sky.
  RunTo(26);
  ASSERT_NEAR(Scene.SkyDarkness(), 0.5f, 0.01f);
  EXPECT_TRUE(ground->VisibleInTree());
  const TColor sky = Scene.Viewport().Background;
  for (int shift : {0, 8, 16}) {
    auto channel = [shift](TColor c) { return int((c >> shift) & 0xFF); };
    const int ambient = channel(ground->Material->Ambient);
    EXPECT_LT(std::abs(ambient - channel(sky)), std::abs(ambient - channel(dayAmbient)) / 2 + 2);
    EXPECT_LE(channel(ground->Material->Diffuse), channel(dayDiffuse) / 2);
  }
  // Under a black sky nothing of the ground is left to draw (the sky is already black at the
  // first separation).
  RunTo(Scene.Sequence().FirstSepTime() + 1);
  EXPECT_EQ(Scene.SkyDarkness(), 1);
  EXPECT_FALSE(ground->VisibleInTree());
  // A new launch starts in daylight again.
  Scene.Start();
  EXPECT_TRUE(ground->VisibleInTree());
  EXPECT_EQ(ground->Material->Diffuse, dayDiffuse);
}

TEST_F(LaunchSceneTest, CameraKeepsWhatFliesCentredAndClosesInOnThePayload) {
  constexpr float W = 360, H = 640;
  Scene.SetEngines({4, 2, 1});
  Scene.SetPayloadKind(K::pmSoyuz);
  Scene.AutoFrameCamera();
  Scene.Start();
  const TRocketBuildResult& rocket = Scene.Rocket();
  const TCamera& camera = Scene.Viewport().Camera;
  float payloadHeightOnScreen = 0;
  for (float t = 1; t < 90; t += 1) {
    RunTo(t);
    const int32_t s = Scene.Sequence().Separations();
    const TStageVisual& active = rocket.Stages[size_t(s)];
    // The stack still flying, from the active stage's bottom to the tip (the fairing's while
    // it is on, the payload's after).
    const TVec3 bottom = ProjectToScreen(
        camera, active.Root->LocalToWorld({0, active.BodyBottom, 0}), W, H);
    const TVec3 tip = ProjectToScreen(
        camera, rocket.Root->LocalToWorld({0, Scene.TotalHeight(), 0}), W, H);
    const float midX = (bottom.X + tip.X) / 2, midY = (bottom.Y + tip.Y) / 2;
    if (!Scene.FairingDetached()) {
      ASSERT_GT(bottom.Z, 0) << t;
      EXPECT_NEAR(midX, W / 2, 0.1f * W) << t;
      EXPECT_NEAR(midY, H / 2, 0.1f * H) << t;
      // Big enough to read: a fifth of the picture's height or more.
      EXPECT_GT(std::hypot(tip.X - bottom.X, tip.Y - bottom.Y), 0.2f * H) << t;
    } else if (t > Scene.Sequence().FairingTime() + 3) {
      const TSceneNode* payload = Scene.Payload().Root;
      const TVec3 foot = ProjectToScreen(camera, payload->LocalToWorld({}), W, H);
      const TVec3 head =
          ProjectToScreen(camera, payload->LocalToWorld({0, Scene.Payload().BodyHeight, 0}), W, H);
      EXPECT_NEAR((foot.X + head.X) / 2, W / 2, 0.1f * W) << t;
      EXPECT_NEAR((foot.Y + head.Y) / 2, H / 2, 0.1f * H) << t;
      payloadHeightOnScreen = std::hypot(head.X - foot.X, head.Y - foot.Y);
    }
  }
  EXPECT_GT(payloadHeightOnScreen, 0.15f * H);
  // A camera set by hand keeps its setting on the pad.
  Scene.Start();
  Scene.SetCamDist(100);
  Scene.Update(0);
  EXPECT_NEAR(Length(Scene.CameraOffset()), 100, 1e-3f);
}

}  // namespace

TEST_F(LaunchSceneTest, StarsComeOutOnlyOnceTheSkyIsDarkAndStayWithTheCamera) {
  Scene.SetEngines({2, 1});
  Scene.Start();
  EXPECT_EQ(Scene.StarOpacity(), 0);
  EXPECT_FALSE(Scene.Stars().VisibleInTree());
  RunTo(4);  // a second after lift-off
  EXPECT_EQ(Scene.StarOpacity(), 0) << "no stars in daylight at lift-off";
  float last = 0;
  bool seenHalfway = false;
  while (!Scene.Sequence().Finished() && Scene.SkyDarkness() < 1) {
    Scene.Update(Frame);
    ASSERT_GE(Scene.StarOpacity(), last) << "stars only grow brighter as the sky darkens";
    last = Scene.StarOpacity();
    if (Scene.SkyDarkness() < 0.3f) {
      ASSERT_EQ(last, 0);
    }
    seenHalfway |= last > 0.1f && last < 0.9f;
  }
  EXPECT_TRUE(seenHalfway) << "they fade in rather than switch on";
  Scene.Update(Frame);
  EXPECT_EQ(Scene.StarOpacity(), 1);
  EXPECT_TRUE(Scene.Stars().VisibleInTree());
  EXPECT_EQ(Scene.Stars().Position, Scene.Viewport().Camera.Position);
  // They are drawn opaque, so that the rocket and its flames hide them, and lie far beyond the
  // rocket, inside the far plane.
  std::vector<TDrawItem> items;
  CollectDrawList(Scene.Viewport(), items);
  size_t starMeshes = 0;
  for (const TDrawItem& item : items) {
    if (item.Node->Parent() != &Scene.Stars()) continue;
    ++starMeshes;
    EXPECT_EQ(item.Opacity, 1);
    const TVec3 corner = item.Model.TransformPoint(item.Node->Mesh->Vertices.front().Position);
    const float distance = Length(corner - Scene.Viewport().Camera.Position);
    EXPECT_GT(distance, 1000);
    EXPECT_LT(distance, Scene.Viewport().Camera.FarZ);
  }
  EXPECT_EQ(starMeshes, 2u);
  // A new launch starts in daylight again.
  Scene.Start();
  EXPECT_EQ(Scene.StarOpacity(), 0);
}

TEST_F(LaunchSceneTest, TheEngineGlowLightsThePadNearTheNozzlesAndFadesWithDistance) {
  Scene.SetEngines({1});
  Scene.Start();
  RunTo(3.5f);  // just off the pad
  const TPointLight& glow = Scene.Viewport().PointLight;
  ASSERT_TRUE(glow.Enabled);
  ASSERT_GT(glow.Range, 0);
  float previous = 2;
  for (float distance : {0.0f, 2.0f, 5.0f, 10.0f, 23.0f, 100.0f, 1000.0f}) {
    const float reach = PointLightReach(glow, distance);
    EXPECT_LT(reach, previous) << distance;
    previous = reach;
  }
  EXPECT_EQ(PointLightReach(glow, 0), 1);
  EXPECT_GT(PointLightReach(glow, 3), 0.8f) << "the pad under the nozzles is lit";
  EXPECT_LT(PointLightReach(glow, 23), 0.15f) << "the slab's edge hardly";
  EXPECT_LT(PointLightReach(glow, 1000), 1e-3f) << "the landscape not at all";
  // A light without a range keeps its old behaviour.
  EXPECT_EQ(PointLightReach(TPointLight{}, 1000), 1);
}
