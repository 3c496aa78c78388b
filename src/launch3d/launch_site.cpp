// The pad's boxes, arms and tower.
#include "launch3d/launch_site.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "launch3d/scene_shapes.h"

namespace {

// A lattice arm from the pivot to the point 2.8 toward the rocket and 5.2 up, built along a
// node turned so that its y axis runs down the arm's line.
void BuildArm(TSceneNode* pivot, const TMaterialPtr& metal) {
  constexpr float In = 2.8f, Up = 5.2f;
  const float length = std::sqrt(In * In + Up * Up);
  TSceneNode* line = pivot->AddChild("arm line");
  line->RotationAngle.Z = std::atan2(In, Up) * 57.29577951308232f;  // leans toward -x
  for (float side : {-0.22f, 0.22f})
    AddBox(line, {0.14f, length, 0.6f}, {side, length / 2, 0}, metal);
  for (int i = 0; i <= 5; ++i)
    AddBox(line, {0.54f, 0.12f, 0.63f}, {0, 0.2f * float(i) * length, 0}, metal);
  const float step = 0.2f * length;
  const float braceLength = std::sqrt(0.44f * 0.44f + step * step);
  const float braceAngle = std::atan2(0.44f, step) * 57.29577951308232f;
  for (int i = 0; i < 5; ++i) {
    // Zig-zag: each brace runs from one rail at a rung to the other rail at the next rung.
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    TSceneNode* brace =
        AddBox(line, {0.08f, braceLength, 0.48f}, {0, (float(i) + 0.5f) * step, 0}, metal);
    brace->RotationAngle.Z = sign * braceAngle;
  }
  AddBox(line, {0.7f, 0.35f, 0.72f}, {0, length, 0}, metal);
}

TColor Blend(TColor from, TColor to, float t) {
  TColor out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
    out |= uint32_t(std::clamp(a + (b - a) * t + 0.5f, 0.0f, 255.0f)) << shift;
  }
  return out;
}

}  // namespace

TMaterialPtr TLaunchSite::Fading(TMaterialPtr day) {
  TFadingMaterial& m = FMaterials.at(FMaterialCount++);
  m.Day = *day;
  m.Live = std::make_shared<TMaterial>(*day);
  return m.Live;
}

TLaunchSite::TLaunchSite(TSceneNode* parent, const TTexturePtr& concrete,
                         const TTexturePtr& metalTex) {
  const TMaterialPtr concreteMat =
      Fading(LitMaterial(0xFF7A7A7A, 0xFF333333, 0xFF404040, 10, concrete));
  const TMaterialPtr metal = Fading(LitMaterial(0xFF9AA2AD, 0xFF35393F, 0xFFC0C0C0, 70, metalTex));
  const TMaterialPtr dark = Fading(LitMaterial(0xFF2A2A2E, 0xFF101012, 0xFF202020, 5));
  const TMaterialPtr ground = Fading(LitMaterial(0xFF565B4A, 0xFF23261E, 0xFF303030, 5));
  FRoot = parent->AddChild("launch site");

  // Lower pad: a 46 x 46 slab, top at 0, with a 5.6 x 5.6 opening over the flame pit.
  for (float s : {-1.0f, 1.0f}) {
    AddBox(FRoot, {46, 1, 20.2f}, {0, -0.5f, s * 12.9f}, concreteMat);
    AddBox(FRoot, {20.2f, 1, 5.6f}, {s * 12.9f, -0.5f, 0}, concreteMat);
  }
  // Upper pad: 12 x 12, top at 1, the same opening.
  for (float s : {-1.0f, 1.0f}) {
    AddBox(FRoot, {12, 1, 3.2f}, {0, 0.5f, s * 4.4f}, concreteMat);
    AddBox(FRoot, {3.2f, 1, 5.6f}, {s * 4.4f, 0.5f, 0}, concreteMat);
  }
  // Flame pit walls. They would share their inner faces with the pads' opening and their tops
  // with the upper pad's top, and coplanar faces flicker in a depth buffer; a hundredth of a
  // unit inward and down leaves the dark wall in front inside the opening and its top hidden.
  for (float s : {-1.0f, 1.0f}) {
    AddBox(FRoot, {6.18f, 3.98f, 0.3f}, {0, -1.01f, s * 2.94f}, dark);
    AddBox(FRoot, {0.3f, 3.98f, 6.18f}, {s * 2.94f, -1.01f, 0}, dark);
  }
  AddBox(FRoot, {6.2f, 0.3f, 6.2f}, {0, -3.15f, 0}, dark);
  // Ground: 5000 x 5000, top at -0.05, around the same opening.
  for (float s : {-1.0f, 1.0f}) {
    AddBox(FRoot, {5000, 1, 2497.2f}, {0, -0.55f, s * 1251.4f}, ground);
    AddBox(FRoot, {2497.2f, 1, 5.6f}, {s * 1251.4f, -0.55f, 0}, ground);
  }
  FPadTop = 3.2f;

  for (size_t k = 0; k < 4; ++k) {
    const float a = 45.0f + 90.0f * float(k);
    TSceneNode* base = FRoot->AddChild("service arm");
    base->Position = {4.2f * std::cos(DegToRad(a)), 1.0f, 4.2f * std::sin(DegToRad(a))};
    base->RotationAngle.Y = -a;  // its x axis points away from the rocket
    FArmPivots[k] = base->AddChild("arm pivot");
    BuildArm(FArmPivots[k], metal);
  }

  TSceneNode* tower = FRoot->AddChild("tower");
  tower->Position = {-8, 0, 0};
  for (float sx : {-1.1f, 1.1f})
    for (float sz : {-1.1f, 1.1f}) AddBox(tower, {0.35f, 16, 0.35f}, {sx, 8, sz}, metal);
  for (int level = 1; level <= 6; ++level) {
    const float y = 2.5f * float(level);
    for (float s : {-1.1f, 1.1f}) {
      AddBox(tower, {2.6f, 0.16f, 0.16f}, {0, y, s}, metal);
      AddBox(tower, {0.16f, 0.16f, 2.6f}, {s, y, 0}, metal);
    }
  }
  SetArmOpen(0);
  BuildGroundDetail();
}

