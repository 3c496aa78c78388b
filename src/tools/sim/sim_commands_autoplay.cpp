// The computer player from a script: `autoplay N` plays N months and prints its summary.
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "tools/autoplay/autoplay.h"
#include "tools/sim/sim_commands.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

// Lets the computer player play the session's game for a number of months and reports the outcome.
// RunAutoplay turns the words into options, calls Autoplay, then prints the summary as JSON or as
// lines of text. With --log, the player writes to a stream over TLogLines, which passes the text
// on to the session line by line.
constexpr std::string_view AutoplayUsage = "autoplay N [--json] [--check] [--log]";

// The computer player's log, line by line through the session's output (escaped like the rest:
// it names designs and repeats notices, which may come from a save made elsewhere).
class TLogLines : public std::streambuf {
 public:
  explicit TLogLines(TSimSession& session) : FSession(session) {}
  // Says a last line that had no newline; after a closing newline FLine is empty and no blank line
  // is added.
  void Finish() {
    if (!FLine.empty()) FSession.Say(FLine);
    FLine.clear();
  }

 protected:
  // No buffer is set up, so each character written comes through here. Writing "a\nb" says "a" and
  // keeps "b" for later.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (traits_type::to_char_type(c) == '\n') {
      FSession.Say(FLine);
      FLine.clear();
    } else {
      FLine.push_back(traits_type::to_char_type(c));
    }
    return c;
  }

 private:
  TSimSession& FSession;
  std::string FLine;
};

void RunAutoplay(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 4, AutoplayUsage);
  const int32_t months = ParseNumber(args[0], "number of months", 1, 100000);
  bool json = false;
  bool log = false;
  TAutoplayOptions options;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--json")
      json = true;
    else if (args[i] == "--check")
      options.CheckEveryMonth = true;
    else if (args[i] == "--log")
      log = true;
    else
      throw ESimError("unknown option \"" + args[i] + "\" (usage: " + std::string(AutoplayUsage) + ")");
  }
  if (session.Options().Autosave) options.AutosaveFolder = session.Options().SavesFolder;
  TLogLines logLines(session);
  std::ostream logStream(&logLines);
  if (log) options.Log = &logStream;

  const TAutoplaySummary summary = Autoplay(session.Game(), months, options);
  // Comes before the summary, so that an unfinished log line is not lost or printed late.
  logLines.Finish();
  if (json) {
    session.SayData(SummaryJson(summary).dump());
  } else {
    std::istringstream lines(SummaryText(summary));
    for (std::string line; std::getline(lines, line);) session.Say(line);
  }
  // Thrown only after the summary is out, so the figures are shown even when the command fails.
  if (summary.invariantBreaches > 0)
    throw ESimError("autoplay met " + std::to_string(summary.invariantBreaches) +
                    " invariant breach(es)");
}

}  // namespace

std::vector<TSimCommand> AutoplayCommands() {
  return {
      {"autoplay", AutoplayUsage,
       "the computer player plays N months (--json: summary for programs, --check: invariant "
       "check every month, --log: every action it takes)",
       &RunAutoplay},
  };
}
