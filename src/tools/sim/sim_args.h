// The simulator's command-line switches.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TSimOptions {
  std::optional<uint64_t> Seed;             // none: seeded from the clock
  std::filesystem::path SavesFolder = ".";  // where the save slots live
  bool Autosave = true;                     // the next-turn button's automatic save
  bool KeepGoing = false;                   // a failed line does not stop the script
  std::string ScriptPath;                   // empty or "-": standard input
};

struct TSimArgs {
  bool Ok = false;
  bool Help = false;     // --help: print the usage and stop
  bool Version = false;  // --version: print the version and stop
  std::string Error;
  TSimOptions Options;
};

// `args` without the program name. Switches take their value as the next argument or after "=".
// Without "--saves" the slots live in `defaultSaves`.
TSimArgs ParseSimArgs(const std::vector<std::string>& args,
                      const std::filesystem::path& defaultSaves = ".");
// The switches table; `defaultSaves` is the folder used without "--saves".
std::string SimUsage(const std::filesystem::path& defaultSaves = ".");
