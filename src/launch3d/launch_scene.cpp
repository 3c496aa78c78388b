// Building the launch scene and turning the timeline into motion, frame by frame.
#include "launch3d/launch_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "launch3d/scene_sky.h"
#include "launch3d/visual_assets.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float FallOutOfSight = -90;  // falling parts are hidden below this height
constexpr int32_t MaxJumpSteps = 30000;
constexpr TColor DaySky = 0xFF9AD3F0;
constexpr TColor SpaceSky = 0xFF0A0F1E;
constexpr float FramingRate = 2.2f;  // per second: the camera settles in about 1.5 s
// The engine's glow lights what is near the nozzles (the pad, the lower stage) and fades with
// distance: at this many scene units it has half its strength.
constexpr float EngineGlowRange = 8;
// Stars sit on a sphere this far around the camera (inside its far plane), so they never move
// with it; each is a small square facing the centre, about two pixels across in the window.
constexpr float StarDistance = 20000;
constexpr int32_t StarCount = 2400;
// The air's haze: parts fade into the horizon's colour from HazeNear to HazeFar units in front
// of the camera, so that the ground's edge is lost in it; the sky pales toward the horizon
// within SkyBand degrees of it.
constexpr TColor DayHorizon = 0xFFE2EEF3;
constexpr float HazeNear = 450, HazeFar = 2600, SkyBand = 28;

// Stars start to show once the sky is a third of the way to black and are all out once it is
// nearly black.
float StarFieldOpacity(float darkness) {
  const float t = std::clamp((darkness - 0.35f) / 0.55f, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// `count` stars scattered evenly over the sphere (the same sky every launch), `size` units
// across; every fourth one is a bright, larger star in the second mesh.
std::pair<TMeshPtr, TMeshPtr> StarMeshes(int32_t count, float size) {
  auto dim = std::make_shared<TMesh>(), bright = std::make_shared<TMesh>();
  uint32_t state = 0x5EED1955u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  };
  for (int32_t i = 0; i < count; ++i) {
    const float z = 2 * next() - 1, a = 2 * Pi * next();
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const TVec3 d{r * std::cos(a), z, r * std::sin(a)};
    const bool big = i % 4 == 0;
    TMesh& mesh = big ? *bright : *dim;
    // Two axes across the direction make the square.
    const TVec3 side = Normalized(Cross(d, std::fabs(d.Y) < 0.9f ? TVec3{0, 1, 0} : TVec3{1, 0, 0}));
    const TVec3 up = Cross(side, d);
    const float half = (big ? 1.6f : 1.0f) * size / 2;
    const TVec3 c = d * StarDistance;
    const auto first = uint32_t(mesh.Vertices.size());
    for (const TVec3 corner : {c - side * half - up * half, c + side * half - up * half,
                               c + side * half + up * half, c - side * half + up * half})
      mesh.Vertices.push_back({corner, d * -1.0f, 0, 0});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.Indices.push_back(first + k);
  }
  dim->Changed();
  bright->Changed();
  return {dim, bright};
}

// Outward direction of a part at angle theta around the axis (radians), tilted with the rocket.
TVec3 Outward(float theta, float pitchDegrees) {
  const float phi = DegToRad(pitchDegrees);
  return {std::cos(theta) * std::cos(phi), std::cos(theta) * std::sin(phi), std::sin(theta)};
}

}  // namespace

