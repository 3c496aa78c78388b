// Phong lighting of one point: ambient + diffuse x texture x N.L + specular + emissive.
#include "launch3d/view/scene_lighting.h"

#include <algorithm>
#include <cmath>

namespace {
struct TRgb {
  float R, G, B;
};
TRgb Rgb(uint32_t c) {
  return {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
          float(c & 0xFF) / 255.0f};
}
TRgb Mul(TRgb a, TRgb b) { return {a.R * b.R, a.G * b.G, a.B * b.B}; }
}  // namespace

uint32_t ShadeColor(const TScene& scene, const TMaterial& material, uint32_t texture,
                    TVec3 point, TVec3 normal, float opacity) {
  const TRgb diffuse = Mul(Rgb(material.Diffuse), Rgb(texture));
  const TRgb specular = Rgb(material.Specular);
  const TRgb ambient = Rgb(material.Ambient);
  const TRgb emissive = Rgb(material.Emissive);
  TRgb sum{ambient.R + emissive.R, ambient.G + emissive.G, ambient.B + emissive.B};
  const TVec3 toEye = Normalized(scene.Camera.Position - point);
  auto addLight = [&](TVec3 toLight, uint32_t colour) {
    const TRgb light = Rgb(colour);
    const float lambert = std::max(0.0f, Dot(normal, toLight));
    float shine = 0;
    if (lambert > 0 && material.Shininess > 0) {
      const TVec3 reflected = normal * (2 * Dot(normal, toLight)) - toLight;
      shine = std::pow(std::max(0.0f, Dot(reflected, toEye)), material.Shininess);
    }
    sum.R += light.R * (diffuse.R * lambert + specular.R * shine);
    sum.G += light.G * (diffuse.G * lambert + specular.G * shine);
    sum.B += light.B * (diffuse.B * lambert + specular.B * shine);
  };
  if (scene.Light.Enabled) addLight(Normalized(scene.Light.Direction * -1.0f), scene.Light.Color);
  if (scene.PointLight.Enabled)
    addLight(Normalized(scene.PointLight.Position - point), scene.PointLight.Color);
  auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(opacity) << 24 | byte(sum.R) << 16 | byte(sum.G) << 8 | byte(sum.B);
}
