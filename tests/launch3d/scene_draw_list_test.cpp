// Draw order for renderers and the projection a picture test checks pixels against.
#include "launch3d/scene_draw_list.h"

#include <gtest/gtest.h>

#include "launch3d/launch_scene.h"
#include "launch3d/scene_shapes.h"

namespace {

TEST(SceneDrawList, OpaqueFirstThenTransparentFarToNear) {
  TScene scene;
  scene.Camera.Position = {0, 0, -10};
  const TMaterialPtr m = LitMaterial(0xFFFFFFFF, 0xFF000000, 0xFF000000, 0);
  // The near glass is added first and the far glass last, so neither insertion order nor its
  // reverse gives the expected list. From the camera at z -10 the depths are 5, 10 and 15.
  TSceneNode* nearGlass = AddBox(&scene.Root, {1, 1, 1}, {0, 0, -5}, m);
  nearGlass->Opacity = 0.5f;
  TSceneNode* wall = AddBox(&scene.Root, {1, 1, 1}, {0, 0, 0}, m);
  TSceneNode* farGlass = AddBox(&scene.Root, {1, 1, 1}, {0, 0, 5}, m);
  farGlass->Opacity = 0.5f;
  AddBox(&scene.Root, {1, 1, 1}, {0, 0, 0}, m)->Visible = false;
  std::vector<TDrawItem> items;
  CollectDrawList(scene, items);
  // The invisible box is left out of the list altogether, which leaves three of the four.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Node, wall);
  EXPECT_EQ(items[1].Node, farGlass);
  EXPECT_EQ(items[2].Node, nearGlass);
  EXPECT_FLOAT_EQ(items[1].ViewDepth, 15);
}

TEST(SceneDrawList, ProjectionPutsTheCameraTargetAtThePictureCentre) {
  TLaunchScene3D launch;
  launch.SetEngines({2, 1});
  launch.AutoFrameCamera();
  const TCamera& cam = launch.Viewport().Camera;
  const TVec3 centre = ProjectToScreen(cam, cam.Target, 360, 640);
  EXPECT_NEAR(centre.X, 180, 0.01f);
  EXPECT_NEAR(centre.Y, 320, 0.01f);
  // Z is the distance along the view in scene units, not a normalised depth.
  EXPECT_NEAR(centre.Z, launch.CamDist(), 1e-3f);
  // The rocket stands upright in the picture: its nose above its base, near the centre line.
  const TVec3 base = ProjectToScreen(cam, launch.Rocket().Root->LocalToWorld({}), 360, 640);
  const TVec3 nose = ProjectToScreen(
      cam, launch.Rocket().Root->LocalToWorld({0, launch.TotalHeight(), 0}), 360, 640);
  // Picture y grows downward, so the higher point has the smaller Y.
  EXPECT_LT(nose.Y, centre.Y);
  EXPECT_GT(base.Y, centre.Y);
  EXPECT_NEAR(nose.X, 180, 20);
  // The point mirrors the target through the camera: Position + (Position - Target). A negative Z
  // is what marks it as behind, so test Z before using X and Y.
  EXPECT_LT(ProjectToScreen(cam, cam.Position * 2.0f - cam.Target, 360, 640).Z, 0);  // behind
}

}  // namespace
