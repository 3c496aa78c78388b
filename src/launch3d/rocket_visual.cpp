// Assembly of the rocket model from its visual spec.
#include "launch3d/rocket_visual.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>

#include "launch3d/mesh_builder.h"
#include "launch3d/obj_loader.h"
#include "launch3d/scene_shapes.h"
#include "launch3d/visual_assets.h"

namespace {

// Builds the scene nodes of a rocket from its spec and returns pointers to the parts that can move
// or change later. BuildRocketVisual stacks the stages along y; for each it makes a body and a
// list of engine mounts, and BuildEngines hangs a nozzle and two flames on each mount. A first
// stage of 2 to 4 engines becomes strap-on boosters, with the second stage's body lengthened down
// between them. The cap and fairing come last, since they need the summed stage height. The scene
// tree owns the nodes, so the returned pointers hold only while those nodes exist.
constexpr TColor BodyAmbient = 0xFF3A3D42;

struct TRocketMaterials {
  TMaterialPtr Metal, InnerFlame, OuterFlame, Cap, Fairing;
};

TRocketMaterials Materials(const TRocketVisualSpec& spec, const TTexturePtr& metal) {
  // The values fill TRocketMaterials in declaration order; all fields share one type, so a swapped
  // pair would still compile.
  return {LitMaterial(0xFF9AA2AD, 0xFF35393F, 0xFFC0C0C0, 70, metal),
          LitMaterial(0xFFFFF3B0, 0xFFB08000, 0xFF000000, 0, nullptr, 0xFFFFE27A),
          LitMaterial(0xFFFF8A1E, 0xFF702800, 0xFF000000, 0, nullptr, 0xFFFF6A10),
          LitMaterial(0xFF8F98A3, BodyAmbient, 0xFF808080, 40),
          LitMaterial(spec.FairingColor, BodyAmbient, 0xFF808080, 40)};
}

// Strap-on boosters, one per engine, standing around the core; returns their engine mounts.
std::vector<TThrusterMount> BuildBoosters(TStageVisual& sv, const TRocketVisualSpec& spec,
                                          const TMaterialPtr& bodyMaterial) {
  const TRocketStageSpec& own = spec.Stages[0];
  const bool hasAbove = spec.Stages.size() > 1;
  const float r = hasAbove ? spec.Stages[1].Radius : own.Radius;
  const float h = hasAbove ? own.Height + spec.Stages[1].Height : own.Height;
  float g = r * 0.5f;
  // Limits r + 2g to 2.55 unless g reaches its floor of 0.25: a core radius of 1.5 would give g =
  // 0.75, which is cut to 0.525.
  if (r + 2 * g > 2.55f) g = std::max((2.55f - r) / 2, 0.25f);
  const float length = h * 0.9f;
  if (hasAbove) sv.BodyTop = length;
  // The booster's axis lies 0.85g outside the core, so its side sinks 0.15g into the core and
  // leaves no gap.
  const float distance = g * 0.85f + r;
  std::vector<TThrusterMount> mounts;
  const int32_t n = own.Engines;
  for (int32_t j = 0; j < n; ++j) {
    TSceneNode* group = sv.Root->AddChild("booster group");
    // The group turns about the rocket's axis and the pivot sits out along its x, so a change of
    // the pivot's X moves a booster straight outwards. The minus sign puts booster j at the same
    // angle as engine j in StageEngineMounts.
    group->RotationAngle.Y = -(float(j) * 360.0f / float(n));
    TSceneNode* pivot = group->AddChild("booster");
    pivot->Position = {distance, 0, 0};
    AddCylinder(pivot, 10, 2 * g, length, {0, length / 2, 0}, bodyMaterial);
    AddCone(pivot, 10, 2 * g, 1.6f * g, {0, length + 0.8f * g, 0}, true, bodyMaterial);
    // Mounted on the pivot, so the nozzle and flames follow the booster when it moves.
    mounts.push_back({pivot, 0, 0, 0, 0.55f * g});
    sv.SideGroups.push_back(group);
    sv.SidePivots.push_back(pivot);
  }
  return mounts;
}

// Puts a lone engine on the axis and several evenly on a circle of EngineSpread; a count below 1
// still gives one engine. mountY is negative for a core stage, whose body ends below its node.
std::vector<TThrusterMount> StageEngineMounts(TSceneNode* node, const TRocketStageSpec& st,
                                              float mountY) {
  const float bowl = st.Radius * 0.52f;
  const int32_t n = std::max(st.Engines, 1);
  if (n == 1) return {{node, 0, mountY, 0, bowl}};
  std::vector<TThrusterMount> mounts;
  for (int32_t j = 0; j < n; ++j) {
    const float a = DegToRad(float(j) * 360.0f / float(n));
    mounts.push_back(
        {node, st.EngineSpread * std::cos(a), mountY, st.EngineSpread * std::sin(a), bowl});
  }
  return mounts;
}

// Centres the cone half a length below the nozzle exit so that its upper end meets the exit. The
// exit and full length are recorded in Flames because both are needed to resize the cone without
// detaching it. Flames start hidden.
void AddFlame(TStageVisual& sv, const TThrusterMount& m, float nozzleY, float width, float length,
              float opacity, const TMaterialPtr& material) {
  TSceneNode* cone =
      AddCone(m.Parent, 12, width, length, {m.X, nozzleY - length / 2, m.Z}, false, material);
  cone->Opacity = opacity;
  cone->Visible = false;
  sv.Flames.push_back({cone, nozzleY, length});
}

void BuildEngines(TStageVisual& sv, const std::vector<TThrusterMount>& mounts, bool firstStage,
                  const TMeshPtr& nozzleModel, const TRocketMaterials& mat) {
  sv.EngineY = 0;
  for (size_t j = 0; j < mounts.size(); ++j) {
    const TThrusterMount& m = mounts[j];
    const float b = m.Bowl;
    // The nozzle is 0.95b tall and centred 0.42b below the mount, so it ends about 0.9b down,
    // where the flames begin.
    const float nozzleY = m.Y - 0.9f * b;
    const TVec3 at{m.X, m.Y - 0.42f * b, m.Z};
    TSceneNode* nozzle;
    if (nozzleModel) {
      nozzle = m.Parent->AddChild("nozzle");
      nozzle->Mesh = nozzleModel;
      nozzle->Material = mat.Metal;
      nozzle->TwoSided = true;
      nozzle->Size = {b, 0.95f * b, b};
      nozzle->Position = at;
    } else {
      nozzle = AddCone(m.Parent, 10, b, 0.95f * b, at, true, mat.Metal);
    }
    nozzle->Visible = firstStage;
    sv.Engines.push_back(nozzle);
    // Outer before inner: Flames is indexed as 2j and 2j + 1 for engine j.
    AddFlame(sv, m, nozzleY, 1.9f * b, 3.8f * b, 0.55f, mat.OuterFlame);
    AddFlame(sv, m, nozzleY, 0.95f * b, 2.1f * b, 0.95f, mat.InnerFlame);
    sv.EngineY = j == 0 ? nozzleY : std::min(sv.EngineY, nozzleY);
  }
}

void BuildFins(TSceneNode* node, const TRocketVisualSpec& spec, float radius,
               const TMaterialPtr& metal) {
  for (int32_t k = 0; k < spec.FinCount; ++k) {
    TSceneNode* turn = node->AddChild("fin");
    turn->RotationAngle.Y = -(float(k) * 360.0f / float(spec.FinCount));
    // The box's centre is 0.4 of its length outside the body, so a tenth of the fin is buried in
    // the hull.
    AddBox(turn, {spec.FinLength, spec.FinHeight, 0.14f},
           {spec.FinLength * 0.4f + radius, spec.FinHeight * 0.5f, 0}, metal);
  }
}

// Reads Root, FairingRadius and FairingHeight from the result, so these must be set first. The two
// hinges stand at the base on opposite sides, at x = +radius and -radius, so each half can swing
// outwards about its own edge.
void BuildFairing(TRocketBuildResult& r, float baseY, const TMaterialPtr& material) {
  TFairingVisual& f = r.Fairing;
  f.Root = r.Root->AddChild("fairing");
  f.BaseY = baseY;
  f.Height = r.FairingHeight + 1.7f * r.FairingRadius;
  for (int i = 0; i < 2; ++i) {
    const float s = i == 0 ? 1.0f : -1.0f;
    TSceneNode* hinge = f.Root->AddChild("fairing hinge");
    hinge->Position = {s * r.FairingRadius, baseY, 0};
    f.HingeHome[size_t(i)] = hinge->Position;
    auto mesh = std::make_shared<TMesh>();
    BuildFairingHalfMesh(*mesh, 12, 12, i == 0 ? 0 : std::numbers::pi_v<float>,
                         1.7f * r.FairingRadius, r.FairingHeight, r.FairingRadius);
    TSceneNode* half = hinge->AddChild("fairing half");
    half->Mesh = std::move(mesh);
    // Stretch would squeeze the shell into the default unit box and recentre it.
    half->Fit = TMeshFit::Original;
    half->TwoSided = true;
    half->Material = material;
    half->Position = {-s * r.FairingRadius, 0, 0};  // the shell sits on the rocket's axis
    f.Hinges[size_t(i)] = hinge;
    f.Halves[size_t(i)] = half;
  }
}

}  // namespace

