// The player's folders follow the XDG base directory rules: an absolute variable wins, an unset,
// empty or relative one falls back under the home folder; a missing folder is made, and one that
// cannot be is refused with its name.
#include "mechanics/session/user_folders.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears one environment variable for the life of the object.
class TScopedVariable {
 public:
  TScopedVariable(const char* name, const std::optional<std::string>& value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~TScopedVariable() {
    if (FOld)
      ::setenv(FName, FOld->c_str(), 1);
    else
      ::unsetenv(FName);
  }
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;

 private:
  const char* FName;
  std::optional<std::string> FOld;
};

TEST(UserFolders, BaseFoldersFollowTheXdgRules) {
  struct TCase {
    const char* what;
    std::optional<std::string> data, config;
    fs::path saves, settings;  // expected, with "/home/p" as HOME
  };
  const TCase cases[] = {
      {"both set", "/tmp/d", "/tmp/c", "/tmp/d/zelvora/saves", "/tmp/c/zelvora"},
      {"both unset", std::nullopt, std::nullopt, "/home/p/.local/share/zelvora/saves",
       "/home/p/.config/zelvora"},
      {"both empty", "", "", "/home/p/.local/share/zelvora/saves", "/home/p/.config/zelvora"},
      {"relative values are ignored", "data", "./conf", "/home/p/.local/share/zelvora/saves",
       "/home/p/.config/zelvora"},
  };
  const TScopedVariable home("HOME", "/home/p");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TScopedVariable data("XDG_DATA_HOME", c.data);
    const TScopedVariable config("XDG_CONFIG_HOME", c.config);
    EXPECT_EQ(XdgSavesFolder(), c.saves);
    EXPECT_EQ(GameConfigFolder(), c.settings);
  }
}

TEST(UserFolders, TheSourceTreeBuildKeepsItsSavesInTheCurrentFolder) {
  const TScopedVariable data("XDG_DATA_HOME", "/tmp/d");
  EXPECT_EQ(DefaultSavesFolder(false), ".");
  EXPECT_EQ(DefaultSavesFolder(true), "/tmp/d/zelvora/saves");
}

TEST(UserFolders, AMissingFolderIsMadeAndOneThatCannotBeIsNamed) {
  const TTempFolder temp;
  const fs::path nested = temp.Path / "share" / "zelvora" / "saves";
  EXPECT_EQ(EnsureFolder(nested), "");
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(EnsureFolder(nested), "");  // already there

  std::ofstream(temp.Path / "file") << "not a folder";
  for (const fs::path& bad : {temp.Path / "file", temp.Path / "file" / "saves"}) {
    SCOPED_TRACE(bad.string());
    const std::string why = EnsureFolder(bad);
    EXPECT_EQ(why.rfind("Не удалось создать папку \"" + bad.string() + "\": ", 0), 0u) << why;
  }
}

}  // namespace
