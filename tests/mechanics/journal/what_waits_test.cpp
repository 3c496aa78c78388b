// What waits for the player, case by case on a new game changed just enough for each.
#include "mechanics/journal/what_waits.h"

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/actions/mission_actions.h"
#include "model/components.h"

namespace {

// Each case runs on its own fresh game, so changes never carry over. The two texts are checked
// independently and an empty one skips its check, so a case can demand a line, forbid one, or do
// both.
struct TCase {
  const char* name;
  std::function<void(TTestGame&)> change;
  const char* expected;  // the start of a line the list must hold; empty: it must hold none
  const char* absent;    // the start of a line the list must not hold
};

// An empty start would match the first line of any non-empty list, which is why the test looks for
// emptiness before calling. An empty list holds nothing.
bool Holds(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.starts_with(start); });
}

// Returns the first match. The caller writes to the result unchecked, so the name must be one the
// new game really contains.
TECSEntity MissionNamed(TECSWorld& world, const std::string& name) {
  for (auto [e, mission] : world.Each<TMission>())
    if (mission.name == name) return e;
  return TECSEntity::Null();
}

class WhatWaits_ : public testing::TestWithParam<TCase> {};

}  // namespace

TEST_P(WhatWaits_, NamesWhatIsIdleOrAboutToGoWrong) {
  const TCase& c = GetParam();
  TTestGame game = NewTestGame();
  c.change(game);
  // The change edits bare components; refreshing first lets WhatWaits read a world that has been
  // updated after the edit.
  game.Refresh();
  const std::vector<std::string> lines = WhatWaits(game.W());
  // Joined only to be printed on failure, so a mismatch shows the whole list.
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  if (*c.expected != 0) {
    EXPECT_TRUE(Holds(lines, c.expected)) << all;
  }
  if (*c.absent != 0) {
    EXPECT_FALSE(Holds(lines, c.absent)) << all;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatWaits_,
    testing::Values(
        TCase{
            "NoResearchChosen", [](TTestGame&) {},
            "Исследование не выбрано, а очки копятся (🧪0 +100)",
            "Ни одно исследование"},
        TCase{"NothingCanBeResearched",
              [](TTestGame& g) {
                // Every node done but those waiting on a bonus mark, which is not done yet.
                for (auto [node, info] : g.W().Each<TResearchNode>()) {
                  TResearchRequired required;
                  // TryGet is tested first, so required.e is read only when the node has a
                  // requirement. What stays open is the nodes whose requirement is not itself a
                  // research node.
                  if (!node.TryGet(required) ||
                      node.World->Unpack(required.e.Id).Has<TResearchNode>())
                    node.Put(TResearchComplete{});
                }
              },
              "Ни одно исследование нельзя начать, а очки копятся (🧪0 +100): Сначала "
              "нужно "
              "завершить",
              "Исследование не выбрано"},
        TCase{"ResearchUnderWay",
              [](TTestGame& g) {
                for (auto [node, info] : g.W().Each<TResearchNode>())
                  if (!node.Has<TResearchComplete>()) {
                    // One current node is enough to silence the line, so the loop stops at the
                    // first unfinished one.
                    node.Put(TCurrentResearch{});
                    break;
                  }
              },
              "", "Исследование не выбрано"},
        TCase{"FreeSlotWithOffers", [](TTestGame&) {},
              "Есть свободное место для миссии, открытых предложений: ", ""},
        TCase{"RocketBuiltNoLaunch",
              [](TTestGame& g) {
                const TECSEntity m = MissionNamed(g.W(), "Испытательный запуск");
                // Set directly, skipping acceptance and both builds. This one mission also fills
                // the new game's slot, hence the absent text.
                m.Put(TMissionStatus::SelectingLaunch);
              },
              "«Испытательный запуск»: ракета готова, запуск не запланирован",
              "Есть свободное место"},
        TCase{"MoneyRunsOut",
              [](TTestGame& g) {
                g.W().SingletonRef<TMoney>().v = 100;
                g.Player().Put(TSupportLevel{-10});
              },
              "Деньги кончатся через ", ""},
        TCase{"UpgradeAffordable",
              [](TTestGame& g) {
                // Both stocks are raised so that neither holds an upgrade back.
                // UpgradeUnaffordable empties only the money, and that alone must remove the line.
                g.W().SingletonRef<TMoney>().v = 100000;
                g.W().SingletonRef<TSupportPoints>().v = 100000;
              },
              "Можно улучшить: ", ""},
        TCase{"UpgradeUnaffordable", [](TTestGame& g) { g.W().SingletonRef<TMoney>().v = 0; }, "",
              "Можно улучшить: "}),
    [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });
