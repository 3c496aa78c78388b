// Commands about the game as a whole: starting, saving and loading it, the random seed, the
// next-turn button, and what the developer tools write out about the world.
#include <algorithm>
#include <charconv>
#include <fstream>

#include "ecs/persistence/save_slots.h"
#include "mechanics/journal/figures_csv.h"
#include "model/components.h"
#include "model/random_source.h"
#include "mechanics/session/flight_driver.h"
#include "tools/sim/sim_commands.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"
#include "inspect/world_json.h"

namespace {

// One of the game's six slot names; a name with a path separator never reaches the disk.
std::string SlotName(const std::string& word) {
  // Tested ahead of the list lookup, so a word such as "a/b" gets this message and not the list of
  // slots.
  if (word.find_first_of("/\\") != std::string::npos)
    throw ESimError("slot name \"" + word + "\" contains a path separator");
  if (std::find(SaveSlotNames.begin(), SaveSlotNames.end(), word) == SaveSlotNames.end()) {
    std::string names;
    for (const std::string_view name : SaveSlotNames)
      names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    throw ESimError("unknown slot \"" + word + "\" (slots: " + names + ")");
  }
  return word;
}

// Replaces what the file held. Binary mode keeps line ends as they are in the bytes on every
// platform. Open and write failures are kept in the stream's state, so the single test at the end
// covers them all; by then the old content may already be gone, since opening truncates it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing before the test flushes the buffer, so a disk that fills up at the last moment is
  // still reported. Left to the destructor, that failure would pass in silence.
  file.close();
  if (!file) throw ESimError("cannot write the file \"" + path + "\"");
}

void RunNew(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 0, 0, "new");
  // The running game is replaced without being saved first. World() is read after this, so the
  // resources line describes the new game.
  session.SetGame(TGameSession::NewGame());
  session.Say("new game: " + ResourcesLine(session.World()));
  session.Refresh();
}

void RunSave(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "save SLOT");
  const std::string slot = SlotName(args[0]);
  session.Game().SaveToSlot(session.Options().SavesFolder, slot);
  session.Say("saved: " + SlotListLine(session.Options().SavesFolder, slot));
}

void RunLoad(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "load SLOT");
  const std::string slot = SlotName(args[0]);
  const std::filesystem::path& folder = session.Options().SavesFolder;
  // An empty slot gets its own message here instead of a failure from the loader. The .sav file
  // alone decides whether the slot counts as used.
  if (!std::filesystem::exists(SlotFile(folder, slot, ".sav")))
    throw ESimError("slot \"" + slot + "\" is empty");
  // The running game stays as it was when the file cannot be read.
  session.SetGame(TGameSession::Load(folder, slot));
  session.Say("loaded \"" + slot + "\": " + ResourcesLine(session.World()));
  session.Refresh();
}

void RunSeed(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "seed N");
  uint64_t seed = 0;
  const std::string& text = args[0];
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // The whole word must be digits: "42" passes, while "-1", "+1", " 1" and "12x" fail, the last
  // because ptr stops at the x. A number that does not fit 64 bits fails through ec.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
    throw ESimError("bad seed \"" + text + "\": expected a whole number 0 or above");
  SeedRandom(seed);
  session.Say("seed " + std::to_string(seed));
}

// Why the next-turn button does not end the month.
std::string WaitReason(TECSEntity mission) {
  // The result completes "waits for the player, " in RunTurn. A blocker outranks the two ready
  // texts below, so a mission that has one is not announced as ready.
  if (const std::string blocker = FlightBlocker(mission); !blocker.empty()) return "but " + blocker;
  if (mission.Get<TMissionStatus>() == TMissionStatus::Launch)
    return "its launch is ready (\"launch\")";
  return MissionStatusText(mission) + " is ready to fly (\"fly\")";
}

void RunTurn(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 0, 1, "turn [N]");
  const int32_t count = args.empty() ? 1 : ParseNumber(args[0], "number of turns", 1, 100000);
  TGameSession& game = session.Game();
  std::optional<std::filesystem::path> autosave;
  if (session.Options().Autosave) autosave = session.Options().SavesFolder;
  for (int32_t i = 0; i < count; ++i) {
    const TTurnOutcome outcome = game.NextTurn(autosave);
    if (!outcome.Taken) {
      // i counts the turns already taken, as this one was not: "turn 12" halted in its fourth pass
      // says "stopped after 3 of 12 turns". Those three stay in effect, and the command returns
      // normally instead of throwing.
      const std::string done = count > 1 ? "stopped after " + std::to_string(i) + " of " +
                                               std::to_string(count) + " turns: "
                                         : "no turn taken: ";
      session.Say("turn: " + done + MissionLabel(outcome.WaitingMission) +
                  " waits for the player, " + WaitReason(outcome.WaitingMission));
      return;
    }
    // A failed autosave does not undo the turn or end the loop; it is reported and the next turn
    // follows.
    if (!outcome.AutosaveError.empty()) session.Say("autosave failed: " + outcome.AutosaveError);
    session.Say("turn: " + ResourcesLine(session.World()));
    session.SayNotices(outcome.Notices);
  }
}

void RunState(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 0, 0, "state");
  // dump() without an indent keeps the JSON on one line, unlike the indented dump(2) in RunExport.
  session.SayData(GameState(session.World()).dump());
}

void RunExport(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "export FILE");
  WriteFile(args[0], ExportWorld(session.World()).dump(2) + "\n");
  session.Say("exported the world (" + std::to_string(session.World().EntitiesCount()) +
              " entities) to " + args[0]);
}

void RunFigures(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "figures FILE");
  WriteFile(args[0], MonthlyFiguresCsv(session.World()));
  session.Say("monthly figures written to " + args[0]);
}

void RunDump(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "dump FILE");
  WriteFile(args[0], DesignDump(session.World()));
  session.Say("design dump written to " + args[0]);
}

void RunCheck(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 0, 0, "check");
  const std::vector<std::string> breaches = CheckGame(session.World());
  // The breaches are all listed before the throw, so the user sees each one and the command still
  // ends as failed.
  for (const std::string& breach : breaches) session.Say("breach: " + breach);
  if (!breaches.empty())
    throw ESimError("check found " + std::to_string(breaches.size()) + " breach(es)");
  session.Say("check: sound");
}

}  // namespace

// Each entry holds the command word, its usage, its help text and its handler. The usage is
// repeated in the handler's ExpectArgs call, so the two have to be changed together.
std::vector<TSimCommand> GameCommands() {
  return {
      {"new", "new", "starts a new game", &RunNew},
      {"save", "save SLOT",
       "saves the game to a slot (\"Автосохранение\", \"Слот 1\" .. \"Слот 5\")", &RunSave},
      {"load", "load SLOT", "loads the game saved in a slot", &RunLoad},
      {"seed", "seed N", "seeds the game's random source", &RunSeed},
      {"turn", "turn [N]",
       "the next-turn button, N times; stops at a mission that waits for the player", &RunTurn},
      {"state", "state", "the game's state as one line of JSON", &RunState},
      {"export", "export FILE", "writes the whole world as JSON", &RunExport},
      {"figures", "figures FILE", "writes the programme's monthly figures as CSV", &RunFigures},
      {"dump", "dump FILE", "writes the design dump of the developer tools", &RunDump},
      {"check", "check", "verifies the game's invariants and reports any breach", &RunCheck},
  };
}
