// zelvora-sim: plays the game from a script of commands, without a window.
#include <fstream>
#include <iostream>

#include "ecs/persistence/binary_stream.h"
#include "tools/sim/sim_session.h"

int main(int argc, char** argv) {
  const TSimArgs args = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (args.Help) {
    std::cout << SimUsage();
    return 0;
  }
  if (!args.Ok) {
    std::cerr << "zelvora-sim: " << PrintableLine(args.Error) << "\n" << SimUsage();
    return 2;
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
  return session.Run(file.is_open() ? static_cast<std::istream&>(file) : std::cin);
}
