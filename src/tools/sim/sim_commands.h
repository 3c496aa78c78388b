// The simulator's commands, one table per group of the game's screens; the session looks a
// command up by its first word and hands it the remaining words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TSimSession;

using TSimWords = std::vector<std::string>;

struct TSimCommand {
  std::string_view Name;
  std::string_view Usage;    // the command with its arguments, for "help" and usage errors
  std::string_view Summary;  // one line for "help"
  void (*Run)(TSimSession& session, const TSimWords& args);
};

// new, save, load, seed, turn, state, export, dump, check.
std::vector<TSimCommand> GameCommands();
// research, upgrade, list, show.
std::vector<TSimCommand> ResearchAndInfoCommands();
// rocket ... (the rocket designer).
std::vector<TSimCommand> RocketDesignerCommands();
// payload ... (the payload designer).
std::vector<TSimCommand> PayloadDesignerCommands();
// test, problem, archive.
std::vector<TSimCommand> ProblemCommands();
// accept, mission ..., launch, fly.
std::vector<TSimCommand> MissionCommands();
// autoplay (the computer player).
std::vector<TSimCommand> AutoplayCommands();

// Every command, "help" included, in the order "help" lists them.
const std::vector<TSimCommand>& AllSimCommands();
const TSimCommand* FindSimCommand(std::string_view name);
