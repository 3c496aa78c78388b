// zelvora-sim: plays the game from a script of commands, without a window.
#include <fstream>
#include <iostream>

#include "ecs/persistence/binary_stream.h"
#include "mechanics/session/user_folders.h"
#include "tools/sim/sim_session.h"

// Turns the command line into a simulator session and returns that session's result as the exit
// code. Help and version end with 0; a bad switch or an unreadable script ends with 2, before any
// session exists.
int main(int argc, char** argv) {
  // The installed simulator shares the installed game's saves; a build keeps them in ".".
  const std::filesystem::path defaultSaves = DefaultSavesFolder(ZELVORA_XDG_SAVES);
  const TSimArgs args =
      ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc), defaultSaves);
  // Tested before Ok, because a mistake after --help leaves both Help set and Ok false, and help
  // then wins.
  if (args.Help) {
    std::cout << SimUsage(defaultSaves);
    return 0;
  }
  if (args.Version) {
    std::cout << "zelvora-sim " ZELVORA_VERSION "\n";
    return 0;
  }
  if (!args.Ok) {
    std::cerr << "zelvora-sim: " << PrintableLine(args.Error) << "\n" << SimUsage(defaultSaves);
    return 2;
  }
  if (args.Options.SavesFolder == defaultSaves) {
    if (const std::string why = EnsureFolder(defaultSaves); !why.empty())
      std::cerr << "zelvora-sim: " << why << "\n";
  }
  const std::string& path = args.Options.ScriptPath;
  std::ifstream file;
  if (!path.empty() && path != "-") {
    file.open(path, std::ios::binary);
    if (!file) {
      std::cerr << "zelvora-sim: cannot read the script \"" << PrintableLine(path) << "\"\n";
      return 2;
    }
  }
  TSimSession session(args.Options, std::cout);
  // The file was never opened for an empty path or "-", so is_open() is enough to pick the source.
  return session.Run(file.is_open() ? static_cast<std::istream&>(file) : std::cin);
}