TLaunchScene3D::TLaunchScene3D(TScene* viewport) {
  if (viewport == nullptr) {
    FOwnScene = std::make_unique<TScene>();
    viewport = FOwnScene.get();
  }
  FViewport = viewport;
  FFinalPitch = FSequence.FinalPitch();
  FNozzlePath = AssetPath("nozzle.obj");
  FBodyTexture = RocketBodyTexture();
  FMetalTexture = RocketMetalTexture();
  FConcreteTexture =
      std::make_shared<const TTexture>(GridTexture(128, 128, 0xFF6F6F6F, 0xFF8A8A8A, 0xFF5A5A5A));

  TSceneNode& root = FViewport->Root;
  FViewport->Background = DaySky;
  FCamTarget = root.AddChild("camera target");
  FCamTarget->Position = {0, FCamOriginY, 0};
  FViewport->Camera.AngleOfView = 45;
  FViewport->Camera.Target = FCamTarget->Position;
  // The sun shines from (-10, 18, -14) toward the pad.
  FViewport->Light.Direction = Normalized(TVec3{10, -18, 14});
  FViewport->Light.Enabled = true;
  FViewport->PointLight.Color = 0xFFFFB060;
  FViewport->PointLight.Enabled = false;
  FViewport->PointLight.Range = EngineGlowRange;
  FStars = root.AddChild("stars");
  FStars->Visible = false;
  const auto [dimStars, brightStars] = StarMeshes(StarCount, 36);
  for (const auto& [mesh, colour] : {std::pair{dimStars, TColor(0xFF9CA6BC)},
                                     std::pair{brightStars, TColor(0xFFFFFFFF)}}) {
    TSceneNode* stars = FStars->AddChild("star field");
    stars->Mesh = mesh;
    stars->Fit = TMeshFit::Original;
    stars->TwoSided = true;
    stars->Hazed = false;  // beyond the air
    auto material = std::make_shared<TMaterial>();
    material->Diffuse = 0xFF000000;
    material->Ambient = 0xFF000000;
    material->Emissive = colour;
    stars->Material = material;
    FStarMaterials.emplace_back(material, colour);
  }
  FSite = std::make_unique<TLaunchSite>(&root, FConcreteTexture, FMetalTexture);
  SetSpec(TRocketVisualSpec::TestRocket());
  UpdateCamera();
  ApplyVisuals();
}

TLaunchScene3D::~TLaunchScene3D() {
  if (FOwnScene) return;  // the whole scene goes with us
  RemovePayload();
  RemoveRocket();
  FViewport->Root.RemoveChild(FSite->Root());
  FViewport->Root.RemoveChild(FCamTarget);
  FViewport->Root.RemoveChild(FStars);
}

void TLaunchScene3D::SetEngines(const std::vector<int32_t>& counts) {
  SetSpec(TRocketVisualSpec::FromEngines(counts));
}

void TLaunchScene3D::SetSpec(const TRocketVisualSpec& spec) {
  FSequence.Reset();
  // A model on the rocket goes with it; a model shown alone stays in view.
  if (!FPayloadOnly) RemovePayload();
  RemoveRocket();
  TSceneNode& root = FViewport->Root;
  FRocket = BuildRocketVisual(&root, spec, FMetalTexture, FBodyTexture, FNozzlePath);
  FRocket.Root->Position = {0, FSite->PadTop(), 0};
  FRocket.Root->Visible = !FPayloadOnly;
  // Everything that may fall later gets its place in the viewport now, so that no frame of the
  // show creates an object: spent stages, one tilt node per booster and per fairing half.
  const size_t boosters = FRocket.Stages.empty() ? 0 : FRocket.Stages[0].SideGroups.size();
  const size_t halves = FRocket.HasFairing ? 2 : 0;
  root.ReserveChildren(root.Children().size() + FRocket.Stages.size() + boosters + halves + 8);
  auto tiltNode = [&root](const char* name) {
    TSceneNode* n = root.AddChild(name);
    n->Visible = false;
    n->ReserveChildren(1);
    return n;
  };
  for (size_t k = 0; k < boosters; ++k) FTankTilt.push_back(tiltNode("falling booster"));
  for (size_t k = 0; k < halves; ++k) FHalfTilt.push_back(tiltNode("falling fairing half"));
  // Room for the effects' frames: every engine may burn, every stage and booster fall.
  size_t engines = 0;
  for (const TStageVisual& sv : FRocket.Stages) engines += sv.Flames.size() / 2;
  FExhaust.clear();
  FExhaust.reserve(engines);
  FFalling.clear();
  FFalling.reserve(FRocket.Stages.size() + boosters);
  FViewport->Sprites.reserve(TLaunchEffects::SpriteCapacity(engines));
  Reconfigure();
}

void TLaunchScene3D::SetFinalPitch(float pitch) {
  FFinalPitch = std::clamp(pitch, 0.0f, 90.0f);
  if (FRocket.Root != nullptr) Reconfigure();
}

