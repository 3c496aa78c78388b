// Scripts run end to end through the simulator, in process: the example first mission flown to
// completion, refused actions and bad input each reported as one line naming the script line,
// and the same seed and script giving the same world.
#include "tools/sim/sim_session.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "model/components.h"
#include "tools/sim/sim_texts.h"
#include "common/flight_test_game.h"
#include "common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The result of one whole script: the status the session returned and everything it printed.
struct TRun {
  int Status = 0;
  std::string Output;

  // A final newline adds no empty entry, so back() is the last line printed. Empty output gives an
  // empty vector, on which back() must not be called.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(Output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The search covers the whole output, not single lines, so a "\n" inside `text` ties it to the
  // start or end of a line or demands two lines in a row.
  bool Has(const std::string& text) const { return Output.find(text) != std::string::npos; }
};

// Each call builds its own session, so no game carries over from one run to the next; runs of one
// test share only what lies in the saves folder. The fixed default seed makes two runs of the same
// commands comparable.
TRun RunScript(const std::string& script, const fs::path& saves, bool keepGoing = false,
               uint64_t seed = 1) {
  TSimOptions options;
  options.Seed = seed;
  options.SavesFolder = saves;
  options.KeepGoing = keepGoing;
  std::ostringstream out;
  TSimSession session(options, out);
  std::istringstream in(script);
  const int status = session.Run(in);
  return {status, out.str()};
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so callers have to rule that out before they compare contents.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Reads the example from the source tree, found relative to the test data folder, so the test
// plays the very file that users are shown. If the file moves, the result is an empty string.
std::string FirstMissionScript() {
  return ReadFile(fs::path(ZELVORA_TEST_DATA) / ".." / "src" / "tools" / "sim" / "examples" /
                  "first_mission.zsim");
}

// GoogleTest makes a new fixture object for each test, so each test gets its own folder, while the
// runs inside one test see each other's saves.
struct SimSession : ::testing::Test {
  TTempFolder Saves;
};

TEST_F(SimSession, TheExampleFliesTheFirstMissionToCompletion) {
  const std::string script = FirstMissionScript();
  ASSERT_FALSE(script.empty());
  const TRun run = RunScript(script, Saves.Path);
  // A run that failed stops early, and its status explains more than the missing texts below
  // would, so it is asserted first with the full output.
  ASSERT_EQ(run.Status, 0) << run.Output;
  // The launch month stops the turns; the launch and the stage are played; the reward is paid
  // and the finished mission opens the next one.
  EXPECT_TRUE(run.Has("turn: stopped after 1 of 3 turns: mission 2 \"Испытательный запуск\""))
      << run.Output;
  EXPECT_TRUE(run.Has("  | Успешный запуск\n")) << run.Output;
  // One search for two lines checks their order too: the success must come directly after the end
  // of the stage.
  EXPECT_TRUE(run.Has("  | Выведение завершено.\n  | Успех\n")) << run.Output;
  EXPECT_TRUE(run.Has("  | Награда: 100 поддержки\n")) << run.Output;
  EXPECT_TRUE(run.Has("\"Испытательный запуск\" @319: Завершена\n")) << run.Output;
  EXPECT_TRUE(run.Has("turn: Сентябрь 1955 · 🪙530K · 🧪910 · ❤150\n"))
      << run.Output;
  EXPECT_TRUE(run.Has("mission 3 \"Искусственный спутник\" @321: offered")) << run.Output;
  // Every automatic save went to the saves folder under the game's own slot name.
  EXPECT_TRUE(fs::exists(Saves.Path / "Автосохранение.sav"));
}

TEST_F(SimSession, RefusedActionsNameTheLineAndChangeNothing) {
  struct TCase {
    const char* script;
    const char* error;  // the last line of the output
  };
  const TCase cases[] = {
      {"new\nresearch \"2 ступени\"",
       "line 2: refused: Сначала нужно завершить «ОРМ-65»"},
      {"new\naccept 2\naccept 2",
       "line 3: refused: Миссия уже принята"},
      {"new\naccept 2\naccept 3", "line 3: refused: Нет свободных мест для миссий (принято 1 из 1)"},
      {"new\naccept 3",
       "line 2: refused: Миссия сейчас не предлагается"},
      {"new\nmission 2 build-payload", "line 2: refused: Миссия не принята"},
      {"new\naccept 2\nmission 2 build-payload",
       "line 3: refused: Выберите полезную нагрузку"},
      {"new\naccept 2\nlaunch 2",
       "line 3: refused: mission 2 \"Испытательный запуск\" @319: the mission waits for its "
       "payload to be chosen and built"},
      {"new\nupgrade bkLaunchPad",
       "line 2: refused: Не хватает поддержки: нужно 1000, есть 50"},
      {"new\npayload new\npayload develop", "line 3: refused: Выберите тип аппарата"},
      {"new\nrocket stage 1 ОРМ-65",
       "line 2: no rocket project is open: \"rocket new\" or \"rocket open DESIGN\" first"},
      {"new\nrocket new\nrocket stage 1 ОРМ-65 2",
       "line 3: refused: Двигатель ещё не исследован"},
      {"new\nrocket new\nrocket type \"2 ступени\"",
       "line 3: refused: Тип ракет ещё не разблокирован"},
      {"new\nresearch ОРМ-65\nturn 2\nrocket new\nrocket stage 1 ОРМ-65 2\nrocket develop "
       "Р-1\nrocket payload 10",
       "line 7: refused: the open rocket project is the saved design \"Р-1\" @678, read-only; "
       "\"rocket new\" starts an "
       "editable one"},
      {"new\nresearch ОРМ-65\nturn 2\nrocket new\nrocket stage 1 ОРМ-65 2\nrocket develop "
       "Р-1\ntest Р-1",
       "line 7: refused: Проект ещё в разработке"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.script);
    // The game's state line after the refused action equals the one before it.
    const std::string script = c.script;
    // Cutting at the last newline drops the command under test: "new\naccept 2\naccept 2" becomes
    // "new\naccept 2", followed by "state". This needs at least two lines in every script.
    const TRun before = RunScript(script.substr(0, script.rfind('\n')) + "\nstate", Saves.Path);
    // Keeping going is what lets "state" run after the refusal.
    const TRun run = RunScript(script + "\nstate", Saves.Path, true);
    EXPECT_EQ(run.Status, 1);
    const std::vector<std::string> lines = run.Lines();
    ASSERT_GE(lines.size(), 3u);
    // The output ends with the error, the echo "> state" and the state line, so the error is third
    // from the end.
    EXPECT_EQ(lines[lines.size() - 3], c.error) << run.Output;
    EXPECT_EQ(lines.back(), before.Lines().back());
  }
}

TEST_F(SimSession, BadInputIsOneLineAndStopsTheScript) {
  struct TCase {
    const char* script;
    const char* error;
  };
  // The backslash case passes two layers of escaping: the script holds two backslashes, which the
  // quoted word reads as one, and the message shows that one. The names with a separator are
  // reported as such, not as unknown slots, so that check comes before the slot list is consulted.
  const TCase cases[] = {
      {"turn", "line 1: no game: start one with \"new\" or \"load SLOT\""},
      {"new\nfly-away", "line 2: unknown command \"fly-away\" (\"help\" lists the commands)"},
      {"new\nturn abc",
       "line 2: bad number of turns \"abc\": expected a whole number from 1 to 100000"},
      {"new\nturn 0",
       "line 2: bad number of turns \"0\": expected a whole number from 1 to 100000"},
      {"new\nsave", "line 2: usage: save SLOT"},
      {"new\nsave \"Слот 1\" extra", "line 2: usage: save SLOT"},
      {"new\nsave ../evil", "line 2: slot name \"../evil\" contains a path separator"},
      {"new\nload \"..\\\\Слот 1\"", "line 2: slot name \"..\\Слот 1\" contains a path separator"},
      {"new\nsave Слот9",
       "line 2: unknown slot \"Слот9\" (slots: \"Автосохранение\", \"Слот 1\", \"Слот 2\", \"Слот "
       "3\", \"Слот 4\", "
       "\"Слот 5\")"},
      {"load \"Слот 2\"", "line 1: slot \"Слот 2\" is empty"},
      {"new\nsave \"Слот 1", "line 2: unterminated quote"},
      {"new\nresearch Варп-двигатель", "line 2: unknown research node \"Варп-двигатель\""},
      {"new\nresearch @4000000", "line 2: unknown research node \"@4000000\""},
      {"new\nmission 99", "line 2: unknown mission number \"99\""},
      {"new\nmission 2 fly",
       "line 2: usage: mission M [payload DESIGN | build-payload | rocket DESIGN | kick DESIGN | "
       "build-rocket | "
       "plan MONTH | unplan | cancel | remove]"},
      {"new\nrocket new\nrocket stage 9 ОРМ-65",
       "line 3: bad stage \"9\": expected a whole number from 1 to 4"},
      {"new\nexport /nonexistent-folder/world.json",
       "line 2: cannot write the file \"/nonexistent-folder/world.json\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.script);
    // Without keepGoing the appended "state" is a probe: had the script gone on, its output would
    // stand last instead of the error.
    const TRun run = RunScript(std::string(c.script) + "\nstate", Saves.Path);
    EXPECT_EQ(run.Status, 1);
    ASSERT_FALSE(run.Lines().empty());
    EXPECT_EQ(run.Lines().back(), c.error) << run.Output;  // and "state" never ran
  }
}

// A design's name is the text given, blanks and all, as in the window's two designers.
TEST_F(SimSession, DesignNamesAreKeptAsTyped) {
  // The two turns after the research are needed: until the engine is researched, the stage refuses
  // it. The quotes keep the blanks inside a single script word.
  const TRun run = RunScript(
      "new\nresearch ОРМ-65\nturn 2\nrocket new\nrocket stage 1 ОРМ-65 2\nrocket develop \"  Р-1  \"\n"
      "payload new\npayload hull \"Исследовательская ракета\"\npayload develop \"  Зонд  \"\n"
      "list designs",
      Saves.Path);
  ASSERT_EQ(run.Status, 0) << run.Output;
  // The search includes the quotes, so a trimmed name would not match; it stops at "@" to leave
  // the entity number open.
  EXPECT_TRUE(run.Has("\nrocket \"  Р-1  \" @")) << run.Output;
  EXPECT_TRUE(run.Has("\npayload \"  Зонд  \" @")) << run.Output;
}

// Texts from elsewhere (a design name made by a script or read from a save, a bad argument) reach
// the terminal escaped, and what a script gave is cut as the window cuts it: no line carries a
// control character, and a 5 000-character argument does not make a 5 000-character line.
TEST_F(SimSession, TextsFromElsewhereArePrintedEscapedAndCut) {
  // Raw terminal commands: the first sets the window title to "owned", the second clears the
  // screen. Printed unescaped, they would act on the user's terminal.
  const std::string escape = "\x1B]0;owned\x07\x1B[2J";
  const std::string longWord(5000, 'x');
  struct TCase {
    std::string Script;
    std::string Shown;  // what the output holds instead of the raw text
  };
  // The first script stores the raw text as a design name and then prints it through the list and
  // the turn; the other two send it back in an error message. The long word is checked only by its
  // first letters, since the exact place of the cut is not fixed here.
  const TCase cases[] = {
      {"new\nresearch ОРМ-65\nturn 2\nrocket new\nrocket stage 1 ОРМ-65 2\nrocket develop \"" +
           escape + "Р-1\"\nlist designs\nturn 3",
       "\\x1B]0;owned\\x07\\x1B[2JР-1"},
      {"new\nresearch " + longWord, "line 2: unknown research node \"xxx"},
      {"new\nresearch \"" + escape + "\"", "line 2: unknown research node \"\\x1B]0;owned"},
  };
  for (const TCase& c : cases) {
    // Only the start of the script is traced, or the long word would flood a failure report.
    SCOPED_TRACE(c.Script.substr(0, 80));
    const TRun run = RunScript(c.Script, Saves.Path, true);
    EXPECT_TRUE(run.Has(c.Shown)) << run.Output.substr(0, 2000);
    for (const std::string& line : run.Lines()) {
      size_t chars = 0;
      // The bytes must be unsigned: where char is signed, the bytes of Cyrillic letters would be
      // negative and pass for control characters.
      for (unsigned char byte : line) {
        EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "a control character in: " << line;
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped, so "Р", which is two bytes, adds one.
        chars += (byte & 0xC0) != 0x80;
      }
      EXPECT_LE(chars, 320u) << line.substr(0, 80);
    }
  }
  // Every notice the design's completion gave names it escaped too.
  const TRun run = RunScript(cases[0].Script, Saves.Path, true);
  EXPECT_TRUE(run.Has("notice: Разработка \\x1B]0;owned")) << run.Output;
}

TEST_F(SimSession, GroundWorkOnTheProblemsATestFinds) {
  // The first "turn 2" finishes the research, the second the design, and "turn 8" gives the test
  // time to find problems. Commands name a problem by the number printed in the list; the gaps
  // there, such as 1, are problems not found yet.
  const TRun run = RunScript(
      "new\nresearch ОРМ-65\nturn 2\nrocket new\nrocket stage 1 ОРМ-65 2\nrocket develop Р-1\nturn "
      "2\n"
      "test Р-1\nturn 8\nproblems Р-1\n"
      "problem Р-1 2 instrument\nproblem Р-1 2 instrument\nproblem Р-1 2 ground-test\nproblem Р-1 "
      "2 fix\n"
      "problem Р-1 1 fix\narchive Р-1\nlist designs",
      Saves.Path, true);
  EXPECT_EQ(run.Status, 1);  // the three refused lines
  // The exact problems and percentages rest on the default seed. No turn passes within this block,
  // yet the points fall from 8 to 5, so the accepted work is paid for at once.
  const std::string expected =
      "> problems Р-1\n"
      "problems of \"Р-1\" @678: 2 found, 8🔧\n"
      "  2. Помпаж компрессора · Догадка · 0%\n"
      "  4. Отклонение от траектории · Догадка · 7%\n"
      "> problem Р-1 2 instrument\n"
      "problem: instrumentation of 2. Помпаж компрессора · Догадка · инструментирована · 0% on "
      "\"Р-1\" @678\n"
      "> problem Р-1 2 instrument\n"
      "line 12: refused: Проблема уже инструментирована\n"
      "> problem Р-1 2 ground-test\n"
      "problem: ground test of 2. Помпаж компрессора · Догадка · инструментирована · 0% · идут "
      "испытания on "
      "\"Р-1\" @678, ready in Март 1956\n"
      "> problem Р-1 2 fix\n"
      "line 14: refused: Работа над проблемой уже идёт\n"
      "> problem Р-1 1 fix\n"
      "line 15: refused: Проблема ещё не обнаружена\n"
      "> archive Р-1\n"
      "archive: \"Р-1\" @678 archived\n"
      "> list designs\n"
      "rocket \"Р-1\" @678, ground testing, archived, 5🔧, problems found 2\n";
  // Without this check a shorter output would make the subtraction below wrap around, and substr
  // would throw instead of reporting a failure.
  ASSERT_GE(run.Output.size(), expected.size());
  EXPECT_EQ(run.Output.substr(run.Output.size() - expected.size()), expected) << run.Output;
}

TEST_F(SimSession, ANodeBehindABonusNodeIsRefusedWithWhatIsMissing) {
  const TRun run = RunScript("new\nresearch РД-108", Saves.Path);
  EXPECT_EQ(run.Status, 1);
  const std::vector<std::string> lines = run.Lines();
  ASSERT_FALSE(lines.empty());
  // rfind with position 0 can match only at the start, so this is a prefix test; the achievement
  // named after the colon is left open.
  EXPECT_EQ(lines.back().rfind("line 2: refused: Сначала нужно завершить бонусное достижение: ", 0),
            0u)
      << run.Output;
}

TEST_F(SimSession, ACancelledMissionIsOfferedAgain) {
  // The second cancel is there to fail: it shows that the first one really took the acceptance
  // back, and it is the reason for status 1.
  const TRun run =
      RunScript("new\naccept 2\nmission 2 cancel\nlist missions\nmission 2 cancel", Saves.Path);
  EXPECT_EQ(run.Status, 1);
  const std::vector<std::string> lines = run.Lines();
  ASSERT_GE(lines.size(), 5u);
  // Five lines from the end begin just after the echo of the first cancel; the size check above
  // keeps this iterator inside the vector.
  const std::vector<std::string> tail(lines.end() - 5, lines.end());
  const std::vector<std::string> expected = {
      "cancelled mission 2 \"Испытательный запуск\" @319", "> list missions",
      "mission 2 \"Испытательный запуск\" @319: offered", "> mission 2 cancel",
      "line 5: refused: Миссия не принята"};
  EXPECT_EQ(tail, expected) << run.Output;
}

TEST_F(SimSession, KeepGoingRunsPastAFailedLineButStillFails) {
  const TRun run = RunScript("new\nbogus\nturn", Saves.Path, true);
  EXPECT_EQ(run.Status, 1);
  // Each command gives its echo and one result line. A bare "turn" plays a single month, January
  // to February, and money goes from 200K to 270K, which proves that the line after the bad one
  // ran.
  const std::vector<std::string> expected = {
      "> new",   "new game: Январь 1955 · 🪙200K · 🧪0 · ❤50",
      "> bogus", "line 2: unknown command \"bogus\" (\"help\" lists the commands)",
      "> turn",  "turn: Февраль 1955 · 🪙270K · 🧪100 · ❤50"};
  EXPECT_EQ(run.Lines(), expected);
}

TEST_F(SimSession, AFailedSaveIsReportedWithoutLosingTheGame) {
  // Nothing creates this folder, so both the automatic save and the one asked for have nowhere to
  // write.
  const fs::path missing = Saves.Path / "missing";
  const TRun run = RunScript("new\nturn\nsave \"Слот 1\"\nstate", missing, true);
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.Has("autosave failed: ")) << run.Output;
  EXPECT_TRUE(run.Has("turn: Февраль 1955")) << run.Output;  // the month ended all the same
  EXPECT_TRUE(run.Has("line 3: save file error: ")) << run.Output;
  // Date 1 is the month after the single turn, so the game is still there after both failed saves.
  EXPECT_TRUE(run.Has("{\"date\":1,")) << run.Output;

  // A damaged save file is not loaded, and the running game goes on as it was.
  std::ofstream(Saves.Path / "Слот 4.sav", std::ios::binary) << "not a saved game";
  // The damaged file is complete by now: the temporary stream that wrote it closed at the end of
  // its statement.
  const TRun load = RunScript("new\nturn\nload \"Слот 4\"\nstate", Saves.Path, true);
  EXPECT_EQ(load.Status, 1);
  EXPECT_TRUE(load.Has("line 3: save file error: ")) << load.Output;
  EXPECT_EQ(load.Lines().back().rfind("{\"date\":1,", 0), 0u) << load.Output;
}

TEST_F(SimSession, SameSeedAndScriptGiveTheSameExport) {
  const std::string script = FirstMissionScript();
  // Plays the script and returns the exported bytes. The newline put before "export" matters if
  // the script's last line has none. The status is checked with EXPECT because ASSERT returns
  // without a value, which a lambda returning a string does not allow.
  const auto exported = [&](const std::string& name, uint64_t seed) {
    const fs::path file = Saves.Path / name;
    const TRun run =
        RunScript(script + "\nexport \"" + file.string() + "\"\n", Saves.Path, false, seed);
    EXPECT_EQ(run.Status, 0) << run.Output;
    return ReadFile(file);
  };
  const std::string first = exported("first.json", 1);
  // A missing file reads as an empty string, and two of those would count as equal below.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, exported("second.json", 1));
  EXPECT_NE(first, exported("other-seed.json", 2));  // other draws, other problems
}

TEST_F(SimSession, SaveThenLoadGivesTheSameExport) {
  const fs::path before = Saves.Path / "before.json";
  const fs::path after = Saves.Path / "after.json";
  // The "new" between save and load replaces the game, so the second export can match the first
  // only if the load brought everything back.
  const TRun run = RunScript(FirstMissionScript() + "\nexport \"" + before.string() +
                                 "\"\nsave \"Слот 3\"\nnew\n" + "load \"Слот 3\"\nexport \"" +
                                 after.string() + "\"\n",
                             Saves.Path);
  // Success of every line also means both exports were written, so the comparison below is not
  // between two empty strings.
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_TRUE(run.Has("saved: Слот 3 - Сентябрь 1955")) << run.Output;
  EXPECT_EQ(ReadFile(before), ReadFile(after));
}

// A lost link leaves the stage unplayable, but the month still ends: the turn makes the
// restoration roll, which either brings the craft back or loses the mission.
TEST_F(SimSession, AMissionOutOfContactWaitsForTheRestorationRoll) {
  TLaunchReadyGame g = GameWithMissionAtLaunch();
  // The rocket's problem must stay quiet and the payload's must strike: the craft has to get
  // through the launch before it can lose its link in the stage.
  OnlyProblem(g.Rocket, "Вибрация на участке выведения", 0, 0);
  OnlyProblem(g.Payload, "Потеря связи с аппаратом", 1000, 100);
  TSimOptions options;
  options.Seed = 3;
  // No saves folder is set for this session, so automatic saves would land outside the test's own
  // folder.
  options.Autosave = false;
  std::ostringstream out;
  TSimSession session(options, out);
  // The session owns the game from here on, and g.Game must not be used again. The handle
  // g.Mission is still read below, which relies on the move leaving the world where the handle
  // points.
  session.SetGame(std::move(g.Game));
  for (const char* line : {"launch 2", "fly 2"}) EXPECT_TRUE(session.RunLine(line)) << line;
  // The turn below tests the restoration only if the link is really lost, so the test ends here
  // otherwise.
  ASSERT_TRUE(g.Mission.Has<TMissionLinkLost>()) << out.str();
  EXPECT_NE(out.str().find("  | Проблема \"Потеря связи с аппаратом\" привела к потере связи.\n"),
            std::string::npos)
      << out.str();

  EXPECT_TRUE(session.RunLine("turn"));
  const std::string output = out.str();
  // Takes the text from the last echo of "turn" and requires the turn's report straight after it,
  // with no error or stop in between.
  EXPECT_EQ(output.substr(output.rfind("> turn")).find("> turn\nturn: "), 0u) << output;
  EXPECT_FALSE(g.Mission.Has<TMissionLinkLost>()) << output;
  // Both results of the roll are accepted, so the test does not depend on which way the draw
  // falls.
  const TMissionStatus status = g.Mission.Get<TMissionStatus>();
  EXPECT_TRUE(status == TMissionStatus::Flight || status == TMissionStatus::Failed) << output;
}

}  // namespace

namespace {

// Months to a stored date are told as they are, without wrapping, whatever the date holds.
TEST(SimTexts, MonthsToAnyStoredDateDoNotWrap) {
  TTestGame game = NewTestGame();
  // With date 5 the difference is -2147483648 - 5 = -2147483653, which does not fit in 32 bits;
  // 32-bit arithmetic would typically wrap it to 2147483643.
  game.W().SingletonRef<TGameDate>().v = 5;
  const TECSEntity mission = game.W().NewEntity();
  mission.Add(TMissionStatus::BuildingPayload);
  mission.Add(TFutureEvent{INT32_MIN, "Нагрузка"});
  EXPECT_EQ(MissionStatusText(mission), "Строительство нагрузки, осталось -2147483653 мес.");
  // The status is replaced while the building event stays on the entity, so the second text has to
  // come from the planned launch and take its own difference without wrapping.
  mission.Put(TMissionStatus::SelectingLaunch);
  mission.Add(TPlannedLaunch{INT32_MIN});
  EXPECT_EQ(MissionStatusText(mission), "Запуск через -2147483653 мес.");
}

}  // namespace
