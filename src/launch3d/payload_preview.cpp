// The designer's payload picture: one model in a scene of its own.
#include "launch3d/payload_preview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mechanics/design/payload_design.h"
#include "model/components.h"

namespace {
// The dark blue of the designer's panels, so the picture sits in the screen without a frame.
constexpr TColor Backdrop = 0xFF1A2029;
constexpr float CamYaw = 34, CamPitch = 18;

// The nearest of the show's models for a spacecraft type that has none of its own.
TPayloadModelKind ModelOfClass(TSCClass scClass) {
  using enum TSCClass;
  using enum TPayloadModelKind;
  switch (scClass) {
    case scSatellite:
      return pmSputnik1;
    case scCapsule:
      return pmVostok;
    case scLander:
    case scMannedLander:
    case scRover:
    case scLunarHabitat:
    case scMarsHabitat:
    case scRefinery:
      return pmLK;
    case scOrbital:
    case scStationModule:
    case scMoonStation:
    case scAerostat:
      return pmSoyuz;
    case scTest:
    case scInterplanetary:
    case scTelescope:
    case scMoonTelescope:
      return pmSputnik2;
  }
  return pmSputnik2;
}

// The model's extent in world space: the corners of every drawn mesh's bounds.
void ModelBounds(const TScene& scene, TVec3& low, TVec3& high) {
  constexpr float Big = std::numeric_limits<float>::max();
  low = {Big, Big, Big};
  high = {-Big, -Big, -Big};
  scene.ForEachDrawable([&](const TSceneNode& node, const TMat4& matrix, float) {
    const TVec3 a = node.Mesh->BoundsMin(), b = node.Mesh->BoundsMax();
    for (int corner = 0; corner < 8; ++corner) {
      const TVec3 p = matrix.TransformPoint(
          {corner & 1 ? b.X : a.X, corner & 2 ? b.Y : a.Y, corner & 4 ? b.Z : a.Z});
      low = {std::min(low.X, p.X), std::min(low.Y, p.Y), std::min(low.Z, p.Z)};
      high = {std::max(high.X, p.X), std::max(high.Y, p.Y), std::max(high.Z, p.Z)};
    }
  });
}
}  // namespace

TPayloadPreviewSpec PayloadPreviewSpec(TECSEntity design) {
  TPayloadPreviewSpec spec;
  if (design.IsNull()) return spec;
  const TPayloadConfig config = PayloadConfigOf(design);
  TSCType hull;
  if (!PayloadHullOf(design, hull)) return spec;
  const TECSEntity type{design.World, config.scType.Id};
  TPayloadModel model;
  spec.Kind = type.TryGet(model) && model.kind != TPayloadModelKind::pmNone
                  ? model.kind
                  : ModelOfClass(hull.scClass);
  TEnergySource source;
  spec.PanelsOpen = !config.energySource.IsNull() &&
                    TECSEntity{design.World, config.energySource.Id}.TryGet(source) &&
                    source.kind == TEnergyKind::ekSolar;
  return spec;
}

TPayloadPreview::TPayloadPreview() {
  FScene.Background = Backdrop;
  FScene.Camera.AngleOfView = 30;
  // Light from above, left and in front, as on the launch pad.
  FScene.Light.Direction = Normalized(TVec3{10, -18, 14});
  FScene.Light.Enabled = true;
  FScene.PointLight.Enabled = false;
}

bool TPayloadPreview::Show(const TPayloadPreviewSpec& spec) {
  if (FBuilt && spec == FShown) return false;
  if (FVisual.Root != nullptr) FScene.Root.RemoveChild(FVisual.Root);
  FVisual = BuildPayloadVisual(&FScene.Root, spec.Kind);
  SetPanelFold(FVisual, spec.PanelsOpen ? 1.0f : 0.0f);
  SetLegDeploy(FVisual, 1);
  FShown = spec;
  FBuilt = true;
  return true;
}

void TPayloadPreview::Frame(float aspect) {
  TVec3 low, high;
  ModelBounds(FScene, low, high);
  if (high.X < low.X) low = high = {};
  const TVec3 centre = (low + high) * 0.5f;
  // The camera circles the model's upright axis: what it must take in is the model's reach
  // around that axis and its height, seen a little from above.
  const float reach = std::max(Length(TVec3{high.X - low.X, 0, high.Z - low.Z}) * 0.5f, 0.25f);
  const float pitch = DegToRad(CamPitch), yaw = DegToRad(CamYaw);
  const float halfHeight =
      std::max((high.Y - low.Y) * 0.5f * std::cos(pitch) + reach * std::sin(pitch), 0.25f);
  const float tanY = std::tan(DegToRad(FScene.Camera.AngleOfView) / 2);
  const float tanX = tanY * std::max(aspect, 0.05f);
  // The nearest part stands `reach` in front of the centre; a twentieth spare on each side.
  const float distance = (std::max(halfHeight / tanY, reach / tanX) + reach) * 1.05f;
  TCamera& camera = FScene.Camera;
  camera.Target = centre;
  camera.Position = centre + TVec3{std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                                   -std::cos(pitch) * std::cos(yaw)} *
                                 distance;
  const float radius = Length(high - low) * 0.5f;
  camera.NearZ = std::max(distance - 2 * radius, 0.05f);
  camera.FarZ = distance + 2 * radius;
}