void TLaunchScene3D::Reconfigure() {
  FSequence.Configure(int32_t(FRocket.Stages.size()), FRocket.HasFairing, FFinalPitch);
  const size_t n = FRocket.Stages.size();
  FSeparated.assign(n, 0);
  FFallVel.assign(n, 0);
  FSpentPos.assign(n, {});
  FSpentDrift.assign(n, 0);
  FSepTime.assign(n, 0);
  const size_t boosters = FTankTilt.size();
  FTankPos.assign(boosters, {});
  FTankVel.assign(boosters, 0);
  FTankDrift.assign(boosters, {});
  FTankAngle.assign(boosters, 0);
  const size_t halves = FHalfTilt.size();
  FHalfPos.assign(halves, {});
  FHalfVel.assign(halves, 0);
  FHalfDrift.assign(halves, {});
  FHalfSpin.assign(halves, 0);
  FLastSep = 0;
  ResetVisuals();
  if (!FPayloadOnly) PlacePayload();
  ApplyVisuals();
}

void TLaunchScene3D::RemoveRocket() {
  if (FRocket.Root == nullptr) return;
  ResetVisuals();  // brings every falling part home, so that it goes with the rocket
  TSceneNode& root = FViewport->Root;
  for (TSceneNode* n : FTankTilt) root.RemoveChild(n);
  for (TSceneNode* n : FHalfTilt) root.RemoveChild(n);
  FTankTilt.clear();
  FHalfTilt.clear();
  root.RemoveChild(FRocket.Root);
  FRocket = {};
}

TVec3 TLaunchScene3D::RocketToWorld(TVec3 p) const {
  const float phi = DegToRad(FSequence.Pitch());
  const float c = std::cos(phi), s = std::sin(phi);
  return {-FSequence.RocketX() + p.X * c - p.Y * s,
          FSite->PadTop() + FSequence.RocketY() + p.X * s + p.Y * c, p.Z};
}

TVec3 TLaunchScene3D::RocketVelocity() const {
  const float phi = DegToRad(FSequence.Pitch());
  return {-std::sin(phi) * FSequence.Velocity(), std::cos(phi) * FSequence.Velocity(), 0};
}

void TLaunchScene3D::Start() {
  FSequence.Start();
  ResetVisuals();
  ApplyVisuals();
}

void TLaunchScene3D::Reset() {
  FSequence.Reset();
  ResetVisuals();
  ApplyVisuals();
}

void TLaunchScene3D::Update(float delta) {
  if (FPayloadOnly) {
    UpdateCamera();
    return;
  }
  FSequence.Update(delta);
  Step(delta);
  ApplyVisuals();
}

void TLaunchScene3D::JumpTo(float time) {
  if (FPayloadOnly) return;
  FSequence.Start();
  ResetVisuals();
  constexpr float Dt = 1.0f / 60;
  // The timeline stops at its end, so stop there too rather than spin through the step limit.
  for (int32_t steps = 0; steps < MaxJumpSteps && FSequence.Time() < time && !FSequence.Finished();
       ++steps) {
    FSequence.Update(Dt);
    Step(Dt);
  }
  ApplyVisuals();
}

void TLaunchScene3D::Step(float dt) {
  Staging(dt);
  Fairing(dt);
  DeployPayload(dt);
  Frame(dt);
  if (dt <= 0 || FPayloadOnly) return;
  PlaceRocket();  // the nozzles where they are now, also between the frames of a jump
  FEffects.Update(dt, EffectsFrame());
}

void TLaunchScene3D::PlaceRocket() {
  if (FRocket.Root == nullptr) return;
  FRocket.Root->Position = {-FSequence.RocketX(), FSite->PadTop() + FSequence.RocketY(), 0};
  FRocket.Root->RotationAngle = {0, 0, FSequence.Pitch()};
}

