// The date, future events, notifications and mission messages.
#include <gtest/gtest.h>

#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "common/mini_world.h"

namespace {

// Checks how texts are formatted, how notifications and mission messages are stored and cleared,
// and when dated events complete. Formatting is tested alone, while the rest runs in a small
// world. An update clears notifications, mission messages go when their mission is cleared, and
// future events complete as turns move the date.
TEST(FormatText, FillsSpecifiersInOrder) {
  EXPECT_EQ(FormatText("%s улучшена до ур.%d", {"Администрация", 2}), "Администрация улучшена до ур.2");
  EXPECT_EQ(FormatText("Испытания %s: +%d%% информации", {"Х", 30}), "Испытания Х: +30% информации");
  EXPECT_EQ(FormatText("%d", {-340000}), "-340000");
  EXPECT_EQ(FormatText("без аргументов", {}), "без аргументов");
  // Slips keep the text readable instead of failing: a missing argument and an unknown
  // specifier stay as written, a trailing percent sign too.
  EXPECT_EQ(FormatText("%d и %s", {1}), "1 и %s");
  // The unknown specifier does not consume the 7, and the final percent sign has no letter after
  // it to read.
  EXPECT_EQ(FormatText("%x 50%", {7}), "%x 50%");
  EXPECT_EQ(FormatText("%s", {std::string("текст")}), "текст");
}

using CalendarTest = TMiniWorldTest;

TEST_F(CalendarTest, NotificationIsAnEntityOfItsOwnClearedByTheUpdate) {
  Start();
  const TECSEntity e = AddNotification(World, "Миссия %s готова к запуску", "Спутник-1");
  EXPECT_EQ(e.Get<TShowNotification>().msg, "Миссия Спутник-1 готова к запуску");
  // Counted after the notification was added, so the update must bring it down by exactly one: the
  // entity goes together with its component.
  const int32_t entities = World.EntitiesCount();
  EXPECT_EQ(Refresh(), std::vector<std::string>{"Миссия Спутник-1 готова к запуску"});
  EXPECT_EQ(World.Count<TShowNotification>(), 0);
  EXPECT_EQ(World.EntitiesCount(), entities - 1);
}

TEST_F(CalendarTest, MissionMessagesAreClearedPerMission) {
  const TECSEntity a = World.NewEntity();
  a.Add(TMissionId{2});
  const TECSEntity b = World.NewEntity();
  b.Add(TMissionId{3});
  AddMissionMessage(a, "Этап %d", 1);
  // Placed between the messages of the first mission, so clearing that mission has to remove
  // entries on both sides of one that stays.
  AddMissionMessage(b, "Чужая строка");
  AddMissionMessage(a, "Этап %d", 2);
  AddMissionMessage(a, "Этап %d", 3);
  ClearMissionMessages(a);
  ASSERT_EQ(World.Count<TMissionNotification>(), 1);
  const auto& left = World.Storage<TMissionNotification>().Payload[0];
  EXPECT_EQ(left.mission, b);
  EXPECT_EQ(left.data, "Чужая строка");
  ClearMissionMessages(b);
  EXPECT_EQ(World.Count<TMissionNotification>(), 0);
}

TEST_F(CalendarTest, FutureEventsCompleteInTheTurnOfTheirMonth) {
  Date() = 10;
  const struct {
    // Turn n moves the date to 10 + n, and an event completes in the first turn whose date has
    // reached its due month. One due at 12 survives turn 1 (date 11) and goes in turn 2; those due
    // at 8 or 10 are overdue and go in turn 1.
    int32_t due, completesInTurn;
  } cases[] = {{8, 1}, {10, 1}, {11, 1}, {12, 2}, {14, 4}};
  std::vector<TECSEntity> events;
  for (const auto& c : cases) {
    events.push_back(World.NewEntity());
    events.back().Add(TFutureEvent{c.due, "событие"});
    events.back().Add(TMissionId{c.due});  // something else to keep the entity alive
  }
  Start();
  for (int turn = 1; turn <= 4; ++turn) {
    NextTurn();
    EXPECT_EQ(Date(), 10 + turn);
    for (size_t i = 0; i < events.size(); ++i)
      EXPECT_EQ(events[i].Has<TFutureEvent>(), turn < cases[i].completesInTurn)
          << "due " << cases[i].due << " turn " << turn;
    EXPECT_EQ(World.Count<TFutureEventComplete>(), 0);  // tags live only inside the turn
  }
}

}  // namespace
