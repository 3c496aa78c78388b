// Telemetry scripts: their texts, playing them line by line, and what starting a launch or a
// stage script does to the mission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mechanics/flight/launch_telemetry.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/flight/launch_script.h"
#include "common/mission_test_world.h"

namespace {

// Checks the telemetry scripts: the fixed texts for the launch and the stage kinds, line-by-line
// playback, and what starting a script changes on the mission. StartLaunchScript and
// StartStageScript both wipe the mission's messages and give it a fresh TScript; the launch one
// also drops the fired list and moves the instrumented marks onto the mission. Tests plant old
// messages, lists and marks first, then look at what survived, with MessagesOf picking one
// mission's notifications out of the storage shared by the whole world.
std::vector<std::string> MessagesOf(TECSWorld& world, TECSEntity mission) {
  std::vector<std::string> lines;
  auto& storage = world.Storage<TMissionNotification>();
  // Live entries fill the first DenseUsed slots, so that count is the bound and not the size of
  // the payload array.
  for (int32_t i = 0; i < storage.DenseUsed; ++i)
    if (storage.Payload[size_t(i)].mission == mission) lines.push_back(storage.Payload[size_t(i)].data);
  return lines;
}

TEST(Telemetry, LaunchAndStageLines) {
  const auto launch = LaunchScriptLines();
  // ASSERT rather than EXPECT, because with a shorter list the read of index 4 below would be out
  // of bounds.
  ASSERT_EQ(launch.size(), 10u);
  EXPECT_EQ(launch.front(), "Предстартовая подготовка завершена.");
  EXPECT_EQ(launch[4], "Пуск!");
  EXPECT_EQ(launch.back(), "Ракета выходит за пределы атмосферы.");

  const struct {
    TMissionStageKind kind;
    const char* first;
    const char* last;
  } cases[] = {
      {TMissionStageKind::mskAscent, "Запуск двигателей. Системы работают в штатном режиме.",
       "Выведение завершено."},
      {TMissionStageKind::mskOrbit, "Выполняется выход на орбиту.", "Аппарат вышел на орбиту."},
      {TMissionStageKind::mskInjection, "Включение маршевого двигателя.", "Переходный импульс завершён."},
      {TMissionStageKind::mskCorrection, "Сверка траектории с данными наземных станций.",
       "Траектория скорректирована."},
      {TMissionStageKind::mskRendezvous, "Сближение с целью, дальномер в работе.",
       "Стыковка выполнена, герметичность в норме."},
      {TMissionStageKind::mskFlyby, "Приближение к цели.", "Пролёт завершён, данные переданы в ЦУП."},
      {TMissionStageKind::mskReentry, "Вход в плотные слои атмосферы.", "Атмосферный участок пройден."},
      {TMissionStageKind::mskDescent, "Снижение, торможение об атмосферу.",
       "Высота снижается, системы в норме."},
      {TMissionStageKind::mskLanding, "Посадка начата.", "Посадка выполнена."},
      {TMissionStageKind::mskSurfaceOps, "Начата работа на поверхности.", "Задачи этапа выполнены."},
  };
  for (const auto& c : cases) {
    const auto lines = StageScriptLines(c.kind);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.front(), c.first);
    EXPECT_EQ(lines.back(), c.last);
  }
}

TEST(Telemetry, ScriptKeepsAtMost24LinesAndPlaysThemInOrder) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 30; ++i) texts.push_back("строка " + std::to_string(i));
  // The views point into the strings held by texts, so texts has to be filled completely first; a
  // later push_back could reallocate it and leave them dangling.
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  TScript script = MakeScript(views, true);
  EXPECT_EQ(script.count, 24);
  EXPECT_EQ(script.next, 1);
  EXPECT_TRUE(script.atLaunch);
  for (int i = 1; i <= 24; ++i) EXPECT_EQ(NextScriptLine(script), "строка " + std::to_string(i));
  EXPECT_EQ(NextScriptLine(script), "");
  EXPECT_EQ(script.next, 25);  // exhausted: stays put
  EXPECT_EQ(NextScriptLine(script), "");
}

class ScriptStart : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    // Two stages of different kinds let the one-based stage indices 1 and 2 select different
    // texts, while 0 and 3 both fall outside the list and exercise the fallback.
    Mission = AddMission("Полёт", {{"Переход", 0, 25, TMissionStageKind::mskInjection, 100},
                                   {"Посадка", 3, 75, TMissionStageKind::mskLanding, 300}});
    Rocket = AddRocketDesign("Р-1");
    Payload = AddPayloadDesign(Hull);
    Start();
    Prepare(Mission, TMissionStatus::Launch, Payload, Rocket);
  }
  TECSEntity Mission, Rocket, Payload;
};

