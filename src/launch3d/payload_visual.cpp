// The payload models, part by part.
#include "launch3d/payload_visual.h"

#include <algorithm>
#include <cmath>

#include "launch3d/mesh_builder.h"
#include "launch3d/scene_shapes.h"

namespace {

using K = TPayloadModelKind;
// Assembles each payload model from simple shapes placed along a vertical axis, with the body
// starting at y = 0. BuildPayloadVisual makes the root node and the materials, and one function
// per model adds the parts through TBuilder. Hinged panels and legs hang from pivot nodes, which
// are recorded in the visual beside their angles. SetPanelFold and SetLegDeploy later turn only
// those pivots, so entry i of a pivot list must always match entry i of its angle list.
constexpr int32_t Sides = 16;
constexpr float RadToDeg = 57.29577951308232f;

struct TPayloadMaterials {
  TMaterialPtr A, B, W, G, P, Au;
};

// Values are matched to the fields by position, and all have the same type, so reordering either
// list would swap colours without a compile error. Each call makes a new set, which the parts of
// one model share.
TPayloadMaterials Materials() {
  constexpr TColor Ambient = 0xFF3A3D42;
  return {LitMaterial(0xFFC3CAD3, Ambient, 0xFFE8ECF0, 80),
          LitMaterial(0xFF4A4F55, Ambient, 0xFF909090, 40),
          LitMaterial(0xFFE6EAEF, Ambient, 0xFFE8ECF0, 70),
          LitMaterial(0xFF4F7A55, Ambient, 0xFF707070, 40),
          LitMaterial(0xFF2E4C8A, Ambient, 0xFF4060C0, 90),
          LitMaterial(0xFFC9A24A, Ambient, 0xFFD0B060, 50)};
}

// Takes radii and passes diameters to the shape helpers, hence the 2 * r. For cylinders and cones
// y is the middle of the part, while for Frustum it is the base.
class TBuilder {
 public:
  explicit TBuilder(TSceneNode* root) : FRoot(root) {}

  void Cylinder(const TMaterialPtr& m, float r, float h, float y) {
    AddCylinder(FRoot, Sides, 2 * r, h, {0, y, 0}, m);
  }
  void Cone(const TMaterialPtr& m, float r, float h, float y, bool flipped) {
    AddCone(FRoot, Sides, 2 * r, h, {0, y, 0}, flipped, m);
  }
  void Sphere(const TMaterialPtr& m, float r, float y) {
    AddSphere(FRoot, Sides, 2 * r, {0, y, 0}, m);
  }
  void Frustum(const TMaterialPtr& m, int32_t segments, float bottom, float top, float height,
               float y) {
    TSceneNode* n = FRoot->AddChild();
    n->Mesh = CachedFrustumMesh(segments, bottom, top, height);
    n->Material = m;
    // The cached mesh already has its real dimensions, so it must not be stretched like a unit
    // primitive.
    n->Fit = TMeshFit::Original;
    n->TwoSided = true;
    n->Position = {0, y, 0};
  }
  // A thin rod swept 52 degrees down and out from (offset, y), turned about the axis.
  void Strut(const TMaterialPtr& m, float azimuthDegrees, float offset, float y, float length,
             float radius) {
    constexpr float Tilt = 52;
    // The turn about the axis sits on a parent node, so the rod's tilt stays in one plane whatever
    // the azimuth.
    TSceneNode* turn = FRoot->AddChild();
    turn->RotationAngle.Y = azimuthDegrees;
    const float s = std::sin(DegToRad(Tilt)), c = std::cos(DegToRad(Tilt));
    // Places the rod's middle half a length along its slope. With offset 0.9, y 1 and length 2.3
    // that is about (1.81, 0.29), which leaves the upper end at (0.9, 1), inside the sphere of
    // radius 1 so that no gap shows.
    TSceneNode* rod = AddCylinder(turn, Sides, 2 * radius, length,
                                  {offset + length * s / 2, y - length * c / 2, 0}, m);
    rod->RotationAngle.Z = Tilt;
  }
  TSceneNode* Root() const { return FRoot; }