TEffectsFrame TLaunchScene3D::EffectsFrame() {
  const int32_t s = FSequence.Separations();
  FExhaust.clear();
  for (size_t i = 0; i < FRocket.Stages.size(); ++i) {
    const auto stage = int32_t(i);
    if (stage != s && !(s == 0 && stage == FRocket.CoreStage)) continue;
    const std::vector<TFlamePart>& flames = FRocket.Stages[i].Flames;
    // The outer flame of each engine (even places) stands for the engine.
    for (size_t j = 0; j < flames.size() && FExhaust.size() < FExhaust.capacity(); j += 2) {
      const TSceneNode* cone = flames[j].Cone;
      const TMat4 world = cone->Parent()->WorldMatrix();
      const TVec3 exit{cone->Position.X, flames[j].NozzleY, cone->Position.Z};
      const TVec3 nozzle = world.TransformPoint(exit);
      const TVec3 down = Normalized(world.TransformDirection({0, -1, 0}));
      // The outer flame is 1.9 nozzles wide.
      FExhaust.push_back({nozzle, down, cone->Size.X / 1.9f});
    }
  }
  FFalling.clear();
  const float now = FSequence.Time();
  for (size_t i = 0; i < FRocket.Stages.size(); ++i)
    if (FSeparated[i] && FRocket.Stages[i].SideGroups.empty() && FRocket.Stages[i].Root->Visible &&
        FFalling.size() < FFalling.capacity())
      FFalling.push_back({FSpentPos[i], now - FSepTime[i]});
  if (FTankDetached)
    for (size_t k = 0; k < FTankTilt.size() && FFalling.size() < FFalling.capacity(); ++k)
      if (FTankTilt[k]->Visible) FFalling.push_back({FTankPos[k], now - FSepTime[0]});
  TEffectsFrame frame;
  frame.Time = now;
  frame.Flame = FSequence.Flame();
  frame.Altitude = FSequence.RocketY();
  frame.Speed = FSequence.Velocity();
  frame.Engines = FExhaust;
  frame.Falling = FFalling;
  frame.Light = &FViewport->PointLight;
  frame.SkyDarkness = FSkyDarkness;
  return frame;
}

void TLaunchScene3D::FramingGoal(float& shift, float& zoom) const {
  shift = 0;
  zoom = 1;
  const float total = FRocket.TotalHeight;
  if (total <= 0 || FCamDist <= 0) return;
  if (FRocket.HasFairing && FFairingDetached && FPayload.Root != nullptr) {
    // The payload on top of the last stage, close enough to watch it unfold, with room for
    // its panels and a little of the stage below it.
    const TStageVisual& last = FRocket.Stages.back();
    const float scale = FPayload.Root->Scale.Y;
    const float centre = last.BaseY + last.Height + FPayload.BodyHeight * scale / 2;
    shift = centre - total / 2;
    const float dist =
        std::clamp(4 * std::max(FPayload.BodyHeight, FPayload.BodyRadius) * scale, 8.0f, 400.0f);
    zoom = dist / FCamDist;
    return;
  }
  const int32_t s = FSequence.Separations();
  if (s <= 0 || size_t(s) >= FRocket.Stages.size()) return;
  // What is still flying: from the active stage's body (a core reaches down to the ground) to
  // the tip.
  const TStageVisual& active = FRocket.Stages[size_t(s)];
  const float bottom = std::max(active.BaseY + active.BodyBottom, 0.0f);
  shift = bottom / 2;
  const float dist = std::max(FCamDist * (total - bottom) / total, std::min(FCamDist, 24.0f));
  zoom = dist / FCamDist;
}

void TLaunchScene3D::Frame(float dt) {
  if (dt <= 0) return;
  float shift = 0, zoom = 1;
  FramingGoal(shift, zoom);
  const float k = 1 - std::exp(-FramingRate * dt);
  FFrameShift += (shift - FFrameShift) * k;
  FFrameZoom += (zoom - FFrameZoom) * k;
}