TRocketBuildResult BuildRocketVisual(TSceneNode* viewport, const TRocketVisualSpec& spec,
                                     const TTexturePtr& metalTexture,
                                     const TTexturePtr& bodyTexture) {
  return BuildRocketVisual(viewport, spec, metalTexture, bodyTexture, AssetPath("nozzle.obj"));
}

TRocketBuildResult BuildRocketVisual(TSceneNode* viewport, const TRocketVisualSpec& spec,
                                     const TTexturePtr& metalTexture,
                                     const TTexturePtr& bodyTexture,
                                     const std::string& nozzlePath) {
  TRocketBuildResult r;
  r.Root = viewport->AddChild("rocket");
  r.NozzlePath = nozzlePath;
  auto model = std::make_shared<TMesh>();
  std::string refusal;
  r.NozzleLoaded = LoadObjMesh(nozzlePath, *model, &refusal);
  if (!refusal.empty()) std::cerr << refusal << "; the nozzles are drawn as cones\n";
  // All nozzles share this one mesh; a null pointer makes BuildEngines fall back to cones.
  const TMeshPtr nozzleModel = r.NozzleLoaded ? TMeshPtr(std::move(model)) : nullptr;
  const TRocketMaterials mat = Materials(spec, metalTexture);

  r.FairingRadius = spec.FairingRadius;
  r.FairingHeight = spec.FairingHeight;
  r.TotalHeight = spec.FairingHeight + spec.FairingRadius * 1.7f;
  for (const TRocketStageSpec& st : spec.Stages) r.TotalHeight += st.Height;

  const size_t count = spec.Stages.size();
  float y = 0;
  bool previousBooster = false;
  for (size_t i = 0; i < count; ++i) {
    const TRocketStageSpec& st = spec.Stages[i];
    TStageVisual sv;
    sv.Root = r.Root->AddChild("stage " + std::to_string(i + 1));
    sv.Root->Position = {0, y, 0};
    sv.BaseY = y;
    sv.Height = st.Height;
    sv.BodyBottom = 0;
    sv.BodyTop = st.Height;
    // With 5 or more engines, or just one, the first stage keeps a single body with the engines
    // beneath it.
    const bool booster = i == 0 && st.Engines >= 2 && st.Engines <= 4;
    const bool core = i == 1 && previousBooster;
    if (booster) {
      r.SideTankFirstStage = true;
      r.CoreStage = count > 1 ? 1 : 0;
    }
    const TMaterialPtr body = LitMaterial(st.Color, BodyAmbient, 0xFF808080, 40, bodyTexture);
    const float below = core ? spec.Stages[0].Height : 0;
    if (!(booster && count > 1)) {
      // A core stage reaches down to the ground between its boosters.
      AddCylinder(sv.Root, 12, 2 * st.Radius, below + st.Height, {0, (st.Height - below) / 2, 0},
                  body);
      // The core's node stays at the top of the first stage, so its body runs into negative y: for
      // the test rocket from -7 to 4.8, a cylinder of 11.8 centred at -1.1.
      sv.BodyBottom = -below;
    }
    const std::vector<TThrusterMount> mounts =
        booster ? BuildBoosters(sv, spec, body) : StageEngineMounts(sv.Root, st, -below);
    BuildEngines(sv, mounts, i == 0, nozzleModel, mat);
    if (i == 0 && !booster) BuildFins(sv.Root, spec, st.Radius, mat.Metal);
    r.Stages.push_back(std::move(sv));
    y += st.Height;
    previousBooster = booster;
  }

  r.HasFairing = count > 1 && spec.FairingRadius > 0 && spec.FairingHeight > 0;
  r.PayloadCapBaseY = y;
  if (count > 0) {
    const TRocketStageSpec& last = spec.Stages.back();
    // The cap takes the fairing's width if the last stage is wider than the fairing, otherwise 70%
    // of the stage's: for the test rocket 0.72 > 0.68 gives a diameter of 1.36 and a height of
    // 1.224.
    const float diameter = spec.FairingRadius > 0 && last.Radius > spec.FairingRadius
                               ? 2 * spec.FairingRadius
                               : 1.4f * last.Radius;
    const float height = std::max(0.9f * diameter, 0.4f);
    // A child of the last stage, so it moves with that stage.
    r.PayloadCap = AddCone(r.Stages.back().Root, 12, diameter, height,
                           {0, last.Height + height / 2, 0}, true, mat.Cap);
    r.PayloadCap->Visible = !r.HasFairing;
  }
  if (r.HasFairing) BuildFairing(r, y, mat.Fairing);
  return r;
}
