// The simulator's read-run-report loop and the state it keeps between lines.
#include "tools/sim/sim_session.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <vector>

#include "ecs/ecs_errors.h"
#include "ecs/persistence/binary_stream.h"
#include "model/random_source.h"
#include "tools/sim/sim_commands.h"
#include "inspect/script_words.h"

TSimSession::TSimSession(TSimOptions options, std::ostream& out)
    : FOptions(std::move(options)), FOut(out) {
  if (FOptions.Seed) {
    SeedRandom(*FOptions.Seed);
  } else {
    // Printed so that a run can be repeated with --seed.
    const auto seed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    SeedRandom(seed);
    Say("seed " + std::to_string(seed));
  }
}

void TSimSession::Say(const std::string& line) {
  FOut << PrintableLine(line, std::string::npos) << '\n';
}

void TSimSession::SayData(const std::string& json) { FOut << json << '\n'; }

void TSimSession::Fail(const std::string& message) {
  // The message may quote what the script gave: cut as the window cuts it.
  Say("line " + std::to_string(FLine) + ": " + PrintableLine(message));
}

TGameSession& TSimSession::Game() {
  if (!FGame) throw ESimError("no game: start one with \"new\" or \"load SLOT\"");
  return *FGame;
}

void TSimSession::SetGame(TGameSession game) {
  FGame = std::move(game);
}

void TSimSession::SayNotices(const std::vector<std::string>& notices) {
  for (const std::string& text : notices) {
    // A notice of several lines stays readable as several "notice:" lines.
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string part = text.substr(start, end - start);
      if (!part.empty() && part.back() == '\r') part.pop_back();
      if (!part.empty() || start == 0) Say("notice: " + part);
      start = end + 1;
    }
  }
}

void TSimSession::Refresh() {
  SayNotices(Game().Refresh());
}

bool TSimSession::RunLine(std::string_view text) {
  ++FLine;
  std::vector<std::string> words;
  std::string error;
  if (!SplitScriptLine(text, words, error)) {
    Fail(error);
    return false;
  }
  if (words.empty()) return true;
  // The command itself first, so that the output reads as a log of the script.
  Say("> " + PrintableLine(JoinScriptWords(words)));
  const TSimCommand* command = FindSimCommand(words.front());
  if (command == nullptr) {
    Fail("unknown command \"" + words.front() + "\" (\"help\" lists the commands)");
    return false;
  }
  // Nothing a script does may end the program: every failure becomes one line.
  try {
    command->Run(*this, TSimWords(words.begin() + 1, words.end()));
    return true;
  } catch (const ESimError& e) {
    Fail(e.what());
  } catch (const ESaveError& e) {
    Fail(std::string("save file error: ") + e.what());
  } catch (const EECSError& e) {
    Fail(std::string("game engine error: ") + e.what());
  } catch (const EAssertionFailed& e) {
    Fail(std::string("game engine error: ") + e.what() + " (" + e.Source() + ")");
  } catch (const std::exception& e) {
    Fail(std::string("error: ") + e.what());
  } catch (...) {
    Fail("unexpected error");
  }
  return false;
}

int TSimSession::Run(std::istream& script) {
  bool failed = false;
  std::string line;
  bool first = true;
  while (std::getline(script, line)) {
    // A script saved with a byte order mark.
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    first = false;
    if (RunLine(line)) continue;
    failed = true;
    if (!FOptions.KeepGoing) break;
  }
  return failed ? 1 : 0;
}
