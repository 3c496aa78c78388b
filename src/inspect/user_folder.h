// Where the window keeps what belongs to the player rather than to a game: the settings file
// under the user's configuration folder.
#pragma once

#include <filesystem>

// $XDG_CONFIG_HOME/zelvora, or ~/.config/zelvora when the variable is unset or not an absolute
// path (as the freedesktop base directory rules say); empty when neither can be told.
std::filesystem::path GameConfigFolder();

// The settings file: $ZELVORA_SETTINGS when set (a run from the source tree or a test points it
// elsewhere), else settings.ini in GameConfigFolder(); empty when no folder can be told.
std::filesystem::path SettingsFilePath();
