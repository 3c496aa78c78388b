// The scene graph's conventions a renderer relies on: rotation sense, transform order, mesh
// fitting, tree walks with visibility and opacity, re-parenting, and the camera matrices.
#include "launch3d/scene_graph.h"

#include <gtest/gtest.h>

#include "launch3d/mesh_builder.h"
#include "launch3d/scene_shapes.h"

namespace {

void ExpectNear(TVec3 a, TVec3 b) {
  EXPECT_NEAR(a.X, b.X, 1e-4f);
  EXPECT_NEAR(a.Y, b.Y, 1e-4f);
  EXPECT_NEAR(a.Z, b.Z, 1e-4f);
}

// Each quarter turn takes one axis to the next in the cycle: x to y about z, y to z about x, z to
// x about y. A flipped sign in one matrix would show as a negated result.
TEST(SceneGraph, RotationsAreRightHanded) {
  ExpectNear(TMat4::RotationZ(90).TransformPoint({1, 0, 0}), {0, 1, 0});
  ExpectNear(TMat4::RotationX(90).TransformPoint({0, 1, 0}), {0, 0, 1});
  ExpectNear(TMat4::RotationY(90).TransformPoint({0, 0, 1}), {1, 0, 0});
}

TEST(SceneGraph, LocalTransformScalesThenTurnsXZYThenMoves) {
  TSceneNode n;
  n.Position = {1, 2, 3};
  n.Scale = {2, 2, 2};
  n.RotationAngle = {90, 90, 0};  // x first: y -> z, then y: z -> x
  // Scaling makes the point (0, 2, 0), x turns it to (0, 0, 2), y to (2, 0, 0), and the move gives
  // (3, 2, 3). Moving before scaling would double the position too.
  ExpectNear(n.LocalMatrix().TransformPoint({0, 1, 0}), {1 + 2, 2, 3});
  // A leg turned about y and then splayed about z splays along its own turned direction.
  TSceneNode leg;
  leg.RotationAngle = {0, -90, 30};
  // The z turn comes first and gives (0.5, -0.866, 0); the y turn then carries x onto z. With y
  // first, the point would stay on the axis and end at (0.5, -0.866, 0), so each leg would splay
  // the same way.
  ExpectNear(leg.LocalMatrix().TransformPoint({0, -1, 0}), {0, -0.8660254f, 0.5f});
}

TEST(SceneGraph, WorldMatrixChainsParentsAndReparentingKeepsTheSubtree) {
  TScene scene;
  TSceneNode* a = scene.Root.AddChild("a");
  a->Position = {10, 0, 0};
  a->RotationAngle.Z = 90;
  TSceneNode* b = a->AddChild("b");
  b->Position = {1, 0, 0};
  TSceneNode* c = b->AddChild("c");
  // The parent's turn carries b's offset (1, 0, 0) to (0, 1, 0), and a's position is added to it.
  ExpectNear(c->LocalToWorld({0, 0, 0}), {10, 1, 0});
  // SetParent keeps the local transform, not the place in the world: the subtree jumps from (10,
  // 1, 0) to (1, 0, 0).
  b->SetParent(&scene.Root);
  EXPECT_EQ(b->Parent(), &scene.Root);
  EXPECT_TRUE(a->Children().empty());
  ASSERT_EQ(b->Children().size(), 1u);
  ExpectNear(c->LocalToWorld({0, 0, 0}), {1, 0, 0});
  // Of the root's two children only b is left; it was moved out first, so removing a doesn't take
  // it along.
  scene.Root.RemoveChild(a);
  EXPECT_EQ(scene.Root.Children().size(), 1u);
}

TEST(SceneGraph, StretchFitMapsMeshBoundsOntoSizeOriginalKeepsCoordinates) {
  TScene scene;
  auto mesh = std::make_shared<TMesh>();
  BuildFrustumMesh(*mesh, 8, true, 2, 2, 4);  // bounds x,z -2..2, y 0..4
  TSceneNode* n = scene.Root.AddChild();
  n->Mesh = mesh;
  n->Size = {1, 0.5f, 1};
  const TMat4 fitted = n->MeshMatrix(n->WorldMatrix());
  // The fit centres the mesh and scales it by Size over bounds. The centre is (0, 2, 0) and the
  // extent 4 on each axis, so y = 4 becomes (4 - 2) / 4 * 0.5 = 0.25.
  ExpectNear(fitted.TransformPoint({2, 4, 0}), {0.5f, 0.25f, 0});
  ExpectNear(fitted.TransformPoint({-2, 0, 0}), {-0.5f, -0.25f, 0});
  n->Fit = TMeshFit::Original;
  // Original ignores Size and does not recentre, so a mesh modelled from its base upward keeps
  // that base at the node's origin.
  ExpectNear(n->MeshMatrix(n->WorldMatrix()).TransformPoint({2, 4, 0}), {2, 4, 0});
}

TEST(SceneGraph, WalkSkipsHiddenSubtreesAndMultipliesOpacity) {
  TScene scene;
  const TMaterialPtr m = LitMaterial(0xFFFFFFFF, 0xFF000000, 0xFF000000, 0);
  TSceneNode* group = scene.Root.AddChild();
  group->Opacity = 0.5f;
  TSceneNode* box = AddBox(group, {1, 1, 1}, {}, m);
  box->Opacity = 0.5f;
  TSceneNode* hidden = scene.Root.AddChild();
  hidden->Visible = false;
  AddBox(hidden, {1, 1, 1}, {}, m);
  int drawn = 0;
  float opacity = 0;
  scene.ForEachDrawable([&](const TSceneNode& node, const TMat4&, float alpha) {
    ++drawn;
    EXPECT_EQ(&node, box);
    opacity = alpha;
  });
  EXPECT_EQ(drawn, 1);
  EXPECT_FLOAT_EQ(opacity, 0.25f);
  // The box's own flag is still set; VisibleInTree also looks at its ancestors.
  EXPECT_FALSE(hidden->Children()[0]->VisibleInTree());
}

TEST(SceneGraph, CameraPutsItsTargetInTheCentreAndYUp) {
  TCamera cam;
  cam.Position = {0, 0, -10};
  cam.Target = {0, 0, 0};
  const TMat4 vp = cam.ProjectionMatrix(360.0f / 640.0f) * cam.ViewMatrix();
  // TransformPoint returns x, y and z without dividing by w, so w is taken by hand from the
  // matrix's fourth row.
  auto ndc = [&](TVec3 p) {
    const TVec3 clip = vp.TransformPoint(p);
    float w = 0;
    for (int k = 0; k < 3; ++k) w += vp.At(3, k) * (k == 0 ? p.X : k == 1 ? p.Y : p.Z);
    w += vp.At(3, 3);
    return TVec3{clip.X / w, clip.Y / w, clip.Z / w};
  };
  const TVec3 centre = ndc({0, 0, 0});
  EXPECT_NEAR(centre.X, 0, 1e-6f);
  EXPECT_NEAR(centre.Y, 0, 1e-6f);
  // Depth in front of the camera falls within -1 to 1, the range OpenGL clips to.
  EXPECT_GT(centre.Z, -1);
  EXPECT_LT(centre.Z, 1);
  EXPECT_GT(ndc({0, 1, 0}).Y, 0);
  // Seen from -z, +x lies on the left of the picture.
  EXPECT_LT(ndc({1, 0, 0}).X, 0);
}

TEST(SceneGraph, MeshVersionCountsChanges) {
  TMesh mesh;
  const uint64_t before = mesh.Version();
  mesh.Vertices.push_back({{1, 2, 3}, {}, 0, 0});
  // Editing Vertices directly is followed by Changed(), which raises the version so that a holder
  // of older data can tell.
  mesh.Changed();
  EXPECT_GT(mesh.Version(), before);
  EXPECT_EQ(mesh.BoundsMin(), (TVec3{1, 2, 3}));
}

}  // namespace
