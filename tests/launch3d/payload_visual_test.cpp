// Payload models: their kinds, and panels and legs that fold and deploy.
#include "launch3d/payload_visual.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using K = TPayloadModelKind;

TEST(PayloadVisual, KindsBuildTheirPartsAndFramingSizes) {
  struct Case {
    K kind;
    size_t panels, legs;
    float radius, height;
  };
  // K(99) is not a named kind; it still builds a model with the same sizes as pmSputnik1, so an
  // unknown value gives a picture and not a null root.
  const Case cases[] = {{K::pmSputnik1, 0, 0, 1.6f, 2.2f}, {K::pmSputnik2, 0, 0, 1.5f, 3.0f},
                        {K::pmVostok, 0, 0, 1.15f, 3.25f}, {K::pmSoyuz, 2, 0, 1.25f, 6.2f},
                        {K::pmLK, 0, 4, 1.4f, 3.6f},       {K(99), 0, 0, 1.6f, 2.2f}};
  for (const Case& c : cases) {
    TScene scene;
    const TPayloadVisual v = BuildPayloadVisual(&scene.Root, c.kind);
    ASSERT_NE(v.Root, nullptr);
    EXPECT_FALSE(v.Root->Children().empty());
    EXPECT_EQ(v.PanelPivots.size(), c.panels);
    EXPECT_EQ(v.LegPivots.size(), c.legs);
    EXPECT_FLOAT_EQ(v.BodyRadius, c.radius);
    EXPECT_FLOAT_EQ(v.BodyHeight, c.height);
  }
  TScene scene;
  // pmNone gives a null root and leaves the scene untouched, so callers check Root before using
  // the visual.
  EXPECT_EQ(BuildPayloadVisual(&scene.Root, K::pmNone).Root, nullptr);
  EXPECT_TRUE(scene.Root.Children().empty());
  // The layout height is a separate figure from the built BodyHeight: 3.3 here against 3.25 in the
  // table above.
  EXPECT_FLOAT_EQ(PayloadLayoutSize(K::pmVostok).Height, 3.3f);
}

TEST(PayloadVisual, PanelsUnfoldAndLegsDeployWithClampedProgress) {
  TScene scene;
  TPayloadVisual soyuz = BuildPayloadVisual(&scene.Root, K::pmSoyuz);
  EXPECT_FLOAT_EQ(soyuz.PanelPivots[0]->RotationAngle.Z, 90);  // folded along the body
  EXPECT_FLOAT_EQ(soyuz.PanelPivots[1]->RotationAngle.Z, -90);
  // The fold angle is 90 * (1 - progress), mirrored between the two pivots: progress 0.5 gives -45
  // on the second. Progress 3 below is held to 1, which gives 0.
  SetPanelFold(soyuz, 0.5f);
  EXPECT_FLOAT_EQ(soyuz.PanelPivots[1]->RotationAngle.Z, -45);
  SetPanelFold(soyuz, 3);
  EXPECT_FLOAT_EQ(soyuz.PanelPivots[0]->RotationAngle.Z, 0);
  // Folded, a panel stands up beside the body.
  SetPanelFold(soyuz, 0);
  const TSceneNode& panel = *soyuz.PanelPivots[0]->Children()[0];
  EXPECT_GT(panel.LocalToWorld({}).Y, 2.5f);

  TPayloadVisual lk = BuildPayloadVisual(&scene.Root, K::pmLK);
  EXPECT_FLOAT_EQ(lk.LegPivots[2]->RotationAngle.Z, 0);
  SetLegDeploy(lk, -1);
  EXPECT_FLOAT_EQ(lk.LegPivots[2]->RotationAngle.Z, 0);
  SetLegDeploy(lk, 1);
  // Every deployed leg's foot moves out from the axis, whichever way its pivot is turned.
  for (TSceneNode* pivot : lk.LegPivots) {
    EXPECT_FLOAT_EQ(pivot->RotationAngle.Z, 40);
    // The point 1.5 down the leg swings out by 1.5 * sin(40), about 0.964. Taking the length over
    // x and z leaves out the pivot's turn about y, so one number fits all four legs.
    const TVec3 foot = pivot->LocalToWorld({0, -1.5f, 0});
    EXPECT_NEAR(Length({foot.X, 0, foot.Z}), 1.5f * std::sin(DegToRad(40)), 1e-4f);
  }
}

}  // namespace