void TLaunchScene3D::Staging(float dt) {
  while (FLastSep < FSequence.Separations()) {
    if (size_t(FLastSep) < FRocket.Stages.size()) SeparateStage(size_t(FLastSep));
    ++FLastSep;
  }
  if (dt <= 0) return;
  for (size_t i = 0; i < FRocket.Stages.size(); ++i) {
    TStageVisual& sv = FRocket.Stages[i];
    if (!FSeparated[i] || !sv.SideGroups.empty()) continue;
    FFallVel[i] -= 4 * dt;
    FSpentPos[i].Y += FFallVel[i] * dt;
    FSpentPos[i].X += FSpentDrift[i] * dt;
    sv.Root->Position = FSpentPos[i];
    sv.Root->RotationAngle.X += 25 * dt;
    if (FSpentPos[i].Y < FallOutOfSight) sv.Root->Visible = false;
  }
  if (!FTankDetached) return;
  const std::vector<TSceneNode*>& pivots = FRocket.Stages[0].SidePivots;
  for (size_t k = 0; k < FTankTilt.size(); ++k) {
    FTankVel[k] -= 4 * dt;
    FTankPos[k] = FTankPos[k] + TVec3{FTankDrift[k].X * dt, FTankVel[k] * dt, FTankDrift[k].Z * dt};
    FTankTilt[k]->Position = FTankPos[k];
    FTankAngle[k] = std::min(FTankAngle[k] + 130 * dt, 95.0f);
    pivots[k]->RotationAngle.Z = -FTankAngle[k];  // tips outward
    if (FTankPos[k].Y < FallOutOfSight) FTankTilt[k]->Visible = false;
  }
}

void TLaunchScene3D::SeparateStage(size_t i) {
  if (FSeparated[i]) return;
  FSeparated[i] = 1;
  FSepTime[i] = FSequence.Time();
  TStageVisual& sv = FRocket.Stages[i];
  if (!sv.SideGroups.empty()) {
    SeparateBoosters(i);
    return;
  }
  const TVec3 at = RocketToWorld({0, sv.BaseY, 0});
  sv.Root->SetParent(&FViewport->Root);
  sv.Root->Position = at;
  sv.Root->RotationAngle = {0, 0, FSequence.Pitch()};
  const TVec3 v = RocketVelocity();
  FSpentPos[i] = at;
  FFallVel[i] = v.Y - 4;
  FSpentDrift[i] = v.X + (i % 2 == 0 ? 0.6f : -0.6f);  // neighbours drift apart
}

void TLaunchScene3D::SeparateBoosters(size_t i) {
  FTankDetached = true;
  TStageVisual& sv = FRocket.Stages[i];
  const float pitch = FSequence.Pitch();
  const float phi = DegToRad(pitch);
  const TVec3 origin = RocketToWorld({0, sv.BaseY, 0});
  const TVec3 v = RocketVelocity();
  const size_t n = std::min(sv.SideGroups.size(), FTankTilt.size());
  for (size_t k = 0; k < n; ++k) {
    const TVec3 dir = Outward(float(k) * 2 * Pi / float(n), pitch);
    TSceneNode* tilt = FTankTilt[k];
    tilt->Position = origin;
    tilt->RotationAngle = {0, 0, pitch};
    tilt->Visible = true;
    sv.SideGroups[k]->SetParent(tilt);
    sv.SideGroups[k]->Position = {};
    FTankPos[k] = origin;
    FTankVel[k] = v.Y - 4 * std::cos(phi) + 2.2f * dir.Y;
    FTankDrift[k] = {4 * std::sin(phi) + v.X + 2.2f * dir.X, 0, 2.2f * dir.Z};
    FTankAngle[k] = 0;
  }
}

void TLaunchScene3D::Fairing(float dt) {
  if (FRocket.HasFairing && FSequence.FairingDropped() && !FFairingDetached) DetachFairing();
  if (!FFairingDetached) return;
  FFairingOpen = std::min(FFairingOpen + dt / 0.35f, 1.0f);
  for (size_t i = 0; i < FHalfTilt.size(); ++i) {
    TSceneNode* hinge = FRocket.Fairing.Hinges[i];
    // Both halves swing away from the payload: the halves are mirror images turned half a
    // revolution, so they open with the same sense of rotation about their hinges.
    hinge->RotationAngle.Y = 78 * FFairingOpen;
    if (dt <= 0) continue;
    FHalfVel[i] -= 4 * dt;
    FHalfPos[i] = FHalfPos[i] + TVec3{FHalfDrift[i].X * dt, FHalfVel[i] * dt, FHalfDrift[i].Z * dt};
    FHalfTilt[i]->Position = FHalfPos[i];
    hinge->RotationAngle.X += FHalfSpin[i] * dt;
    if (FHalfPos[i].Y < FallOutOfSight) FHalfTilt[i]->Visible = false;
  }
}

