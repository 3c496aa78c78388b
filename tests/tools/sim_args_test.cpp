// The simulator's switches: values given apart or after "=", defaults, and clear errors.
#include "tools/sim/sim_args.h"

#include <gtest/gtest.h>

namespace {

// An absent seed has to convert to false, so a run without "--seed" can be told from one that asks
// for a number.
TEST(SimArgs, SwitchesAndScript) {
  const TSimArgs none = ParseSimArgs({});
  ASSERT_TRUE(none.Ok);
  EXPECT_FALSE(none.Options.Seed);
  EXPECT_EQ(none.Options.SavesFolder, ".");
  EXPECT_TRUE(none.Options.Autosave);
  EXPECT_FALSE(none.Options.KeepGoing);
  EXPECT_EQ(none.Options.ScriptPath, "");

  // Both value forms meet in one call: "--seed" takes the next argument, "--saves=" carries its
  // own, and the argument without dashes becomes the script.
  const TSimArgs all =
      ParseSimArgs({"--seed", "42", "--saves=out", "--no-autosave", "--keep-going", "play.zsim"});
  ASSERT_TRUE(all.Ok) << all.Error;
  EXPECT_EQ(all.Options.Seed, 42u);
  EXPECT_EQ(all.Options.SavesFolder, "out");
  EXPECT_FALSE(all.Options.Autosave);
  EXPECT_TRUE(all.Options.KeepGoing);
  EXPECT_EQ(all.Options.ScriptPath, "play.zsim");

  EXPECT_TRUE(ParseSimArgs({"--help"}).Help);
  EXPECT_TRUE(ParseSimArgs({"--version"}).Version);
  EXPECT_FALSE(ParseSimArgs({"--help"}).Version);

  // The installed simulator's default folder, which "--saves" still overrides.
  EXPECT_EQ(ParseSimArgs({}, "/home/p/.local/share/zelvora/saves").Options.SavesFolder,
            "/home/p/.local/share/zelvora/saves");
  // The second parameter is only a fallback, so the folder named by the switch wins.
  EXPECT_EQ(ParseSimArgs({"--saves", "out"}, "/elsewhere").Options.SavesFolder, "out");
  // A lone dash is a script path here, not an unknown switch.
  EXPECT_EQ(ParseSimArgs({"-"}).Options.ScriptPath, "-");
}

TEST(SimArgs, BadSwitchesAreRefused) {
  struct TCase {
    std::vector<std::string> args;
    const char* error;
  };
  // The "-1" after "--seed" is taken as its value although it starts with a dash, so the message
  // speaks of a bad seed and not of an unknown switch "-1".
  const TCase cases[] = {
      {{"--seed"}, "switch --seed needs a value"},
      {{"--seed", "-1"}, "bad seed \"-1\": expected a whole number 0 or above"},
      {{"--seed=x1"}, "bad seed \"x1\": expected a whole number 0 or above"},
      {{"--saves="}, "switch --saves needs a folder"},
      {{"--no-autosave=1"}, "switch --no-autosave takes no value"},
      {{"--fast"}, "unknown switch --fast"},
      {{"a.zsim", "b.zsim"}, "only one script may be given (\"a.zsim\", \"b.zsim\")"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.error);
    const TSimArgs result = ParseSimArgs(c.args);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, c.error);
  }
}

}  // namespace
