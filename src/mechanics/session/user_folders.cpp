// The XDG base folders and the game's folders under them.
#include "mechanics/session/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An unset, empty or relative value counts as absent, as the XDG base directory rules say.
std::optional<fs::path> AbsoluteFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

fs::path HomeFolder() {
  if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
  // Without HOME (a bare service environment) the account's home folder stands in.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return found->pw_dir;
  return "/";
}

fs::path BaseFolder(const char* variable, const fs::path& underHome) {
  if (auto path = AbsoluteFromEnvironment(variable)) return *path;
  return HomeFolder() / underHome;
}

}  // namespace

fs::path XdgDataHome() { return BaseFolder("XDG_DATA_HOME", fs::path(".local") / "share"); }
fs::path XdgConfigHome() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

fs::path GameDataFolder() { return XdgDataHome() / "zelvora"; }
fs::path GameConfigFolder() { return XdgConfigHome() / "zelvora"; }
fs::path XdgSavesFolder() { return GameDataFolder() / "saves"; }

fs::path DefaultSavesFolder(bool installed) { return installed ? XdgSavesFolder() : fs::path("."); }

std::string EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return {};
  fs::create_directories(folder, ec);
  if (!ec && fs::is_directory(folder, ec)) return {};
  const std::string reason = ec ? ec.message() : "это не папка";
  return "Не удалось создать папку \"" + folder.string() + "\": " + reason;
}
