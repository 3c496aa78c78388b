// The research tree's builder routines, the walker of the page tables and the finishing touches.
#include "content/research_tree.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "content/content_lookup.h"
#include "content/content_steps.h"
#include "content/research_tree_table.h"

namespace {

constexpr int32_t NodeSize = 80;   // an ordinary node is drawn as an 80 x 80 card
constexpr int32_t BonusSize = 40;  // a bonus node as a 40 x 40 mark

int32_t RoundHalfEven(double v) {
  return int32_t(std::nearbyint(v));
}

int32_t CardSize(TECSEntity item) {
  return item.Has<TResearchNode>() ? NodeSize : BonusSize;
}

// A line from the bottom centre of `from` to the top centre of `to`, on the page of `to`.
void AddLine(TECSWorld& world, TECSEntity from, TECSEntity to, TResearchPage page) {
  const TResearchPos a = from.Get<TResearchPos>();
  const TResearchPos b = to.Get<TResearchPos>();
  const int32_t fromSize = CardSize(from);
  const int32_t toSize = CardSize(to);
  const TECSEntity line = world.NewEntity();
  line.Add(page);
  // Nothing reads the source of a line, so it stays the null handle.
  line.Add(
      TResearchLine{TECSEntity::Null(), a.X + fromSize / 2, a.Y + fromSize, b.X + toSize / 2, b.Y});
}

// "Plus n" names the n-th bonus node; any other name is an ordinary node's.
TECSEntity ResolvePrerequisite(TECSWorld& world, std::string_view name) {
  constexpr std::string_view plus = "Plus ";
  if (name.starts_with(plus))
    return BonusNode(world, std::stoi(std::string(name.substr(plus.size()))));
  return FindByName(world, &TResearchNode::Name, name);
}

}  // namespace

TECSEntity AddResearch(TECSWorld& world, const std::string& name, TResearchPage page, int32_t cost,
                       const std::string& description, TECSEntity required, double X, double Y) {
  const TECSEntity node = world.NewEntity();
  node.Add(TResearchNode{name, description, cost});
  node.Add(page);
  node.Add(TResearchPos{RoundHalfEven(X), RoundHalfEven(Y)});
  if (!required.IsNull()) {
    node.Add(TResearchRequired{required});
    AddLine(world, required, node, page);
  }
  return node;
}

TECSEntity AddBonusNode(TECSWorld& world, TResearchPage page, int32_t needed,
                        std::span<const TECSEntity> prerequisites, double X, double Y) {
  TResearchMultiRequire multi;
  if (prerequisites.size() > multi.requires_.size())
    throw std::logic_error("Too many prerequisites for a bonus research node");
  multi.count = int32_t(prerequisites.size());
  multi.needed = needed;
  for (size_t i = 0; i < prerequisites.size(); ++i) multi.requires_[i] = prerequisites[i];
  const TECSEntity bonus = world.NewEntity();
  bonus.Add(multi);
  bonus.Add(TResearchPos{RoundHalfEven(X), RoundHalfEven(Y)});
  bonus.Add(page);
  for (const TECSEntity& prerequisite : prerequisites) AddLine(world, prerequisite, bonus, page);
  return bonus;
}

TECSEntity BonusNode(TECSWorld& world, int32_t n) {
  const auto& storage = world.Storage<TResearchMultiRequire>();
  if (n < 1 || n > storage.DenseUsed)
    throw std::logic_error("Content item not found: Plus " + std::to_string(n));
  return world.Unpack(storage.Dense[size_t(n - 1)]);
}

void BuildResearchPage(TECSWorld& world, TResearchPage page, std::span<const TResearchRow> rows,
                       std::span<const TResearchDesc> descriptions) {
  size_t nextDesc = 0;
  for (const TResearchRow& row : rows) {
    if (row.plus == 0) {
      // The descriptions follow the nodes one for one; a mismatch is a mistake in the tables.
      if (nextDesc >= descriptions.size() || descriptions[nextDesc].node != row.name)
        throw std::logic_error("Research description out of order: " + std::string(row.name));
      const TECSEntity required =
          row.required.empty() ? TECSEntity::Null() : ResolvePrerequisite(world, row.required);
      AddResearch(world, std::string(row.name), page, row.cost,
                  std::string(descriptions[nextDesc++].desc), required, row.x, row.y);
      continue;
    }
    TEntitiesArray prerequisites{};
    for (int32_t i = 0; i < row.count; ++i)
      prerequisites[size_t(i)] = ResolvePrerequisite(world, row.list[size_t(i)]);
    const TECSEntity bonus = AddBonusNode(
        world, page, row.needed, std::span(prerequisites.data(), size_t(row.count)), row.x, row.y);
    if (BonusNode(world, row.plus) != bonus)
      throw std::logic_error("Bonus research node out of order: Plus " + std::to_string(row.plus));
    if (row.labLevel > 0) bonus.Add(TResearchBuildingReq{TBuildingKind::bkLab, row.labLevel});
  }
  if (nextDesc != descriptions.size()) throw std::logic_error("Research description without node");
}

void FinishResearchTree(TECSWorld& world) {
  struct TUnlock {
    std::string_view node;
    TRocketType type;
  };
  static constexpr TUnlock Unlocks[] = {
      {"Разгонный блок", TRocketType::RB},
      {"2 ступени", TRocketType::Stages2},
      {"3 ступени", TRocketType::Stages3},
      {"4 ступени", TRocketType::Stages4},
  };
  for (const TUnlock& u : Unlocks)
    FindByName(world, &TResearchNode::Name, u.node).Add(TUnlockRocketType{TRocketTypes{u.type}});
  // The player starts with the first rocket researched.
  FindByName(world, &TResearchNode::Name, "Исследовательская ракета").Add(TResearchComplete{});
}
