// The simulator's autoplay command: the computer player's summary for people and for programs.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/sim/sim_session.h"

namespace {

// Each call plays in its own session with a fixed seed and autosave off, and returns all the
// printed text. The exit status is handed back only if a pointer is given.
std::string RunLines(const std::string& script, int* status = nullptr) {
  TSimOptions options;
  options.Seed = 7;
  options.Autosave = false;
  std::ostringstream out;
  TSimSession session(options, out);
  std::istringstream in(script);
  const int rc = session.Run(in);
  if (status != nullptr) *status = rc;
  return out.str();
}

TEST(SimAutoplayCommand, PrintsAMachineReadableSummary) {
  int status = -1;
  const std::string output = RunLines("new\nautoplay 24 --json --check\nstate\n", &status);
  ASSERT_EQ(status, 0) << output;
  const size_t start = output.find("> autoplay");
  ASSERT_NE(start, std::string::npos);
  // The summary is the one line right after the echoed command, so it is cut out between two line
  // ends before parsing.
  const size_t line = output.find('\n', start) + 1;
  const nlohmann::json summary =
      nlohmann::json::parse(output.substr(line, output.find('\n', line) - line));
  EXPECT_EQ(summary["monthsPlayed"], 24);
  EXPECT_EQ(summary["check"]["breaches"], 0);
  // The later state command shows that the session's own game has moved on 24 months.
  EXPECT_NE(output.find("\"date\":24"), std::string::npos) << output;
}

TEST(SimAutoplayCommand, RefusesBadArgumentsAndAMissingGame) {
  struct TCase {
    const char* script;
    const char* error;
  };
  const TCase cases[] = {
      {"autoplay 5\n", "line 1: "},
      {"new\nautoplay\n", "line 2: "},
      {"new\nautoplay -3\n", "line 2: "},
      {"new\nautoplay 5 --fast\n", "line 2: unknown option \"--fast\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.script);
    int status = 0;
    const std::string output = RunLines(c.script, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find(c.error), std::string::npos) << output;
  }
}

}  // namespace
