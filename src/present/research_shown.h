// What the research screen shows of the tree: the state of a node card, the text of a bonus
// mark, and the information pop-up of an ordinary or a bonus node. Read only.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"

// The colour a card or a mark shows.
enum class TResearchNodeState : uint8_t { Complete, Locked, Current, Available };

// An ordinary node: complete; locked behind an incomplete prerequisite; the current research;
// else available.
TResearchNodeState ResearchNodeState(TECSEntity node);

// A bonus node's mark: "V" once complete; "+" while it needs all of its prerequisites; else
// "k/needed". Complete, Available (some prerequisite complete) or Locked (none yet).
struct TBonusMarkShown {
  std::string text;
  TResearchNodeState state = TResearchNodeState::Locked;
  bool operator==(const TBonusMarkShown&) const = default;
};
TBonusMarkShown BonusMarkShown(TECSEntity bonus);

// The information pop-up: a title, the figure on the right of the title, and the text below.
struct TResearchInfoShown {
  std::string title;
  std::string right;
  std::string text;
  bool operator==(const TResearchInfoShown&) const = default;
};
// An ordinary node: its name; "progress/cost" while it carries progress, else its cost; what it
// opens (ResearchUnlocksText).
TResearchInfoShown ResearchNodeInfo(TECSEntity node);
// A bonus node: "Требования"; "complete/needed"; its requirements text.
TResearchInfoShown BonusNodeInfo(TECSEntity bonus);

// The node's description, then a block for every mission, part, engine, hull, device and energy
// source that the node opens, in the order they were created. Lines end with "\r\n".
std::string ResearchUnlocksText(TECSEntity node);
// A bonus node's prerequisites, each ticked or crossed, its building level if it needs one, and
// whether the requirements are met.
std::string BonusRequirementsText(TECSEntity bonus);