 private:
  TSceneNode* FRoot;
};

void BuildSputnik1(TBuilder& b, const TPayloadMaterials& m) {
  b.Sphere(m.A, 1, 1);
  for (float az : {0.0f, 90.0f, 180.0f, 270.0f}) b.Strut(m.A, az, 0.9f, 1, 2.3f, 0.045f);
}

void BuildSputnik2(TBuilder& b, const TPayloadMaterials& m) {
  b.Cylinder(m.A, 0.75f, 1.8f, 0.9f);
  // Slightly wider than the hull, 0.78 against 0.75, so the band stands out instead of sharing its
  // surface.
  b.Cylinder(m.B, 0.78f, 0.1f, 1.55f);
  b.Cone(m.A, 0.75f, 1.0f, 2.3f, true);
  for (float az : {0.0f, 90.0f, 180.0f, 270.0f}) b.Strut(m.A, az, 0.55f, 1.7f, 1.6f, 0.035f);
}

void BuildVostok(TBuilder& b, const TPayloadMaterials& m) {
  b.Frustum(m.G, 16, 0.45f, 1.15f, 1.2f, 0);
  b.Cylinder(m.W, 1.18f, 0.09f, 1.2f);
  b.Sphere(m.W, 1.15f, 2.05f);
  // These azimuths are in radians, while Strut expects degrees: 0.6 becomes about 34.4.
  for (float az : {0.6f, 2.6f}) b.Strut(m.G, az * RadToDeg, 0.9f, 2.4f, 1.5f, 0.03f);
}

void BuildSoyuz(TBuilder& b, const TPayloadMaterials& m, TPayloadVisual& v) {
  b.Cylinder(m.W, 1.1f, 2.4f, 1.2f);
  b.Cylinder(m.B, 1.13f, 0.08f, 0.35f);
  b.Cylinder(m.B, 1.13f, 0.08f, 2.05f);
  b.Frustum(m.W, 16, 1.1f, 0.72f, 1.3f, 2.4f);
  b.Sphere(m.W, 0.72f, 3.7f);
  b.Cylinder(m.W, 0.66f, 1.1f, 4.97f);
  b.Sphere(m.W, 0.66f, 5.52f);
  b.Cylinder(m.B, 0.2f, 0.25f, 4.42f);
  // The sign mirrors the two panels. Each starts 0.15 from its pivot and ends at 3.55, and a fold
  // of +90 on the right or -90 on the left points both straight up.
  for (float s : {1.0f, -1.0f}) {
    TSceneNode* pivot = b.Root()->AddChild();
    pivot->Position = {s * 1.02f, 1.2f, 0};
    AddBox(pivot, {3.4f, 1.4f, 0.08f}, {s * 1.85f, 0, 0}, m.P);
    AddBox(pivot, {3.4f, 0.08f, 0.12f}, {s * 1.85f, 0.74f, 0}, m.B);
    v.PanelPivots.push_back(pivot);
    v.PanelFold.push_back(s * 90);
  }
}

void BuildLK(TBuilder& b, const TPayloadMaterials& m, TPayloadVisual& v) {
  b.Cone(m.B, 0.35f, 0.6f, 0.3f, false);
  b.Frustum(m.Au, 8, 1.3f, 1.05f, 0.8f, 0.6f);
  b.Cylinder(m.W, 0.85f, 1.3f, 2.05f);
  b.Sphere(m.W, 0.85f, 2.7f);
  for (float az : {0.4f, 2.6f}) b.Strut(m.W, az * RadToDeg, 0.6f, 2.5f, 1.3f, 0.03f);
  // Each leg is modelled hanging straight down from a pivot on the axis. At the full 40 degrees
  // its foot, 1.5 below the pivot, moves about 0.96 outward and ends 1.15 below it.
  for (int k = 0; k < 4; ++k) {
    TSceneNode* pivot = b.Root()->AddChild();
    pivot->Position = {0, 1.6f, 0};
    pivot->RotationAngle.Y = -float(k) * 90;
    AddCylinder(pivot, Sides, 0.12f, 1.5f, {0, -0.75f, 0}, m.W);
    AddCylinder(pivot, Sides, 0.32f, 0.07f, {0, -1.5f, 0}, m.B);
    AddCylinder(pivot, Sides, 0.09f, 1.7f, {0.45f, -1.25f, 0}, m.W);
    v.LegPivots.push_back(pivot);
    v.LegDeploy.push_back(40);
  }
}

}  // namespace

// Gives a model's dimensions without building any nodes. The default also answers for pmNone,
// although BuildPayloadVisual builds nothing for that kind.
TPayloadLayoutSize PayloadLayoutSize(TPayloadModelKind kind) {
  switch (kind) {
    case K::pmSputnik2:
      return {1.5f, 3.0f};
    case K::pmVostok:
      return {1.15f, 3.3f};
    case K::pmSoyuz:
      return {1.25f, 6.2f};
    case K::pmLK:
      return {1.4f, 3.6f};
    default:
      return {1.6f, 2.2f};
  }
}

TPayloadVisual BuildPayloadVisual(TSceneNode* parent, TPayloadModelKind kind) {
  TPayloadVisual v;
  v.Kind = kind;
  // The result then has no Root, which callers must check before using the node.
  if (kind == K::pmNone || parent == nullptr) return v;
  v.Root = parent->AddChild("payload");
  TBuilder b(v.Root);
  const TPayloadMaterials m = Materials();
  switch (kind) {
    case K::pmSputnik2:
      BuildSputnik2(b, m);
      v.BodyRadius = 1.5f, v.BodyHeight = 3.0f;
      break;
    case K::pmVostok:
      BuildVostok(b, m);
      v.BodyRadius = 1.15f, v.BodyHeight = 3.25f;
      break;
    case K::pmSoyuz:
      BuildSoyuz(b, m, v);
      v.BodyRadius = 1.25f, v.BodyHeight = 6.2f;
      break;
    case K::pmLK:
      BuildLK(b, m, v);
      v.BodyRadius = 1.4f, v.BodyHeight = 3.6f;
      break;
    default:
      BuildSputnik1(b, m);
      v.BodyRadius = 1.6f, v.BodyHeight = 2.2f;
      break;
  }
  // Must follow the part functions, which fill the pivot lists. A new model therefore starts with
  // panels folded and legs hanging straight.
  SetPanelFold(v, 0);
  SetLegDeploy(v, 0);
  return v;
}

// Runs from the recorded angle at t = 0 to flat at t = 1, so a 90 degree panel stands at 67.5 when
// t is 0.25. A model without panels has an empty list and is left as it is.
void SetPanelFold(TPayloadVisual& payload, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  for (size_t i = 0; i < payload.PanelPivots.size(); ++i)
    payload.PanelPivots[i]->RotationAngle.Z = (1 - t) * payload.PanelFold[i];
}

// Works the opposite way to the panels, from 0 up to the recorded angle: t = 0.25 turns a 40
// degree leg by 10. Only Z is written, which preserves the quarter turn about Y that BuildLK gave
// each leg.
void SetLegDeploy(TPayloadVisual& payload, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  for (size_t i = 0; i < payload.LegPivots.size(); ++i)
    payload.LegPivots[i]->RotationAngle.Z = t * payload.LegDeploy[i];
}
