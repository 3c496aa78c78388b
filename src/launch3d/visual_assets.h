// Where the launch show finds its optional model file, and its procedural textures.
#pragma once

#include <cstdint>
#include <string>

#include "launch3d/scene_graph.h"

// "<executable folder>/art/<name>", or "<executable folder>/3d/art/<name>" when only that exists.
std::string AssetPath(const std::string& name);
// The same lookup from a given folder.
std::string AssetPathIn(const std::string& folder, const std::string& name);

// Background, 2-pixel lines every 32 pixels both ways, and a 3 x 3 dot at (3, 3) of every cell.
TTexture GridTexture(int32_t width, int32_t height, TColor background, TColor dot, TColor line);
// Background with full-width stripes `stripeHeight` tall every stripeHeight + gap pixels.
TTexture StripeTexture(int32_t width, int32_t height, int32_t stripeHeight, TColor stripe,
                       TColor background, int32_t gap);

// The rocket's striped body and gridded metal, made once and shared by every picture of a rocket.
const TTexturePtr& RocketBodyTexture();
const TTexturePtr& RocketMetalTexture();
