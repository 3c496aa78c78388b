// Phong lighting of one point: ambient + diffuse x texture x N.L + specular + emissive.
#include "launch3d/view/scene_lighting.h"

#include <algorithm>
#include <cmath>

namespace {
float Channel(uint32_t c, int shift) { return float((c >> shift) & 0xFF) / 255.0f; }
}  // namespace

// Keeps the diffuse sum apart from the rest so that the texture can be multiplied in afterwards.
// `normal` must have unit length and face the viewer, as it is neither normalised nor flipped
// here.
TShadeTerms ShadeTerms(const TScene& scene, const TMaterial& material, TVec3 point, TVec3 normal) {
  TShadeTerms out{};
  const TVec3 toEye = Normalized(scene.Camera.Position - point);
  float lambertSum[3] = {0, 0, 0};
  auto addLight = [&](TVec3 toLight, uint32_t colour, float strength) {
    const float lambert = std::max(0.0f, Dot(normal, toLight));
    float shine = 0;
    // With a shininess of 0, pow would give 1 and spread a full highlight over the lit side.
    if (lambert > 0 && material.Shininess > 0) {
      const TVec3 reflected = normal * (2 * Dot(normal, toLight)) - toLight;
      shine = std::pow(std::max(0.0f, Dot(reflected, toEye)), material.Shininess);
    }
    for (int c = 0; c < 3; ++c) {
      // Shifts 16, 8 and 0 pick red, green and blue.
      const int shift = 16 - 8 * c;
      lambertSum[c] += Channel(colour, shift) * lambert * strength;
      // The highlight goes into Base, so the texture doesn't tint it.
      out.Base[c] += Channel(colour, shift) * Channel(material.Specular, shift) * shine * strength;
    }
  };
  // Direction is the way the light travels; the lambert term needs the way back to it.
  if (scene.Light.Enabled)
    addLight(Normalized(scene.Light.Direction * -1.0f), scene.Light.Color, 1);
  if (scene.PointLight.Enabled) {
    const TVec3 toLight = scene.PointLight.Position - point;
    addLight(Normalized(toLight), scene.PointLight.Color,
             PointLightReach(scene.PointLight, Length(toLight)));
  }
  for (int c = 0; c < 3; ++c) {
    const int shift = 16 - 8 * c;
    out.Base[c] += Channel(material.Ambient, shift) + Channel(material.Emissive, shift);
    out.Diffuse[c] = Channel(material.Diffuse, shift) * lambertSum[c];
  }
  return out;
}

uint32_t ShadeColor(const TScene& scene, const TMaterial& material, uint32_t texture,
                    TVec3 point, TVec3 normal, float opacity) {
  const TShadeTerms terms = ShadeTerms(scene, material, point, normal);
  // Sums above 1 saturate here, and adding 0.5 rounds to nearest: 0.5 becomes 128.
  auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  uint32_t out = byte(opacity) << 24;
  for (int c = 0; c < 3; ++c) {
    const int shift = 16 - 8 * c;
    // The texture's alpha is ignored; white leaves the diffuse term unchanged.
    out |= byte(terms.Base[c] + terms.Diffuse[c] * Channel(texture, shift)) << shift;
  }
  return out;
}