void TLaunchScene3D::DetachFairing() {
  FFairingDetached = true;
  FFairingOpen = 0;
  const float pitch = FSequence.Pitch();
  const TVec3 v = RocketVelocity();
  for (size_t i = 0; i < FHalfTilt.size(); ++i) {
    const TVec3 home = FRocket.Fairing.HingeHome[i];
    const TVec3 dir = Outward(home.X >= 0 ? 0 : Pi, pitch);
    const TVec3 at = RocketToWorld(home);
    TSceneNode* tilt = FHalfTilt[i];
    tilt->Position = at;
    tilt->RotationAngle = {0, 0, pitch};
    tilt->Visible = true;
    TSceneNode* hinge = FRocket.Fairing.Hinges[i];
    hinge->SetParent(tilt);
    hinge->Position = {};
    FHalfPos[i] = at;
    FHalfVel[i] = 2.4f * dir.Y + v.Y - 2;
    FHalfDrift[i] = {2.4f * dir.X + v.X, 0, 2.4f * dir.Z};
    FHalfSpin[i] = 35;
  }
  if (FPayload.Root != nullptr && !FPayloadOnly)
    FPayload.Root->Visible = true;
  else if (FRocket.PayloadCap != nullptr)
    FRocket.PayloadCap->Visible = true;
}

void TLaunchScene3D::DeployPayload(float dt) {
  if (FPayload.Root == nullptr || FPayloadOnly) return;
  if (FRocket.HasFairing && !FFairingDetached) return;
  FPayloadDeploy = std::min(FPayloadDeploy + dt / 1.5f, 1.0f);
  SetPanelFold(FPayload, FPayloadDeploy);
  SetLegDeploy(FPayload, FPayloadDeploy);
}

void TLaunchScene3D::ResetVisuals() {
  for (TStageVisual& sv : FRocket.Stages) {
    sv.Root->SetParent(FRocket.Root);
    sv.Root->Position = {0, sv.BaseY, 0};
    sv.Root->RotationAngle = {};
    sv.Root->Visible = true;
    for (TSceneNode* group : sv.SideGroups) {
      group->SetParent(sv.Root);
      group->Position = {};
      group->RotationAngle.X = group->RotationAngle.Z = 0;
      group->Visible = true;
    }
    for (TSceneNode* pivot : sv.SidePivots) pivot->RotationAngle.Z = 0;
    for (TFlamePart& part : sv.Flames) part.Cone->RotationAngle.Z = 0;
  }
  std::fill(FSeparated.begin(), FSeparated.end(), 0);
  std::fill(FFallVel.begin(), FFallVel.end(), 0.0f);
  FLastSep = 0;
  FTankDetached = false;
  FFairingDetached = false;
  FFairingOpen = 0;
  if (FRocket.Fairing.Root != nullptr) {
    FRocket.Fairing.Root->Position = {};
    FRocket.Fairing.Root->Visible = true;
    for (size_t i = 0; i < 2; ++i) {
      TSceneNode* hinge = FRocket.Fairing.Hinges[i];
      hinge->SetParent(FRocket.Fairing.Root);
      hinge->Position = FRocket.Fairing.HingeHome[i];
      hinge->RotationAngle = {};
      hinge->Visible = true;
    }
  }
  const bool model = FPayload.Root != nullptr && !FPayloadOnly;
  if (FRocket.PayloadCap != nullptr) FRocket.PayloadCap->Visible = !model && !FRocket.HasFairing;
  if (model) {
    FPayloadDeploy = 0;
    SetPanelFold(FPayload, 0);
    SetLegDeploy(FPayload, 0);
    FPayload.Root->Visible = !FRocket.HasFairing;
  }
  for (TSceneNode* n : FTankTilt) n->Visible = false;
  for (TSceneNode* n : FHalfTilt) n->Visible = false;
  FFrameShift = 0;
  FFrameZoom = 1;
  FEffects.Reset();
  std::fill(FSepTime.begin(), FSepTime.end(), 0.0f);
}

