// The shape the simulator's two designer commands, "rocket" and "payload", share, with the side
// as its parameter: one working copy, read-only when it was opened from a saved design; "new",
// "open DESIGN" and "develop [NAME]"; the side's own edits, each followed by the refresh and the
// project's lines; alone, the command shows the open project.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"
#include "tools/sim/sim_commands.h"

class TSimSession;

struct TSimDesignerEdit {
  std::string_view Word;
  std::string_view Usage;  // its words are checked first, then that the copy may be edited
  size_t MinArgs, MaxArgs;  // `Word` included
  void (*Run)(TSimSession& session, TECSEntity project, const TSimWords& args);
};

struct TSimDesignerSide {
  std::string_view Word;  // "rocket", "payload": the command and how its texts name the side
  std::string_view Usage;
  TECSEntity (*WorkingCopy)(TECSWorld& world);  // null when none is open
  TECSEntity (*SavedOf)(TECSEntity project);    // what a copy was opened from; null when new
  TECSEntity (*NewProject)(TECSWorld& world);
  TECSEntity (*OpenDesign)(TECSWorld& world, const std::string& name);  // finds and opens it
  int32_t (*DevelopmentCost)(TECSEntity project);
  std::string (*ProjectName)(TECSEntity project);
  TActionResult (*StartDevelopment)(TECSEntity project, const std::string& name);
  void (*SayProject)(TSimSession& session, TECSEntity project);
  std::vector<TSimDesignerEdit> Edits;
};

void RunDesigner(const TSimDesignerSide& side, TSimSession& session, const TSimWords& args);
// "(new)" or "(read-only copy of DESIGN)": how the project's first line says where it stands.
std::string ProjectStanding(const TSimDesignerSide& side, TECSEntity project);
