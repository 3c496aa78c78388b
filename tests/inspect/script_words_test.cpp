// Script lines split into words: blanks, comments and quoted words with spaces.
#include "inspect/script_words.h"

#include <gtest/gtest.h>

namespace {

// Each table line is split and compared with its expected words, then those words are joined into
// a line and split again, so splitting and joining must agree.
TEST(ScriptWords, LinesSplitIntoWords) {
  struct TCase {
    const char* line;
    std::vector<std::string> words;
  };
  // Quotes group characters without ending a word, so a"b c"d is the single word "ab cd"; a #
  // inside a word or quotes starts no comment.
  const TCase cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"# a comment", {}},
      {"turn 3", {"turn", "3"}},
      {"  turn\t3  # three months", {"turn", "3"}},
      {"payload hull \"Исследовательская ракета\"",
       {"payload", "hull", "Исследовательская ракета"}},
      {"rocket develop \"\"", {"rocket", "develop", ""}},
      {"rocket develop \"say \\\"hi\\\" \\\\ there\"",
       {"rocket", "develop", "say \"hi\" \\ there"}},
      {"payload develop Р#1", {"payload", "develop", "Р#1"}},
      {"payload develop \"# not a comment\"", {"payload", "develop", "# not a comment"}},
      {"mission 2\r", {"mission", "2"}},
      {"a\"b c\"d", {"ab cd"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    // The leftover word shows that the output is replaced, not appended to, even for a blank line.
    std::vector<std::string> words{"stale"};
    std::string error;
    EXPECT_TRUE(SplitScriptLine(c.line, words, error));
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(error, "");
    // Written back (as the simulator echoes a command), the words split the same again.
    std::vector<std::string> again;
    EXPECT_TRUE(SplitScriptLine(JoinScriptWords(c.words), again, error));
    EXPECT_EQ(again, c.words);
  }
}

TEST(ScriptWords, AnUnterminatedQuoteIsAnError) {
  // In the second line the backslash escapes the last quote, so the quoted word stays open.
  for (const char* line : {"save \"Слот 1", "payload develop \"a\\\"", "\""}) {
    SCOPED_TRACE(line);
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(SplitScriptLine(line, words, error));
    EXPECT_EQ(error, "unterminated quote");
    // Even "save", complete before the open quote, must not be returned.
    EXPECT_TRUE(words.empty());
  }
}

}  // namespace
