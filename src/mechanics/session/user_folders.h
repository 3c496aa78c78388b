// The player's own folders, as the XDG base directories name them: saved games under the data
// folder, settings under the config folder, each in a "zelvora" folder of its own.
#pragma once

#include <filesystem>
#include <string>

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not an absolute path.
std::filesystem::path XdgDataHome();
// $XDG_CONFIG_HOME, or ~/.config likewise.
std::filesystem::path XdgConfigHome();

// The game's folders under them: <data>/zelvora, <config>/zelvora and <data>/zelvora/saves.
std::filesystem::path GameDataFolder();
std::filesystem::path GameConfigFolder();
std::filesystem::path XdgSavesFolder();

// Where saves live when no switch names a folder: the XDG saves folder for an installed game,
// the current folder for a build run from the source tree.
std::filesystem::path DefaultSavesFolder(bool installed);

// Makes the folder (and the folders above it) when it is missing. Empty when the folder is there
// afterwards, else the reason in Russian, naming the folder.
std::string EnsureFolder(const std::filesystem::path& folder);
