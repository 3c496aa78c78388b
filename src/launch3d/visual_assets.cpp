// Asset lookup beside the executable and the grid and stripe textures.
#include "launch3d/visual_assets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Finds data files near the running program and makes the rocket's textures in memory. A lookup
// goes from the executable's folder to an ordered list of candidate paths, and the first that
// exists wins; when none does, the first candidate is still returned, so a result is no proof that
// the file is there. If the executable's link cannot be read, the current folder stands in. The
// textures start as a blank background that rectangles are painted over, and the two rocket
// textures are built on first use and then shared.
std::string ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec).string() : exe.parent_path().string();
}

// The rectangle is cut to the texture on all sides, so callers may let stripes and dots run over
// the edge. Pixels must already hold Width x Height entries.
void Fill(TTexture& t, int32_t x0, int32_t y0, int32_t w, int32_t h, TColor c) {
  const int32_t x1 = std::min(t.Width, x0 + w), y1 = std::min(t.Height, y0 + h);
  for (int32_t y = std::max(0, y0); y < y1; ++y)
    for (int32_t x = std::max(0, x0); x < x1; ++x)
      t.Pixels[size_t(y) * size_t(t.Width) + size_t(x)] = c;
}

// Negative sizes count as 0 and give an empty texture, on which the drawing loops of the callers
// do nothing.
TTexture Blank(int32_t width, int32_t height, TColor background) {
  TTexture t;
  t.Width = std::max(width, 0);
  t.Height = std::max(height, 0);
  t.Pixels.assign(size_t(t.Width) * size_t(t.Height), background);
  return t;
}

}  // namespace

std::vector<std::string> AssetCandidates(const std::string& folder, const std::string& name) {
  std::vector<std::string> paths = {(fs::path(folder) / "art" / name).string(),
                                    (fs::path(folder) / "3d" / "art" / name).string()};
#ifdef ZELVORA_DATA_FROM_BINARY
  // The installed game: its data folder, found from the executable's so that a package unpacked
  // anywhere finds its own data.
  paths.push_back(
      (fs::path(folder) / ZELVORA_DATA_FROM_BINARY / "art" / name).lexically_normal().string());
#endif
  // Different routes can lead to the same path; the first occurrence is kept, so the search order
  // holds. The list has at least one entry, which AssetPathIn relies on when it falls back to the
  // front.
  std::vector<std::string> unique;
  for (std::string& path : paths)
    if (std::find(unique.begin(), unique.end(), path) == unique.end())
      unique.push_back(std::move(path));
  return unique;
}

std::string AssetPathIn(const std::string& folder, const std::string& name) {
  const std::vector<std::string> candidates = AssetCandidates(folder, name);
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  for (const std::string& path : candidates)
    if (fs::exists(path, ec)) return path;
  return candidates.front();
}

std::string AssetPath(const std::string& name) {
  const std::string folder = ExecutableFolder();
  const std::string path = AssetPathIn(folder, name);
  std::error_code ec;
  static std::vector<std::string> reported;  // each missing file is told about once
  // The path is checked again because AssetPathIn returns its first candidate even when nothing
  // was found.
  if (!fs::exists(path, ec) &&
      std::find(reported.begin(), reported.end(), name) == reported.end()) {
    reported.push_back(name);
    std::string tried;
    for (const std::string& candidate : AssetCandidates(folder, name))
      tried += (tried.empty() ? "" : ", ") + candidate;
    std::fprintf(stderr, "zelvora: %s not found (tried %s); drawing without it\n", name.c_str(),
                 tried.c_str());
  }
  return path;
}

TTexture GridTexture(int32_t width, int32_t height, TColor background, TColor dot, TColor line) {
  TTexture t = Blank(width, height, background);
  constexpr int32_t Cell = 32;
  for (int32_t x = 0; x < t.Width; x += Cell) Fill(t, x, 0, 2, t.Height, line);
  for (int32_t y = 0; y < t.Height; y += Cell) Fill(t, 0, y, t.Width, 2, line);
  // Dots come last and cover pixels 3 to 5 of a cell, clear of the lines on pixels 0 and 1.
  for (int32_t y = 0; y < t.Height; y += Cell)
    for (int32_t x = 0; x < t.Width; x += Cell) Fill(t, x + 3, y + 3, 3, 3, dot);
  return t;
}

TTexture StripeTexture(int32_t width, int32_t height, int32_t stripeHeight, TColor stripe,
                       TColor background, int32_t gap) {
  TTexture t = Blank(width, height, background);
  // Without this, a zero height and no gap would make the period 0 and the loop below would never
  // end.
  if (stripeHeight <= 0) return t;
  const int32_t period = stripeHeight + std::max(gap, 0);
  for (int32_t y = 0; y < t.Height; y += period) Fill(t, 0, y, t.Width, stripeHeight, stripe);
  return t;
}

// Stripes of 10 with gaps of 22 repeat every 32 rows, so 128 rows hold exactly four and the
// texture joins itself when it repeats.
const TTexturePtr& RocketBodyTexture() {
  static const TTexturePtr texture =
      std::make_shared<const TTexture>(StripeTexture(64, 128, 10, 0xFFB9C0CA, 0xFFD8DCE3, 22));
  return texture;
}

// At 64 x 64 the grid has two whole 32-pixel cells each way, so it too repeats without a seam.
const TTexturePtr& RocketMetalTexture() {
  static const TTexturePtr texture =
      std::make_shared<const TTexture>(GridTexture(64, 64, 0xFF8F98A3, 0xFFD0D6DD, 0xFF6E7783));
  return texture;
}
