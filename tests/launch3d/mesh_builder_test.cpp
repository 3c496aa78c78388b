// Procedural meshes: vertex and index counts, outward winding, and the run-long caches.
#include "launch3d/mesh_builder.h"

#include <numbers>

#include <gtest/gtest.h>

namespace {

// Every triangle's winding agrees with its vertices' normals (counter-clockwise from outside).
void ExpectOutwardWinding(const TMesh& m) {
  // Writing the bound as i + 2 keeps the unsigned arithmetic from wrapping below zero on an empty
  // mesh.
  for (size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
    const TMeshVertex &a = m.Vertices[m.Indices[i]], &b = m.Vertices[m.Indices[i + 1]],
                      &c = m.Vertices[m.Indices[i + 2]];
    const TVec3 n = Cross(b.Position - a.Position, c.Position - a.Position);
    // Two corners meet at the apex, so the cross product is almost zero and has no usable
    // direction; the check below would fail on it.
    if (Length(n) < 1e-6f) continue;  // degenerate at an apex
    EXPECT_GT(Dot(n, a.Normal + b.Normal + c.Normal), 0) << "triangle " << i / 3;
  }
}

TEST(MeshBuilder, VertexAndIndexCounts) {
  struct Case {
    const char* name;
    int32_t segments;
    bool capped;
    float bottom, top;
    size_t vertices, indices;
  };
  // The side takes 2 * (segments + 1) vertices and 6 * segments indices: 26 and 72 for 12
  // segments. Each closed end adds segments + 2 vertices and 3 * segments indices, but an end of
  // radius 0 gets no cap.
  const Case cases[] = {
      {"open tube", 12, false, 1, 1, 26, 72},
      {"capped cylinder", 12, true, 1, 1, 26 + 2 * 14, 72 + 2 * 36},
      {"cone closes only its base", 10, true, 1, 0, 22 + 12, 60 + 30},
      {"segments raised to three", 1, true, 1, 1, 8 + 2 * 5, 18 + 2 * 9},
  };
  for (const Case& c : cases) {
    TMesh m;
    BuildFrustumMesh(m, c.segments, c.capped, c.bottom, c.top, 2);
    EXPECT_EQ(m.Vertices.size(), c.vertices) << c.name;
    EXPECT_EQ(m.Indices.size(), c.indices) << c.name;
    ExpectOutwardWinding(m);
  }
  TMesh half;
  BuildFairingHalfMesh(half, 12, 12, 0, 1.7f, 1.8f, 1);
  EXPECT_EQ(half.Vertices.size(), 13u * 13u);
  EXPECT_EQ(half.Indices.size(), 6u * 12u * 12u);
  ExpectOutwardWinding(half);
  // The mesh is reused on purpose: the counts below hold only if building replaces the earlier 169
  // vertices. They are (2 + 1) * (1 + 1) = 6 vertices and 6 * 2 * 1 = 12 indices.
  BuildFairingHalfMesh(half, 0, 0, 0, 1, 1, 1);  // raised to 2 segments, 1 ring
  EXPECT_EQ(half.Vertices.size(), 6u);
  EXPECT_EQ(half.Indices.size(), 12u);
}

TEST(MeshBuilder, FairingHalfSpansHalfACircleAndEndsInAPoint) {
  TMesh m;
  BuildFairingHalfMesh(m, 12, 12, std::numbers::pi_v<float>, 1.7f, 1.8f, 1);
  // Starting at pi, the half circle runs through angles whose sine is negative; the tolerance
  // absorbs float rounding at its two edges.
  for (const TMeshVertex& v : m.Vertices) EXPECT_LE(v.Position.Z, 1e-5f);  // the z < 0 half
  EXPECT_NEAR(m.BoundsMax().Y, 3.5f, 1e-5f);
  const TMeshVertex& tip = m.Vertices.back();
  EXPECT_NEAR(Length({tip.Position.X, 0, tip.Position.Z}), 0, 1e-5f);
  EXPECT_EQ(tip.Normal, (TVec3{0, 1, 0}));
}

TEST(MeshBuilder, PrimitivesFillTheUnitBox) {
  for (const TMeshPtr& m : {CubeMesh(), CylinderMesh(12), ConeMesh(10, true), SphereMesh(16, 12)}) {
    EXPECT_NEAR(m->BoundsMin().Y, -0.5f, 1e-6f);
    EXPECT_NEAR(m->BoundsMax().Y, 0.5f, 1e-6f);
    EXPECT_NEAR(m->BoundsMax().X, 0.5f, 1e-6f);
    ExpectOutwardWinding(*m);
  }
  EXPECT_EQ(CubeMesh()->Indices.size(), 36u);
  // The flipped cone's apex is up, the plain one's down.
  EXPECT_NEAR(ConeMesh(10, true)->Vertices[11].Position.Y, 0.5f, 1e-6f);
  EXPECT_NEAR(ConeMesh(10, false)->Vertices[0].Position.Y, -0.5f, 1e-6f);
  EXPECT_EQ(ConeMesh(10, false)->Vertices[0].Position.X, 0);
}

// Comparing the pointers shows whether two calls return the same mesh object. Segment count,
// dimensions and the cone's flip must all tell entries apart, or a caller would get a mesh of the
// wrong shape.
TEST(MeshBuilder, CachesShareMeshesOfEqualDimensions) {
  const TMeshPtr a = CachedFrustumMesh(16, 1.1f, 0.72f, 1.3f);
  EXPECT_EQ(a, CachedFrustumMesh(16, 1.1f, 0.72f, 1.3f));
  EXPECT_NE(a, CachedFrustumMesh(16, 1.1f, 0.72f, 1.31f));
  EXPECT_NE(a, CachedFrustumMesh(8, 1.1f, 0.72f, 1.3f));
  EXPECT_EQ(CylinderMesh(12), CylinderMesh(12));
  EXPECT_NE(ConeMesh(12, true), ConeMesh(12, false));
}

}  // namespace