void TLaunchScene3D::ApplyVisuals() {
  const int32_t s = FSequence.Separations();
  const float f = FSequence.Flame();
  const float pitch = FSequence.Pitch();
  const float flameTilt = 7 * std::sin(DegToRad(pitch));
  for (size_t i = 0; i < FRocket.Stages.size(); ++i) {
    TStageVisual& sv = FRocket.Stages[i];
    const auto stage = int32_t(i);
    for (TSceneNode* nozzle : sv.Engines)
      nozzle->Visible = stage <= s || stage == FRocket.CoreStage;
    // Boosters and their core burn together until the first separation.
    const bool burning = stage == s || (s == 0 && stage == FRocket.CoreStage);
    for (TFlamePart& part : sv.Flames) {
      TSceneNode* cone = part.Cone;
      if (!burning) {
        cone->Visible = false;
        cone->RotationAngle.Z = 0;
        continue;
      }
      const float length = std::max(part.BaseHeight * f, 0.001f);
      cone->Size.Y = length;
      cone->Visible = f > 0.02f;
      cone->Position.Y = part.NozzleY - length / 2;
      cone->RotationAngle.Z = flameTilt;
    }
  }
  PlaceRocket();
  TPointLight& light = FViewport->PointLight;
  if (size_t(s) < FRocket.Stages.size()) {
    const TStageVisual& active = FRocket.Stages[size_t(s)];
    light.Position = RocketToWorld({0, active.BaseY + active.EngineY - 0.3f, 0});
  }
  light.Enabled = f > 0.03f && !FPayloadOnly;
  FSite->SetArmOpen(FForceOpen && FSequence.Phase() == TLaunchPhase::lpIdle ? 1.0f
                                                                            : FSequence.ArmOpen());
  UpdateCamera();
  FSkyDarkness = std::clamp((FSequence.TimeSinceLiftoff() - 18) / 10, 0.0f, 1.0f);
  FViewport->Background = BlendColor(DaySky, SpaceSky, FSkyDarkness);
  // The ground falls away into the same darkness, a little ahead of the sky (easing out), so
  // that it never stands out lighter than the sky above it: a lit landscape under a black sky
  // would give the climb away as a painted backdrop.
  const float groundFade = 1 - (1 - FSkyDarkness) * (1 - FSkyDarkness);
  FSite->SetFade(groundFade, FViewport->Background);
  FSite->Root()->Visible = !FPayloadOnly && FSkyDarkness < 1;
  // The stars ride with the camera, so they stay at the same place in the sky.
  FStarFade = FPayloadOnly ? 0.0f : StarFieldOpacity(FSkyDarkness);
  FStars->Visible = FStarFade > 0.01f;
  FStars->Position = FViewport->Camera.Position;
  for (auto& [material, colour] : FStarMaterials)
    material->Emissive = BlendColor(FViewport->Background, colour, FStarFade);
  UpdateHaze();
  // The shake rides on the camera the rules place: target and eye move together.
  FShake = FPayloadOnly || FSequence.Phase() == TLaunchPhase::lpIdle
               ? TVec3{}
               : CameraShake(FSequence.Time(), FCamDist * FFrameZoom);
  FViewport->Camera.Position = FViewport->Camera.Position + FShake;
  FViewport->Camera.Target = FViewport->Camera.Target + FShake;
  if (FPayloadOnly)
    FViewport->Sprites.clear();
  else
    FEffects.WriteSprites(EffectsFrame(), FViewport->Sprites);
}

void TLaunchScene3D::UpdateHaze() {
  THaze& haze = FViewport->Haze;
  // The pale horizon goes into the dark with the sky; a payload shown alone has clear air.
  haze.Horizon = BlendColor(DayHorizon, FViewport->Background, FSkyDarkness);
  haze.Near = HazeNear;
  haze.Far = FPayloadOnly ? 0 : HazeFar;
  haze.SkyBand = FPayloadOnly ? 0 : SkyBand;
}

