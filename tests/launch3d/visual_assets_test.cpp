// Procedural textures and the asset lookup beside the executable and in the installed data folder.
#include "launch3d/visual_assets.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Small textures are generated and single pixels compared with worked positions; then real files
// are laid out under the system's temporary folder to see which path the lookup returns. The two
// lookup tests build their folders step by step, so an expectation depends on the files written
// before it. Each has its own root, cleared at the start and at the end, so that leftovers of an
// interrupted run cannot change the answer.
TEST(VisualAssets, GridHasLinesEvery32PixelsAndADotInEachCell) {
  const TTexture t = GridTexture(64, 64, 0xFF000001, 0xFF000002, 0xFF000003);
  ASSERT_EQ(t.Pixels.size(), 64u * 64u);
  auto at = [&](int x, int y) { return t.Pixels[size_t(y * 64 + x)]; };
  EXPECT_EQ(at(0, 10), 0xFF000003u);
  // The line that begins at 32 still covers 33 and has ended by 34. On the diagonal the dot covers
  // 35 and 37 but not 38.
  EXPECT_EQ(at(33, 10), 0xFF000003u);
  EXPECT_EQ(at(34, 10), 0xFF000001u);
  EXPECT_EQ(at(10, 32), 0xFF000003u);
  EXPECT_EQ(at(35, 35), 0xFF000002u);
  EXPECT_EQ(at(37, 37), 0xFF000002u);
  EXPECT_EQ(at(38, 38), 0xFF000001u);
}

TEST(VisualAssets, StripesRepeatEveryStripeAndGap) {
  const TTexture t = StripeTexture(4, 128, 10, 0xFFAAAAAA, 0xFF555555, 22);
  // Stripe 10 and gap 22 make a period of 32: row 41 is 9 rows into the second period, the
  // stripe's last, and row 42 is the gap's first.
  for (int y : {0, 9, 32, 41, 96}) EXPECT_EQ(t.Pixels[size_t(y * 4 + 3)], 0xFFAAAAAAu) << y;
  for (int y : {10, 31, 42, 127}) EXPECT_EQ(t.Pixels[size_t(y * 4)], 0xFF555555u) << y;
  // With stripe and gap both 0 the period is 0 and cannot serve as a divisor; the gap's colour is
  // expected.
  EXPECT_EQ(StripeTexture(4, 4, 0, 1, 2, 0).Pixels[0], 2u);
}

TEST(VisualAssets, AssetPathPrefersArtThenFallsBackTo3dArt) {
  const auto dir = std::filesystem::temp_directory_path() / "zelvora_assets_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "3d" / "art");
  EXPECT_EQ(AssetPathIn(dir.string(), "a.obj"), (dir / "art" / "a.obj").string());
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next lookup.
  std::ofstream(dir / "3d" / "art" / "a.obj") << "v 0 0 0\n";
  EXPECT_EQ(AssetPathIn(dir.string(), "a.obj"), (dir / "3d" / "art" / "a.obj").string());
  std::filesystem::create_directories(dir / "art");
  std::ofstream(dir / "art" / "a.obj") << "v 0 0 0\n";
  EXPECT_EQ(AssetPathIn(dir.string(), "a.obj"), (dir / "art" / "a.obj").string());
  std::filesystem::remove_all(dir);
}

// The installed game finds its data from its own folder: /usr/games/zelvora reads
// /usr/share/games/zelvora/art, wherever the package was unpacked; the build tree's folders come
// first, and a file found nowhere leaves the first candidate for the reader to refuse.
TEST(VisualAssets, TheInstalledGameFindsItsDataFolderBesideItsOwn) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "zelvora_assets_installed_test";
  fs::remove_all(root);
  const fs::path games = root / "usr" / "games";
  const fs::path installed = root / "usr" / "share" / "games" / "zelvora" / "art" / "a.obj";
  fs::create_directories(games);
  // Paths are compared as text, so the installed candidate must come without ".." steps in it.
  const std::vector<std::string> expected = {(games / "art" / "a.obj").string(),
                                             (games / "3d" / "art" / "a.obj").string(),
                                             installed.string()};
  EXPECT_EQ(AssetCandidates(games.string(), "a.obj"), expected);
  EXPECT_EQ(AssetPathIn(games.string(), "a.obj"), expected[0]);
  fs::create_directories(installed.parent_path());
  std::ofstream(installed) << "v 0 0 0\n";
  EXPECT_EQ(AssetPathIn(games.string(), "a.obj"), installed.string());
  fs::remove_all(root);
}

}  // namespace