void TLaunchSite::BuildGroundDetail() {
  TSceneNode* detail = FRoot->AddChild("ground detail");
  // Fields stand a little proud of the ground (too little to see) so that a depth buffer tells
  // them from it even a few thousand units away.
  constexpr float FieldTop = 0.55f;
  const std::array<TMaterialPtr, 4> fields = {
      Fading(LitMaterial(0xFF5F6B45, 0xFF262B1C, 0xFF202020, 5)),
      Fading(LitMaterial(0xFF6E6A48, 0xFF2C2A1D, 0xFF202020, 5)),
      Fading(LitMaterial(0xFF7A7352, 0xFF302E21, 0xFF202020, 5)),
      Fading(LitMaterial(0xFF4F5C3F, 0xFF202519, 0xFF202020, 5))};
  const TMaterialPtr road = Fading(LitMaterial(0xFF4A4A48, 0xFF1E1E1D, 0xFF202020, 5));
  const TMaterialPtr wall = Fading(LitMaterial(0xFFB8B8B0, 0xFF3E3E3A, 0xFF404040, 10));
  const TMaterialPtr tank = Fading(LitMaterial(0xFFD6D8DC, 0xFF44464A, 0xFF808080, 40));
  // A patchwork of fields in cells of 480 units out to the ground's edge; the four cells
  // around the pad are left to the launch complex.
  constexpr float Cell = 480, Edge = 2400;
  uint32_t state = 0x0F1E1D5u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  };
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      if ((i == 4 || i == 5) && (j == 4 || j == 5)) continue;
      const float inset = 18 + 40 * next(), insetZ = 18 + 40 * next();
      const float x0 = -Edge + Cell * float(i), z0 = -Edge + Cell * float(j);
      const TMaterialPtr& field = fields[size_t(next() * 3.999f)];
      AddBox(detail, {Cell - 2 * inset, 1, Cell - 2 * insetZ},
             {x0 + Cell / 2, FieldTop - 0.5f, z0 + Cell / 2}, field);
    }
  // Roads from the pad out of the complex, and one across it.
  AddBox(detail, {8, 1, 436}, {0, 0.3f - 0.5f, 24 + 218}, road);
  AddBox(detail, {436, 1, 8}, {-24 - 218, 0.3f - 0.5f, 0}, road);
  AddBox(detail, {940, 1, 8}, {0, 0.3f - 0.5f, 300}, road);
  // The assembly building, hangars and fuel tanks behind the pad as the camera first sees it,
  // and a second pad's tower far off.
  AddBox(detail, {40, 48, 30}, {-340, 24, 430}, wall);
  for (int k = 0; k < 3; ++k)
    AddBox(detail, {36, 9, 16}, {-90 - 46 * float(k), 4.5f, 330}, wall);
  AddBox(detail, {22, 12, 60}, {140, 6, 200}, wall);
  for (int k = 0; k < 3; ++k) AddCylinder(detail, 16, 9, 14, {40 + 14 * float(k), 7, 120}, tank);
  AddCylinder(detail, 16, 16, 16, {-260, 8, -120}, tank);
  AddBox(detail, {4, 30, 4}, {-420, 15, 380}, wall);
  AddBox(detail, {30, 2, 30}, {-420, 1, 380}, wall);
}

void TLaunchSite::SetArmOpen(float x) {
  FArmOpen = x;
  for (TSceneNode* pivot : FArmPivots) pivot->RotationAngle.Z = -100 * x;
}

void TLaunchSite::SetFade(float fade, TColor sky) {
  FFade = std::clamp(fade, 0.0f, 1.0f);
  // Lit colour = ambient + light terms; blending the ambient toward the sky while the light
  // terms shrink blends the lit colour itself toward the sky, as haze over a far landscape.
  const float keep = 1 - FFade;
  for (size_t i = 0; i < FMaterialCount; ++i) {
    TFadingMaterial& m = FMaterials[i];
    m.Live->Ambient = Blend(m.Day.Ambient, sky, FFade);
    m.Live->Diffuse = Blend(0xFF000000, m.Day.Diffuse, keep);
    m.Live->Specular = Blend(0xFF000000, m.Day.Specular, keep);
  }
}
