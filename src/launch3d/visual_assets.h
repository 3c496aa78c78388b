// Where the launch show finds its optional model file, and its procedural textures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "launch3d/scene_graph.h"

// Where a data file may be, in the order tried: "<executable folder>/art/<name>", then
// "<executable folder>/3d/art/<name>" (the build tree), then "art/<name>" in the installed data
// folder, found from the executable's (".../games/../share/games/zelvora").
std::vector<std::string> AssetCandidates(const std::string& folder, const std::string& name);
// The first candidate of the executable's folder that exists, else the first one (the caller's
// read then fails and it draws without the file); a file found nowhere is reported once on
// standard error with every path tried.
std::string AssetPath(const std::string& name);
// The same lookup from a given folder, without the report.
std::string AssetPathIn(const std::string& folder, const std::string& name);

// Background, 2-pixel lines every 32 pixels both ways, and a 3 x 3 dot at (3, 3) of every cell.
TTexture GridTexture(int32_t width, int32_t height, TColor background, TColor dot, TColor line);
// Background with full-width stripes `stripeHeight` tall every stripeHeight + gap pixels.
TTexture StripeTexture(int32_t width, int32_t height, int32_t stripeHeight, TColor stripe,
                       TColor background, int32_t gap);

// The rocket's striped body and gridded metal, made once and shared by every picture of a rocket.
const TTexturePtr& RocketBodyTexture();
const TTexturePtr& RocketMetalTexture();
