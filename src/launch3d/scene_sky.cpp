// Sky gradient and haze of the launch scene.
#include "launch3d/scene_sky.h"

#include <algorithm>
#include <cmath>

TColor BlendColor(TColor from, TColor to, float t) {
  TColor out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
    // nearbyint rounds half to even in the default rounding mode.
    const auto c = uint32_t(std::clamp(std::nearbyint(a + (b - a) * t), 0.0f, 255.0f));
    out |= c << shift;
  }
  return out;
}

TColor SkyColourAt(const TScene& scene, float elevationSine) {
  const THaze& haze = scene.Haze;
  if (haze.SkyBand <= 0) return scene.Background;
  const float band = std::sin(DegToRad(std::min(haze.SkyBand, 90.0f)));
  const float t = std::clamp(elevationSine / band, 0.0f, 1.0f);
  // Easing out: the pale band hugs the horizon and the sky's own colour fills the rest.
  return BlendColor(haze.Horizon, scene.Background, 1 - (1 - t) * (1 - t));
}

TColor SkyRowColour(const TScene& scene, float aspect, float v) {
  (void)aspect;  // without roll the horizon runs level: the row's middle stands for it all
  const TCamera& camera = scene.Camera;
  const TVec3 forward = Normalized(camera.Target - camera.Position);
  const TVec3 right = Normalized(Cross(forward, camera.Up));
  const TVec3 up = Cross(right, forward);
  const float half = std::tan(DegToRad(camera.AngleOfView) / 2);
  const TVec3 ray = forward + up * (half * (1 - 2 * v));
  return SkyColourAt(scene, ray.Y / std::max(Length(ray), 1e-6f));
}

float HazeAmount(const THaze& haze, float depth) {
  if (haze.Far <= haze.Near) return 0;
  const float t = std::clamp((depth - haze.Near) / (haze.Far - haze.Near), 0.0f, 1.0f);
  return t * (2 - t);  // thickening quickly at first, then settling onto the horizon's colour
}
