// The scene's Phong lighting evaluated on the processor, for the painter renderer's flat faces.
#pragma once

#include <cstdint>

#include "launch3d/scene_graph.h"

// The light on a surface point split in two, each channel 0..1 and more: what the texture
// tints (diffuse x N.L summed over the lights) and what it does not (ambient, emissive and the
// specular highlights). The colour is Base + Diffuse x texture.
struct TShadeTerms {
  float Base[3];
  float Diffuse[3];
};
TShadeTerms ShadeTerms(const TScene& scene, const TMaterial& material, TVec3 point, TVec3 normal);

// The colour (ARGB, alpha = opacity) of a surface point with unit normal `normal`, lit by the
// scene's lights and seen from its camera; `texture` is the texture colour at the point.
uint32_t ShadeColor(const TScene& scene, const TMaterial& material, uint32_t texture,
                    TVec3 point, TVec3 normal, float opacity);
