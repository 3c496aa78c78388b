// The table of all commands and "help".
#include "tools/sim/sim_commands.h"

#include <algorithm>

#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

// With a name given, the loop skips every other command. An unknown name therefore prints nothing
// before the check at the end turns it into an error.
void RunHelp(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 0, 1, "help [COMMAND]");
  for (const TSimCommand& command : AllSimCommands()) {
    if (!args.empty() && command.Name != args[0]) continue;
    session.Say(std::string(command.Usage));
    session.Say("    " + std::string(command.Summary));
  }
  if (!args.empty() && FindSimCommand(args[0]) == nullptr)
    throw ESimError("unknown command \"" + args[0] + "\"");
}

// The order of the groups here is the order "help" prints them in, with "help" itself last.
std::vector<TSimCommand> BuildAll() {
  std::vector<TSimCommand> all;
  for (auto group : {GameCommands, ResearchAndInfoCommands, RocketDesignerCommands,
                     PayloadDesignerCommands, ProblemCommands, MissionCommands, AutoplayCommands}) {
    const std::vector<TSimCommand> commands = group();
    all.insert(all.end(), commands.begin(), commands.end());
  }
  all.push_back({"help", "help [COMMAND]", "this list, or the usage of one command", &RunHelp});
  return all;
}

}  // namespace

// The table is built on the first call and never changed afterwards, so the pointers
// FindSimCommand returns stay valid. BuildAll must not call this function, as that would re-enter
// the initialisation; it only stores the address of RunHelp, which calls it later.
const std::vector<TSimCommand>& AllSimCommands() {
  static const std::vector<TSimCommand> all = BuildAll();
  return all;
}

const TSimCommand* FindSimCommand(std::string_view name) {
  const auto& all = AllSimCommands();
  const auto found =
      std::find_if(all.begin(), all.end(), [&](const TSimCommand& c) { return c.Name == name; });
  return found == all.end() ? nullptr : &*found;
}
