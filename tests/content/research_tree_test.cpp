// The research tree of a new game: nodes, bonus nodes, lines, and the builder routines.
#include "content/research_tree.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_lookup.h"
#include "content/new_game.h"
#include "model/components.h"

namespace {

// Builds a complete new game for each test, because the tree's nodes are also checked against
// other content such as the hardware items. Nodes are found by their displayed name, so a renamed
// node has to be renamed in the tables below as well.
class ResearchTreeTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateNewGame(W); }
  TECSEntity Node(std::string_view name) { return FindByName(W, &TResearchNode::Name, name); }
  TECSWorld W;
};

// Bonus nodes have no TResearchNode and therefore no name, so they all read as "bonus". That shows
// the kind of a prerequisite but not which bonus node it is; where this matters the entities are
// compared directly.
std::string NameOf(TECSEntity item) {
  return item.Has<TResearchNode>() ? item.Get<TResearchNode>().Name : "bonus";
}

// The line expected from `from` to `to`: bottom centre to top centre of the two cards.
TResearchLine ExpectedLine(TECSEntity from, TECSEntity to) {
  // Half the side of a card: a research node is 80 by 80 and a bonus mark 40 by 40. The same
  // number therefore gives the horizontal centre and, doubled, the bottom edge.
  const auto half = [](TECSEntity e) { return e.Has<TResearchNode>() ? 40 : 20; };
  const TResearchPos a = from.Get<TResearchPos>();
  const TResearchPos b = to.Get<TResearchPos>();
  return {TECSEntity::Null(), a.X + half(from), a.Y + 2 * half(from), b.X + half(to), b.Y};
}

TEST_F(ResearchTreeTest, PagesHoldTheirNodesBonusNodesAndLines) {
  struct TCount {
    int nodes = 0, bonus = 0, lines = 0;
  };
  TCount missions, engines, other;
  for (TECSEntity e : W.Storage<TResearchPage>().Entities()) {
    const TResearchPage page = e.Get<TResearchPage>();
    // Whatever is on neither of the two known pages lands in other, which must stay empty at the
    // end.
    TCount& c = page == TResearchPage::Missions  ? missions
                : page == TResearchPage::Engines ? engines
                                                 : other;
    c.nodes += e.Has<TResearchNode>();
    c.bonus += e.Has<TResearchMultiRequire>();
    c.lines += e.Has<TResearchLine>();
  }
  EXPECT_EQ(missions.nodes, 39);
  EXPECT_EQ(missions.bonus, 5);
  // Of the 39 nodes only the first has no prerequisite, which leaves 38 lines. The five bonus
  // nodes list 5, 2, 2, 7 and 2 prerequisites and add 18.
  EXPECT_EQ(missions.lines, 38 + 18);
  EXPECT_EQ(engines.nodes, 52);
  EXPECT_EQ(engines.bonus, 5);
  // The same sum for the engines: 52 nodes less the root "ОРМ-65" give 51, and the bonus lists of
  // 3, 5, 2, 2 and 8 give 20.
  EXPECT_EQ(engines.lines, 51 + 20);
  EXPECT_EQ(other.nodes + other.bonus + other.lines, 0);
}