TEST_F(ScriptStart, LaunchScriptClearsOnlyThisMissionsLogAndResetsFiredProblems) {
  const TECSEntity other = AddMission("Другая", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 10}});
  AddMissionMessage(Mission, "старое");
  AddMissionMessage(other, "чужое");
  TStageFiredProblems fired;
  fired.count = 1;
  fired.items[0] = AddProblem(Rocket, 0, 0);
  Mission.Put(fired);

  StartLaunchScript(Mission);
  EXPECT_TRUE(MessagesOf(World, Mission).empty());
  EXPECT_EQ(MessagesOf(World, other), std::vector<std::string>{"чужое"});
  EXPECT_FALSE(Mission.Has<TStageFiredProblems>());
  const TScript script = Mission.Get<TScript>();
  EXPECT_TRUE(script.atLaunch);
  EXPECT_EQ(script.count, 10);
  EXPECT_EQ(script.next, 1);
  EXPECT_EQ(script.lines[0], "Предстартовая подготовка завершена.");
}

TEST_F(ScriptStart, LaunchMovesInstrumentedMarksOfRocketAndKickStage) {
  const TECSEntity kick = AddRocketDesign("РБ-1");
  Mission.Put(TSelectedRB{kick});
  const TECSEntity marked = AddProblem(Rocket, 0, 0);
  const TECSEntity plain = AddProblem(Rocket, 0, 0);
  const TECSEntity solved = AddProblem(Rocket, 0, 0);
  const TECSEntity kickMarked = AddProblem(kick, 0, 0);
  const TECSEntity payloadMarked = AddProblem(Payload, 0, 0);
  for (TECSEntity p : {marked, kickMarked, payloadMarked}) p.Set(TProblemState{false, true});
  solved.Set(TProblemState{true, true});
  // An old list naming an unmarked problem shows whether the new list replaces it; appending would
  // give three entries with plain first.
  TMissionInstrumented stale;
  stale.count = 1;
  stale.items[0] = plain;
  Mission.Put(stale);

  StartLaunchScript(Mission);
  const TMissionInstrumented list = Mission.Get<TMissionInstrumented>();
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.items[0], marked);  // the rocket first, then the kick stage
  EXPECT_EQ(list.items[1], kickMarked);
  // Marks are moved, not copied: from here the mission's list holds them, and the design's own
  // problems start out unmarked again.
  EXPECT_FALSE(marked.Get<TProblemState>().instrumented);
  EXPECT_FALSE(kickMarked.Get<TProblemState>().instrumented);
  EXPECT_TRUE(solved.Get<TProblemState>().instrumented);         // solved ones are left alone
  EXPECT_TRUE(payloadMarked.Get<TProblemState>().instrumented);  // the payload flies later
}

TEST_F(ScriptStart, LaunchWithoutInstrumentedProblemsLeavesNoList) {
  TMissionInstrumented stale;
  stale.count = 1;
  stale.items[0] = AddProblem(Rocket, 0, 0);
  Mission.Put(stale);
  // No empty list is put in place of the stale one, so Has is enough to tell whether the mission
  // carries marks.
  StartLaunchScript(Mission);
  EXPECT_FALSE(Mission.Has<TMissionInstrumented>());
}

TEST_F(ScriptStart, StageScriptFollowsTheCurrentStageKind) {
  const struct {
    bool hasStage;
    int32_t index;
    const char* firstLine;
  } cases[] = {
      {true, 1, "Включение маршевого двигателя."},
      {true, 2, "Посадка начата."},
      {true, 3, "Выполняется выход на орбиту."},  // past the list: an orbit stage
      {true, 0, "Выполняется выход на орбиту."},
      {false, 0, "Выполняется выход на орбиту."},
  };
  for (const auto& c : cases) {
    // The row without a stage needs the component gone, not just zero, because the rows before it
    // have left a TCurrentStage on the mission.
    if (c.hasStage)
      Mission.Put(TCurrentStage{c.index});
    else if (Mission.Has<TCurrentStage>())
      Mission.Remove<TCurrentStage>();
    AddMissionMessage(Mission, "старое");
    StartStageScript(Mission);
    const TScript script = Mission.Get<TScript>();
    // Prepare set the status to Launch, so the flag follows the routine that was called and not
    // the mission's status.
    EXPECT_FALSE(script.atLaunch);
    EXPECT_EQ(script.count, 4);
    EXPECT_EQ(script.lines[0], c.firstLine) << c.index;
    EXPECT_TRUE(MessagesOf(World, Mission).empty());
  }
}

}  // namespace
