// The player's configuration folder follows the freedesktop variables, and a test or a source
// build points the settings file elsewhere.
#include "inspect/user_folder.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <string>

namespace {
// Sets (or unsets, with nullptr) a variable for the test's scope and restores it after.
class TScopedVariable {
 public:
  TScopedVariable(const char* name, const char* value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~TScopedVariable() {
    if (FOld)
      ::setenv(FName, FOld->c_str(), 1);
    else
      ::unsetenv(FName);
  }

 private:
  const char* FName;
  std::optional<std::string> FOld;
};
}  // namespace

TEST(GameConfigFolder, FollowsTheBaseDirectoryRules) {
  const struct {
    const char* Xdg;
    const char* Home;
    const char* Expected;
  } cases[] = {
      {"/tmp/cfg", "/home/p", "/tmp/cfg/zelvora"},
      // Unset, empty or relative: the default under the home folder.
      {nullptr, "/home/p", "/home/p/.config/zelvora"},
      {"", "/home/p", "/home/p/.config/zelvora"},
      {"relative/cfg", "/home/p", "/home/p/.config/zelvora"},
      // Nothing to go by: no folder rather than the working folder.
      {nullptr, nullptr, ""},
      {nullptr, "not/absolute", ""},
  };
  for (const auto& c : cases) {
    TScopedVariable xdg("XDG_CONFIG_HOME", c.Xdg);
    TScopedVariable home("HOME", c.Home);
    EXPECT_EQ(GameConfigFolder().string(), c.Expected)
        << (c.Xdg ? c.Xdg : "(unset)") << " " << (c.Home ? c.Home : "(unset)");
  }
}

TEST(SettingsFilePath, TheVariableWinsOverTheFolder) {
  TScopedVariable xdg("XDG_CONFIG_HOME", "/tmp/cfg");
  {
    TScopedVariable file("ZELVORA_SETTINGS", "/tmp/elsewhere/test.ini");
    EXPECT_EQ(SettingsFilePath().string(), "/tmp/elsewhere/test.ini");
  }
  TScopedVariable file("ZELVORA_SETTINGS", "");
  EXPECT_EQ(SettingsFilePath().string(), "/tmp/cfg/zelvora/settings.ini");
}