void TLaunchScene3D::UpdateCamera() {
  // A payload shown alone stands at the origin, wherever the hidden rocket's flight has got to.
  // In flight the target rides on the rocket's axis, pitched with it, so the rocket stays in
  // the middle of the picture however far it has climbed or turned.
  const TVec3 target =
      FPayloadOnly ? TVec3{0, FCamOriginY, 0}
                   : RocketToWorld({0, FCamOriginY - FSite->PadTop() + FFrameShift, 0});
  const float yaw = DegToRad(FCamYaw), pitch = DegToRad(FCamPitch);
  const float dist = FPayloadOnly ? FCamDist : FCamDist * FFrameZoom;
  FCamOffX = std::cos(pitch) * dist * std::sin(yaw);
  FCamOffY = std::sin(pitch) * dist;
  FCamOffZ = -std::cos(pitch) * dist * std::cos(yaw);
  FCamTarget->Position = target;
  FViewport->Camera.Target = target;
  FViewport->Camera.Position = target + TVec3{FCamOffX, FCamOffY, FCamOffZ};
}

void TLaunchScene3D::AutoFrameCamera() {
  FCamOriginY = FRocket.TotalHeight / 2 + FSite->PadTop();
  FCamDist = std::clamp(5 * FRocket.TotalHeight, 24.0f, 400.0f);
  UpdateCamera();
}

void TLaunchScene3D::AutoFramePayload() {
  FCamOriginY = std::max(FPayload.BodyHeight / 2, 1.0f);
  FCamDist = std::clamp(3 * std::max(FPayload.BodyHeight, FPayload.BodyRadius), 6.0f, 400.0f);
  UpdateCamera();
}

void TLaunchScene3D::RemovePayload() {
  if (FPayload.Root != nullptr) FPayload.Root->Parent()->RemoveChild(FPayload.Root);
  FPayload = {};
}

void TLaunchScene3D::PlacePayload() {
  RemovePayload();
  if (FRocket.PayloadCap != nullptr)
    FRocket.PayloadCap->Visible = !FRocket.HasFairing || FFairingDetached;
  if (FPayloadKind == TPayloadModelKind::pmNone || FRocket.Stages.empty()) return;
  const TStageVisual& last = FRocket.Stages.back();
  FPayload = BuildPayloadVisual(last.Root, FPayloadKind);
  FPayload.Root->Position = {0, last.Height, 0};
  const TPayloadLayoutSize size = PayloadLayoutSize(FPayloadKind);
  float factor;
  if (FRocket.HasFairing) {
    factor = std::min(0.82f * FRocket.FairingRadius / size.Radius,
                      0.92f * FRocket.FairingHeight / size.Height);
  } else {
    const float room = FRocket.PayloadCap != nullptr ? FRocket.PayloadCap->Size.X / 2 : 0.6f;
    factor = room / size.Radius;
  }
  factor = std::max(factor, 0.02f);
  FPayload.Root->Scale = {factor, factor, factor};
  FPayloadDeploy = 0;
  FPayload.Root->Visible = !FRocket.HasFairing || FFairingDetached;
  if (FRocket.PayloadCap != nullptr) FRocket.PayloadCap->Visible = false;
}

void TLaunchScene3D::SetPayloadKind(TPayloadModelKind kind) {
  FPayloadKind = kind;
  if (FPayloadOnly) {
    ShowPayloadModel(kind);
    return;
  }
  PlacePayload();
  ApplyVisuals();
}

void TLaunchScene3D::ShowPayloadModel(TPayloadModelKind kind) {
  FPayloadKind = kind;
  FPayloadOnly = true;
  RemovePayload();
  FSite->Root()->Visible = false;
  FViewport->PointLight.Enabled = false;
  FStars->Visible = false;
  FViewport->Sprites.clear();
  UpdateHaze();
  if (FRocket.Root != nullptr) FRocket.Root->Visible = false;
  FPayload = BuildPayloadVisual(&FViewport->Root, kind);
  if (FPayload.Root != nullptr) {
    FPayload.Root->Position = {};
    FPayload.Root->Scale = {1, 1, 1};
  }
  FPayloadDeploy = 1;
  SetPanelFold(FPayload, 1);
  SetLegDeploy(FPayload, 1);
  AutoFramePayload();
}

void TLaunchScene3D::ShowRocketModel() {
  FPayloadOnly = false;
  RemovePayload();
  FSite->Root()->Visible = true;
  if (FRocket.Root != nullptr) FRocket.Root->Visible = true;
  PlacePayload();
  AutoFrameCamera();
  ApplyVisuals();
}
