// The tools and the screens change a game only through the player actions and the game session,
// and what the screens show is only read: their sources never write a component themselves.
//
// The rule, checked line by line over every .h and .cpp file under src/tools, src/ui and
// src/present (comment lines skipped): no call of the core's writing API — Add, Put, Set, Remove,
// RemoveAll, GetPtr, SingletonRef, Ref, NewEntity — and no assignment into a storage's Payload. A
// line that uses one of these names for something else (a plain container's Add) says so with
// the marker "// not a component".
//
// The screens read only through the typed walks and the read-only lookups: under src/ui and
// src/present no line asks for a storage (`Storage<T>()` registers one where none exists) or
// walks a storage's Dense, Payload or DenseUsed by hand.

// GCC 12 reports a false "may be used uninitialized" inside <regex> at -O1 under the sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const std::regex& Writes() {
  static const std::regex pattern(
      R"((\.|->)(Add|Put|Set|Remove|RemoveAll)\s*(<[^;()]*>)?\s*\()"
      R"(|\b(GetPtr|SingletonRef|NewEntity)\s*(<[^;()]*>)?\s*\()"
      R"(|(\.|->)Ref\s*\()"
      R"(|\bPayload\s*\[[^\]]*\]\s*(\.\s*\w+\s*)*=[^=])");
  return pattern;
}

// Reading around the typed walks: a storage asked for, or its arrays walked by hand.
const std::regex& StorageReads() {
  static const std::regex pattern(R"(\bStorage\s*<)"
                                  R"(|(\.|->)\s*(Dense|Payload|DenseUsed)\b)");
  return pattern;
}

std::vector<std::string> LinesMatching(const fs::path& folder, const std::regex& rule) {
  std::vector<std::string> found;
  if (!fs::exists(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
      continue;
    std::ifstream file(path);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line.compare(start, 2, "//") == 0) continue;
      if (line.find("// not a component") != std::string::npos) continue;
      if (std::regex_search(line, rule))
        found.push_back(path.string() + ":" + std::to_string(number) + ": " + line.substr(start));
    }
  }
  return found;
}

TEST(NoDirectEdits, TheRuleCatchesEveryKindOfWrite) {
  const std::string writes[] = {
      "mission.Put(TCancelMission{});",   "d.Add(TRocketArchived{});",
      "e.Remove<TPlannedLaunch>();",      "project.Set(data);",
      "x.GetPtr<TStagesData>().count = 2;", "w.SingletonRef<TMoney>().v = 5;",
      "s.Ref(id).v = 1;",                 "mission->RemoveAll();",
      "storage.Payload[size_t(i)].msg = \"\";", "const TECSEntity e = w.NewEntity();"};
  for (const std::string& line : writes) EXPECT_TRUE(std::regex_search(line, Writes())) << line;
  const std::string reads[] = {"mission.Has<TScript>()", "e.Get<TMoney>().v",
                               "texts.push_back(storage.Payload[size_t(i)].msg);",
                               "if (storage.Payload[i].v == 3)", "std::string Ref(TECSEntity e);"};
  for (const std::string& line : reads) EXPECT_FALSE(std::regex_search(line, Writes())) << line;
}

TEST(NoDirectEdits, TheRuleCatchesEveryReadAroundTheWalks) {
  const std::string around[] = {"auto& s = world.Storage<TMission>();",
                                "for (int32_t i = 0; i < s.DenseUsed; ++i)",
                                "visit(world.Unpack(storage.Dense[size_t(i)]));",
                                "const auto& p = store->Payload[0];"};
  for (const std::string& line : around) EXPECT_TRUE(std::regex_search(line, StorageReads())) << line;
  const std::string walks[] = {"for (auto [mission, m] : world.Each<TMission>())",
                               "if (mission.TryGet(status))", "world.Count<TIsBase>()",
                               "const TDenseList list;"};
  for (const std::string& line : walks) EXPECT_FALSE(std::regex_search(line, StorageReads())) << line;
}

TEST(NoDirectEdits, ScreensReadThroughTheTypedWalks) {
  const fs::path src = fs::path(ZELVORA_TEST_DATA) / ".." / "src";
  ASSERT_TRUE(fs::exists(src / "ui"));
  std::string list;
  for (const char* folder : {"ui", "present"})
    for (const std::string& line : LinesMatching(src / folder, StorageReads()))
      list += "\n  " + line;
  EXPECT_TRUE(list.empty()) << "storage reads around the typed walks:" << list;
}

TEST(NoDirectEdits, ToolsAndScreensOnlyCallTheActionsAndTheSession) {
  const fs::path src = fs::path(ZELVORA_TEST_DATA) / ".." / "src";
  ASSERT_TRUE(fs::exists(src / "tools"));
  std::vector<std::string> found = LinesMatching(src / "tools", Writes());
  for (const char* folder : {"ui", "present"}) {
    const std::vector<std::string> more = LinesMatching(src / folder, Writes());
    found.insert(found.end(), more.begin(), more.end());
  }
  std::string list;
  for (const std::string& line : found) list += "\n  " + line;
  EXPECT_TRUE(found.empty()) << "direct component edits:" << list;
}

}  // namespace
