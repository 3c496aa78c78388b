// The scene's Phong lighting evaluated on the processor, for the painter renderer's flat faces.
#pragma once

#include <cstdint>

#include "launch3d/scene_graph.h"

// The colour (ARGB, alpha = opacity) of a surface point with unit normal `normal`, lit by the
// scene's lights and seen from its camera; `texture` is the texture colour at the point.
uint32_t ShadeColor(const TScene& scene, const TMaterial& material, uint32_t texture,
                    TVec3 point, TVec3 normal, float opacity);
