// What "zelvora --help" prints: the window's switches, one line each.
#pragma once

#include <filesystem>
#include <string>

// `defaultSaves` is the folder of the save slots when "--saves" is not given.
std::string WindowUsage(const std::filesystem::path& defaultSaves);