TEST_F(ResearchTreeTest, NodesCarryTheirTableValues) {
  struct TCase {
    std::string_view name;
    TResearchPage page;
    int32_t cost, x, y;
    std::string_view required;  // empty: none; "bonus": a bonus node
  };
  const TCase cases[] = {
      {"Исследовательская ракета", TResearchPage::Missions, 10, 430, 10, ""},
      {"ПС-1", TResearchPage::Missions, 130, 210, 120, "Исследовательская ракета"},
      {"Восток", TResearchPage::Missions, 370, 100, 470, "bonus"},
      {"Союз", TResearchPage::Missions, 700, 100, 710, "Восход"},
      {"Усовершенствованные солнечные панели", TResearchPage::Missions, 280, 540, 470, "bonus"},
      {"Гамма-спектрометр", TResearchPage::Missions, 4200, 870, 830, "Магнитометр"},
      {"Ядерный реактор", TResearchPage::Missions, 20000, 650, 1140, "bonus"},
      {"Лунная база", TResearchPage::Missions, 25000, 540, 1360, "bonus"},
      {"ОРМ-65", TResearchPage::Engines, 140, 420, 10, ""},
      {"2 ступени", TResearchPage::Engines, 210, 210, 120, "ОРМ-65"},
      {"РД-0205", TResearchPage::Engines, 1050, 375, 670, "bonus"},
      {"Луна-9 KTDU", TResearchPage::Engines, 2800, 240, 880, "КДУ-414"},
      {"KTDU-425", TResearchPage::Engines, 2800, 100, 1140, "КТДУ-417"},
      {"S5.98M", TResearchPage::Engines, 10000, 200, 1530, "РД-8"},
      {"РД-0146", TResearchPage::Engines, 21000, 375, 1740, "РД-0120"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const TECSEntity node = Node(c.name);
    EXPECT_EQ(node.Get<TResearchPage>(), c.page);
    EXPECT_EQ(node.Get<TResearchNode>().Cost, c.cost);
    EXPECT_EQ(node.Get<TResearchPos>(), (TResearchPos{c.x, c.y}));
    TResearchRequired required;
    // Checks both directions: a root must lack the component and every other node must have it.
    // ASSERT leaves the test on a mismatch, so required.e is not read when nothing was filled in.
    ASSERT_EQ(node.TryGet(required), !c.required.empty());
    if (!c.required.empty()) {
      EXPECT_EQ(NameOf(required.e), c.required);
    }
  }
}

TEST_F(ResearchTreeTest, NodesAreStoredInTableOrder) {
  const auto& nodes = W.Storage<TResearchNode>();
  ASSERT_EQ(nodes.DenseUsed, 91);
  // Payload and Dense run in parallel: the same index gives a node's data in one and its entity id
  // in the other.
  const auto nameAt = [&](int i) { return nodes.Payload[size_t(i)].Name; };
  EXPECT_EQ(nameAt(0), "Исследовательская ракета");
  EXPECT_EQ(nameAt(6), "Объект Д");
  EXPECT_EQ(nameAt(7), "Восток");  // Plus 1 stands between them and holds no TResearchNode
  // The 39 mission nodes fill indexes 0 to 38 and the engines follow from 39 to 90, so adding a
  // mission node moves all the engine indexes.
  EXPECT_EQ(nameAt(38), "Лунная база");
  EXPECT_EQ(nameAt(39), "ОРМ-65");
  EXPECT_EQ(nameAt(90), "РД-0146");
  // Ids must rise strictly along the storage, so the stored order is also the order in which the
  // nodes were created.
  for (int i = 1; i < nodes.DenseUsed; ++i)
    EXPECT_LT(nodes.Dense[size_t(i - 1)], nodes.Dense[size_t(i)]);
}

TEST_F(ResearchTreeTest, DescriptionsAreThePlayersTexts) {
  EXPECT_EQ(Node("Исследовательская ракета").Get<TResearchNode>().Desc,
            "Простейший аппарат для отработки суборбитальных запусков и первых научных приборов.");
  EXPECT_EQ(Node("Восход").Get<TResearchNode>().Desc,
            "Многоместная капсула — развитие «Востока». Нужна для экипажа из двух человек.");
  EXPECT_EQ(Node("Лунная база").Get<TResearchNode>().Desc,
            "Обитаемый модуль для постоянной базы на поверхности Луны.");
  EXPECT_EQ(Node("ОРМ-65").Get<TResearchNode>().Desc,
            "Первый двигатель программы: кислородно-спиртовой ОРМ-65 Варнеш.");
  EXPECT_EQ(Node("РД-0146").Get<TResearchNode>().Desc,
            "Кислородно-водородный двигатель с рекордным импульсом.");
}

// The number needed is kept apart from the length of the list: the first bonus node asks for 3 and
// lists five. The cases stand in creation order, because the loop matches them to the storage by
// index.
TEST_F(ResearchTreeTest, BonusNodesCarryTheirListsAndLaboratoryLevels) {
  struct TCase {
    TResearchPage page;
    int32_t x, y, needed;
    std::vector<std::string> requires_;  // "bonus" for a bonus node
    int32_t lab;                         // 0: no laboratory requirement
  };
  const TCase cases[] = {
      {TResearchPage::Missions,
       430,
       350,
       3,
       {"ПС-1", "СЖО", "Камера", "Солнечные панели", "Надежность"},
       2},
      {TResearchPage::Missions, 340, 425, 2, {"bonus", "СЖО"}, 0},
      {TResearchPage::Missions, 560, 425, 2, {"bonus", "Солнечные панели"}, 0},
      {TResearchPage::Missions,
       430,
       1030,
       4,
       {"Союз", "Луноход", "Регенеративная СЖО", "ДОС", "Магнитометр",
        "Современные солнечные панели", "Дальнопуть"},
       3},
      {TResearchPage::Missions, 430, 1250, 2, {"Модули станции", "Ядерный реактор"}, 0},
      {TResearchPage::Engines, 440, 270, 3, {"2 ступени", "РД-101", "РД-200"}, 0},
      {TResearchPage::Engines, 440, 470, 3, {"РД-0105", "С2.253", "РД-108", "РД-215", "РД-219"}, 2},
      {TResearchPage::Engines, 440, 880, 1, {"РД-0107", "РД-0205"}, 0},
      {TResearchPage::Engines, 210, 980, 1, {"Луна-9 KTDU", "КТДУ-35"}, 0},
      {TResearchPage::Engines,
       440,
       1250,
       5,
       {"KTDU-425", "НК-15В", "РД-270М", "РД-270", "РД-858", "РД-0208", "РД-0206", "С5.23"},
       3},
  };
  const auto& bonus = W.Storage<TResearchMultiRequire>();
  ASSERT_EQ(bonus.DenseUsed, 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("Plus " + std::to_string(i + 1));
    const TCase& c = cases[i];
    const TECSEntity plus = W.Unpack(bonus.Dense[size_t(i)]);
    // Bonus nodes are numbered from 1 in storage order, so index 0 is BonusNode 1.
    EXPECT_EQ(BonusNode(W, i + 1), plus);
    EXPECT_FALSE(plus.Has<TResearchNode>());
    EXPECT_EQ(plus.Get<TResearchPage>(), c.page);
    EXPECT_EQ(plus.Get<TResearchPos>(), (TResearchPos{c.x, c.y}));
    const TResearchMultiRequire multi = plus.Get<TResearchMultiRequire>();
    EXPECT_EQ(multi.needed, c.needed);
    // Must hold before the loop below, which uses the stored count to index the expected list.
    ASSERT_EQ(multi.count, int32_t(c.requires_.size()));
    for (int32_t k = 0; k < multi.count; ++k)
      EXPECT_EQ(NameOf(multi.requires_[size_t(k)]), c.requires_[size_t(k)]);
    // Slots behind the count have to stay null, so code that walks the whole array does not meet a
    // stray entity.
    for (size_t k = size_t(multi.count); k < multi.requires_.size(); ++k)
      EXPECT_TRUE(multi.requires_[k].IsNull());
    TResearchBuildingReq lab;
    // Zero in the table stands for no TResearchBuildingReq component at all, not for a requirement
    // of level 0.
    ASSERT_EQ(plus.TryGet(lab), c.lab > 0);
    if (c.lab > 0) {
      EXPECT_EQ(lab, (TResearchBuildingReq{TBuildingKind::bkLab, c.lab}));
    }
  }
  // Plus 2 and Plus 3 depend on Plus 1 itself.
  EXPECT_EQ(BonusNode(W, 2).Get<TResearchMultiRequire>().requires_[0], BonusNode(W, 1));
  EXPECT_EQ(BonusNode(W, 3).Get<TResearchMultiRequire>().requires_[0], BonusNode(W, 1));
}

// Every link of the tree is drawn by the line entity created right after the dependent (and its
// earlier lines), with the geometry of the two cards and on the dependent's page.
TEST_F(ResearchTreeTest, EveryLinkHasItsLineRightAfterTheDependent) {
  int links = 0;
  for (TECSEntity item : W.Storage<TResearchPage>().Entities()) {
    // Lines carry a TResearchPage too and turn up in this storage; they are drawings of links, not
    // items with prerequisites.
    if (item.Has<TResearchLine>()) continue;
    std::vector<TECSEntity> prerequisites;
    TResearchRequired required;
    // A research node has at most this one prerequisite, while a bonus node brings a list. Both go
    // into one vector so the loop below treats them alike.
    if (item.TryGet(required)) prerequisites.push_back(required.e);
    TResearchMultiRequire multi;
    if (item.TryGet(multi))
      for (int32_t k = 0; k < multi.count; ++k) prerequisites.push_back(multi.requires_[size_t(k)]);
    for (size_t k = 0; k < prerequisites.size(); ++k) {
      SCOPED_TRACE(NameOf(item) + " #" + std::to_string(item.Id));
      EXPECT_LT(prerequisites[k].Id, item.Id);  // prerequisites exist before what needs them
      // The line of prerequisite k sits k + 1 ids after the item. The first bonus node with its
      // five prerequisites is thus followed by five lines, at its id plus 1 to plus 5.
      const TECSEntity line = W.Unpack(item.Id + 1 + uint32_t(k));
      ASSERT_TRUE(line.Has<TResearchLine>());
      EXPECT_EQ(line.Get<TResearchLine>(), ExpectedLine(prerequisites[k], item));
      EXPECT_EQ(line.Get<TResearchPage>(), item.Get<TResearchPage>());
      ++links;
    }
  }
  // The new game holds 127 TResearchLine entities in all, so together with that count each link
  // has one line and none is left over.
  EXPECT_EQ(links, 127);
}

TEST_F(ResearchTreeTest, LineGeometryOfTheWorkedExamples) {
  const TResearchLine first = W.Unpack(Node("ПС-1").Id + 1).Get<TResearchLine>();
  // The first node stands at (430, 10): 430 + 40 is 470 and 10 + 80 is 90. "ПС-1" at (210, 120)
  // receives the line at 210 + 40, on its top edge.
  EXPECT_EQ((TResearchPos{first.X1, first.Y1}), (TResearchPos{470, 90}));
  EXPECT_EQ((TResearchPos{first.X2, first.Y2}), (TResearchPos{250, 120}));
  // Plus 1 (430, 350) to Plus 2 (340, 425): bonus mark to bonus mark.
  const TResearchLine bonusToBonus = W.Unpack(BonusNode(W, 2).Id + 1).Get<TResearchLine>();
  // Bonus marks use 20 instead of 40: the start is 430 + 20 and 350 + 40, the end 340 + 20 and
  // 425.
  EXPECT_EQ(bonusToBonus, (TResearchLine{TECSEntity::Null(), 450, 390, 360, 425}));
  // Plus 1 to "Восток" (100, 470).
  const TResearchLine bonusToNode = W.Unpack(Node("Восток").Id + 1).Get<TResearchLine>();
  // The two sizes mix here: the line leaves the mark at 430 + 20 but meets the larger card at 100
  // + 40.
  EXPECT_EQ(bonusToNode, (TResearchLine{TECSEntity::Null(), 450, 390, 140, 470}));
}

TEST_F(ResearchTreeTest, BaseModuleNodesInTheirOrder) {
  const std::vector<std::string> expected = {"Астрон",          "ТКС",
                                             "Модули станции",  "Вега",
                                             "Лунный телескоп", "Марсианский обитаемый модуль",
                                             "Гелиевый завод",  "Лунная орбитальная станция",
                                             "Лунная база"};
  std::vector<std::string> marked;
  // Storage order is compared as it stands, so the order in which nodes are marked as base modules
  // matters, not just which ones are.
  for (TECSEntity e : W.Storage<TBaseModule>().Entities()) marked.push_back(NameOf(e));
  EXPECT_EQ(marked, expected);
}

TEST_F(ResearchTreeTest, FourNodesUnlockRocketTypes) {
  struct TCase {
    std::string_view node;
    TRocketType type;
  };
  const TCase cases[] = {{"Разгонный блок", TRocketType::RB},
                         {"2 ступени", TRocketType::Stages2},
                         {"3 ступени", TRocketType::Stages3},
                         {"4 ступени", TRocketType::Stages4}};
  const auto& unlocks = W.Storage<TUnlockRocketType>();
  ASSERT_EQ(unlocks.DenseUsed, 4);
  for (int i = 0; i < 4; ++i) {
    // Matches by index, so the unlocking nodes must also be stored in the order of the cases.
    EXPECT_EQ(unlocks.Dense[size_t(i)], Node(cases[i].node).Id);
    // The component holds a set of types; each of these nodes opens exactly one.
    EXPECT_EQ(unlocks.Payload[size_t(i)].types, TRocketTypes{cases[i].type});
  }
}

TEST_F(ResearchTreeTest, OnlyTheFirstNodeIsCompleteAndItsChildrenArePickable) {
  ASSERT_EQ(W.Count<TResearchComplete>(), 1);
  EXPECT_TRUE(Node("Исследовательская ракета").Has<TResearchComplete>());
  std::vector<std::string> pickable;
  for (TECSEntity e : W.Storage<TResearchNode>().Entities()) {
    if (e.Has<TResearchComplete>()) continue;
    TResearchRequired required;
    // A node is open when it has no prerequisite or when that prerequisite is complete. The short
    // circuit keeps required.e from being read when TryGet found nothing. Nodes behind a bonus
    // node stay closed, since the one TResearchComplete in the world is on the first node.
    if (!e.TryGet(required) || required.e.Has<TResearchComplete>()) pickable.push_back(NameOf(e));
  }
  EXPECT_EQ(pickable, (std::vector<std::string>{"ПС-1", "СЖО", "Камера", "Надежность",
                                                "Солнечные панели", "ОРМ-65"}));
}

TEST_F(ResearchTreeTest, HardwareItemsAreOpenedByNodesOfTheTree) {
  // Each item of the catalogue names the node that opens it; every such node is a research node.
  int named = 0;
  for (TECSEntity e : W.Storage<TResearchRequired>().Entities()) {
    // Research nodes use the same component for their own prerequisite, so they are passed over
    // and the remaining holders are checked.
    if (e.Has<TResearchNode>()) continue;
    const TECSEntity opener = e.Get<TResearchRequired>().e;
    // A null opener is accepted: the item then names no node and is not counted.
    if (opener.IsNull()) continue;
    EXPECT_TRUE(opener.Has<TResearchNode>()) << e.ToString();
    ++named;
  }
  // Without this the test would also pass if no item named an opener and the loop checked nothing.
  EXPECT_GT(named, 0);
}

TEST(ResearchBuilders, AddResearchRoundsPositionsHalfToEven) {
  TECSWorld world;
  const TECSEntity a =
      AddResearch(world, "A", TResearchPage::Missions, 5, "d", TECSEntity::Null(), 10.5, 11.5);
  // A tie goes to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. Rounding halves up
  // would give 11 for the first.
  EXPECT_EQ(a.Get<TResearchPos>(), (TResearchPos{10, 12}));
  EXPECT_FALSE(a.Has<TResearchRequired>());
  EXPECT_EQ(world.EntitiesCount(), 1);  // no line without a prerequisite
  const TECSEntity b = AddResearch(world, "B", TResearchPage::Engines, 7, "e", a, 99.4, 200.6);
  EXPECT_EQ(b.Get<TResearchPos>(), (TResearchPos{99, 201}));
  EXPECT_EQ(b.Get<TResearchRequired>().e, a);
  // The stored record keeps the description before the cost, while AddResearch takes the cost
  // first.
  EXPECT_EQ(b.Get<TResearchNode>(), (TResearchNode{"B", "e", 7}));
  const TECSEntity line = world.Unpack(b.Id + 1);
  // The geometry starts from the rounded positions: 10 + 40 is 50, 12 + 80 is 92, 99 + 40 is 139,
  // and the end height is 201.
  EXPECT_EQ(line.Get<TResearchLine>(), (TResearchLine{TECSEntity::Null(), 50, 92, 139, 201}));
  // The page comes from the dependent B; A, where the line starts, is on the Missions page.
  EXPECT_EQ(line.Get<TResearchPage>(), TResearchPage::Engines);
}

TEST(ResearchBuilders, BonusNodeListIsBoundedByTheEntityArray) {
  TECSWorld world;
  const TECSEntity a =
      AddResearch(world, "A", TResearchPage::Missions, 5, "d", TECSEntity::Null(), 0, 0);
  const std::vector<TECSEntity> fifteen(15, a);
  const TECSEntity full = AddBonusNode(world, TResearchPage::Missions, 15, fifteen, 0, 200);
  EXPECT_EQ(full.Get<TResearchMultiRequire>().count, 15);
  // The same node listed fifteen times still gives fifteen lines, so duplicates are not merged.
  EXPECT_EQ(world.Count<TResearchLine>(), 15);
  const std::vector<TECSEntity> sixteen(16, a);
  // Taken before the refused call, so that a half-built bonus node or a stray line would show as a
  // higher count.
  const int32_t before = world.EntitiesCount();
  EXPECT_THROW(AddBonusNode(world, TResearchPage::Missions, 1, sixteen, 0, 0), std::logic_error);
  EXPECT_EQ(world.EntitiesCount(), before);  // refused before anything was created
  // Only the bonus node with fifteen entries exists, so number 2 is out of range and is refused
  // with an exception.
  EXPECT_THROW(BonusNode(world, 2), std::logic_error);
}

}  // namespace
