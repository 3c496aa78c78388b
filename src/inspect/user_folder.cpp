// The player's configuration folder.
#include "inspect/user_folder.h"

#include <cstdlib>

namespace {
// The variable's value when it is an absolute path, else empty.
std::filesystem::path AbsoluteFrom(const char* variable) {
  const char* value = std::getenv(variable);
  // An empty variable counts as unset, so both cases reach the caller's fallback.
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}
}  // namespace

std::filesystem::path GameConfigFolder() {
  std::filesystem::path base = AbsoluteFrom("XDG_CONFIG_HOME");
  if (base.empty()) {
    const std::filesystem::path home = AbsoluteFrom("HOME");
    if (home.empty()) return {};
    base = home / ".config";
  }
  return base / "zelvora";
}

std::filesystem::path SettingsFilePath() {
  // The override is taken as it stands, so unlike the folder variables it may be relative.
  if (const char* file = std::getenv("ZELVORA_SETTINGS"); file != nullptr && *file != '\0')
    return std::filesystem::path(file);
  const std::filesystem::path folder = GameConfigFolder();
  // An empty folder stays empty: joining the name to it would give a relative path in the working
  // directory.
  return folder.empty() ? folder : folder / "settings.ini";
}
