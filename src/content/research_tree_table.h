// The row types of the research page tables and the routine that builds a page from them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "ecs/ecs.h"
#include "model/components.h"

// One row of a page table: an ordinary node, or a bonus node "Plus n" (plus > 0).
// Prerequisites are named by node name or by "Plus n".
struct TResearchRow {
  std::string_view name;  // ordinary node
  int32_t cost = 0;       // ordinary node
  int32_t x = 0, y = 0;
  std::string_view required;  // ordinary node: its prerequisite, empty for none
  int32_t plus = 0;           // bonus node: its number
  int32_t needed = 0;         // bonus node: how many of the list must be complete
  int32_t count = 0;          // bonus node: length of the list
  std::array<std::string_view, 15> list{};
  int32_t labLevel = 0;  // bonus node: laboratory level also required, 0 for none
};

constexpr TResearchRow Node(std::string_view name, int32_t cost, int32_t x, int32_t y,
                            std::string_view required = {}) {
  TResearchRow row;
  row.name = name;
  row.cost = cost;
  row.x = x;
  row.y = y;
  row.required = required;
  return row;
}

constexpr TResearchRow Plus(int32_t plus, int32_t x, int32_t y, int32_t needed,
                            std::initializer_list<std::string_view> of, int32_t labLevel = 0) {
  TResearchRow row;
  row.plus = plus;
  row.x = x;
  row.y = y;
  row.needed = needed;
  for (std::string_view name : of) row.list[size_t(row.count++)] = name;
  row.labLevel = labLevel;
  return row;
}

// The one-sentence description of a node, listed in the order of the nodes.
struct TResearchDesc {
  std::string_view node;
  std::string_view desc;
};

// Creates the page's nodes, bonus nodes and lines in table order; bonus nodes get their
// laboratory requirement right after creation.
void BuildResearchPage(TECSWorld& world, TResearchPage page, std::span<const TResearchRow> rows,
                       std::span<const TResearchDesc> descriptions);
