// The rocket assembly: boosters around a core, engines on their ring, fins, cap and fairing,
// and the nozzle model with its cone fallback.
#include "launch3d/rocket_visual.h"

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "launch3d/mesh_builder.h"

namespace {

const std::string NozzleFile = std::string(ZELVORA_ART_DIR) + "/nozzle.obj";

// Builds from engine counts alone. The default nozzle path does not exist, so tests that don't
// name a model get cones and need no art files. The result holds plain pointers to nodes under
// scene.Root, so the scene must outlive it.
TRocketBuildResult Build(TScene& scene, const std::vector<int32_t>& counts,
                         const std::string& nozzle = "/nonexistent/nozzle.obj") {
  return BuildRocketVisual(&scene.Root, TRocketVisualSpec::FromEngines(counts), nullptr, nullptr,
                           nozzle);
}

// Counts {4, 2, 1} give radii 0.94, 0.72, 0.61 and heights 5.64, 3.672, 2.562. The expected values
// below are worked out from these.
TEST(RocketVisual, FourEngineFirstStageBecomesBoostersAroundAGroundedCore) {
  TScene scene;
  const TRocketBuildResult r = Build(scene, {4, 2, 1});
  ASSERT_EQ(r.Stages.size(), 3u);
  EXPECT_TRUE(r.SideTankFirstStage);
  EXPECT_EQ(r.CoreStage, 1);
  const TStageVisual& boosters = r.Stages[0];
  EXPECT_EQ(boosters.SideGroups.size(), 4u);
  EXPECT_EQ(boosters.Root->Children().size(), 4u);  // no body and no fins: only the boosters
  // Boosters run along nine tenths of the first two stages together: 9.312 * 0.9 = 8.3808.
  const float core = 0.72f, length = (5.64f + 3.672f) * 0.9f;
  EXPECT_NEAR(boosters.BodyTop, length, 1e-3f);
  // A booster has half the core's radius, 0.36. Its axis stands at 0.72 + 0.85 * 0.36 = 1.026,
  // less than the two radii added (1.08), so booster and core overlap slightly and no gap shows.
  EXPECT_NEAR(boosters.SidePivots[0]->Position.X, 0.36f * 0.85f + core, 1e-4f);
  EXPECT_FLOAT_EQ(boosters.SideGroups[1]->RotationAngle.Y, -90);
  EXPECT_EQ(boosters.Engines.size(), 4u);
  EXPECT_NEAR(boosters.EngineY, -0.9f * 0.55f * 0.36f, 1e-5f);
  // The core reaches down to the ground and its engines stand there.
  const TStageVisual& c = r.Stages[1];
  // BodyBottom is measured from the stage's own base, which sits at BaseY: 5.64 - 5.64 = 0 is the
  // ground. EngineY is in the same local frame.
  EXPECT_NEAR(c.BodyBottom, -5.64f, 1e-4f);
  EXPECT_NEAR(c.BaseY, 5.64f, 1e-4f);
  EXPECT_NEAR(c.EngineY, -5.64f - 0.9f * core * 0.52f, 1e-4f);
  EXPECT_TRUE(r.HasFairing);
  // The last term is the nose above the fairing's straight part, 1.7 fairing radii high: 0.985,
  // for a total of about 14.259.
  EXPECT_NEAR(r.TotalHeight, 5.64f + 3.672f + 2.562f + 1.4f + 0.5795f * 1.7f, 1e-3f);
}

TEST(RocketVisual, OneStageHasOneAxialEngineFourFinsAndAVisibleCap) {
  TScene scene;
  const TRocketBuildResult r = Build(scene, {1});
  ASSERT_EQ(r.Stages.size(), 1u);
  // -1 means that no stage serves as a core between boosters, so check it before using it as an
  // index into Stages.
  EXPECT_EQ(r.CoreStage, -1);
  EXPECT_FALSE(r.HasFairing);
  EXPECT_EQ(r.Fairing.Root, nullptr);
  const TStageVisual& s = r.Stages[0];
  ASSERT_EQ(s.Engines.size(), 1u);
  EXPECT_EQ(s.Engines[0]->Position.X, 0);
  // One engine has two flame cones, so Flames is twice as long as Engines.
  EXPECT_EQ(s.Flames.size(), 2u);
  int fins = 0;
  for (const auto& child : s.Root->Children()) fins += child->Name == "fin";
  EXPECT_EQ(fins, 4);
  ASSERT_NE(r.PayloadCap, nullptr);
  EXPECT_TRUE(r.PayloadCap->Visible);
  // Without a fairing the cap's width comes from the top stage's radius: 1.4 * 0.61 = 0.854. It
  // sits at the stage's top, 3.66.
  EXPECT_NEAR(r.PayloadCap->Size.X, 1.4f * 0.61f, 1e-5f);
  EXPECT_NEAR(r.PayloadCapBaseY, 3.66f, 1e-5f);
}

TEST(RocketVisual, NineEnginesStandOnARingWithFinsAndAFairing) {
  TScene scene;
  const TRocketBuildResult r = Build(scene, {9, 9});
  EXPECT_FALSE(r.SideTankFirstStage);
  const TStageVisual& s = r.Stages[0];
  ASSERT_EQ(s.Engines.size(), 9u);
  // Nine engines give a radius of 1.49 and a ring of 0.6705. Each engine is measured from the axis
  // in the x-z plane, so the check doesn't depend on where the ring starts.
  const float spread = 1.49f * 0.45f;
  for (const TSceneNode* e : s.Engines)
    EXPECT_NEAR(Length({e->Position.X, 0, e->Position.Z}), spread, 1e-4f);
  for (const TSceneNode* e : r.Stages[1].Engines) EXPECT_FALSE(e->Visible);  // until staging
  for (const TFlamePart& f : s.Flames) EXPECT_FALSE(f.Cone->Visible);
  // Flame lengths scale with the engine's bowl, 0.52 of the stage radius here: 1.49 * 0.52 =
  // 0.7748, times 3.8 is about 2.944 for the long cone and times 2.1 about 1.627 for the short
  // one.
  EXPECT_NEAR(s.Flames[0].BaseHeight, 3.8f * 1.49f * 0.52f, 1e-4f);
  EXPECT_NEAR(s.Flames[1].BaseHeight, 2.1f * 1.49f * 0.52f, 1e-4f);
  EXPECT_FLOAT_EQ(s.Flames[0].Cone->Opacity, 0.55f);
  // Fairing: hinges at the rim of the top, halves back on the axis; the cap is the fairing's width.
  ASSERT_TRUE(r.HasFairing);
  EXPECT_FLOAT_EQ(r.Fairing.HingeHome[0].X, 0.9f);
  EXPECT_NEAR(r.Fairing.HingeHome[0].Y, 8.94f + 6.8391f, 1e-4f);
  EXPECT_EQ(r.Fairing.HingeHome[1].X, -0.9f);
  // The half's offset cancels its hinge's: -0.9 + 0.9 = 0. Turning the hinge therefore swings the
  // half about the rim and not about the rocket's axis.
  EXPECT_EQ(r.Fairing.Halves[1]->Position.X, 0.9f);
  EXPECT_NEAR(r.Fairing.Height, 2.16f + 1.53f, 1e-4f);
  EXPECT_FALSE(r.PayloadCap->Visible);
  EXPECT_NEAR(r.PayloadCap->Size.X, 1.8f, 1e-5f);
}

TEST(RocketVisual, NozzleModelIsSharedOrReplacedByCones) {
  TScene scene;
  const TRocketBuildResult loaded = Build(scene, {3}, NozzleFile);
  EXPECT_TRUE(loaded.NozzleLoaded);
  EXPECT_EQ(loaded.NozzlePath, NozzleFile);
  const auto& engines = loaded.Stages[0].Engines;
  // Meshes are compared by pointer. The cone checks in this test need ConeMesh to return the same
  // object for the same arguments; a fresh mesh on each call would fail them.
  EXPECT_EQ(engines[0]->Mesh, engines[2]->Mesh);
  EXPECT_NE(engines[0]->Mesh, ConeMesh(10, true));
  EXPECT_TRUE(engines[0]->TwoSided);
  const float bowl = 0.55f * 0.83f * 0.5f;  // a lone booster stage: boosters of its own radius
  EXPECT_NEAR(engines[0]->Size.Y, 0.95f * bowl, 1e-5f);

  ::testing::internal::CaptureStderr();
  const TRocketBuildResult fallback = Build(scene, {3});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // no model is the ordinary case
  EXPECT_FALSE(fallback.NozzleLoaded);
  EXPECT_EQ(fallback.Stages[0].Engines[0]->Mesh, ConeMesh(10, true));

  // A model heavier than a nozzle needs: cones, and one line saying why.
  const std::string heavy = ::testing::TempDir() + "heavy_nozzle.obj";
  {
    // The inner block closes the stream, which flushes the whole file before the build reads it.
    std::ofstream out(heavy);
    out << "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
    // 9000 faces over the same three vertices pass the limit of 8192 by triangle count alone.
    for (int i = 0; i < 9000; ++i) out << "f 1 2 3\n";
  }
  ::testing::internal::CaptureStderr();
  const TRocketBuildResult refused = Build(scene, {3}, heavy);
  // The whole of stderr is compared, so a second message, or one line for each engine, would fail
  // here.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            heavy + ": more than 8192 triangles; the nozzles are drawn as cones\n");
  EXPECT_FALSE(refused.NozzleLoaded);
  EXPECT_EQ(refused.Stages[0].Engines[0]->Mesh, ConeMesh(10, true));
  std::remove(heavy.c_str());
}

}  // namespace
