// Saving a designer's working copy as a new saved design: the steps the rocket and payload
// designers share, each told which components name, link and mark its kind of design.
#pragma once

#include <string>

#include "ecs/ecs.h"
#include "mechanics/problems/problem_generation.h"

// The name a saved copy of the working copy gets: the next version of the saved design the copy
// was opened from (linked by `TUsed`), else the next version of its own name when another project
// (`TProject`) already bears it, else its own name.
template <class TProject, class TUsed>
std::string SavedDesignName(TECSEntity project,
                            std::string (*nextVersionName)(TECSWorld&, TECSEntity source)) {
  TECSWorld& world = *project.World;
  TUsed used;
  if (project.TryGet(used) && !used.v.IsNull())
    return nextVersionName(world, TECSEntity{&world, used.v.Id});
  const std::string& name = project.GetPtr<TProject>().name;
  for (auto [other, otherProject] : world.Each<TProject>())
    if (other.Id != project.Id && otherProject.name == name) return nextVersionName(world, project);
  return name;
}

// A new saved design (`TTemplate`) made from the working copy: its name, a copy of the design by
// `copyDesign`, and the problems it is born with. The working copy itself is left as it is.
template <class TTemplate, class TProject, class TUsed>
TECSEntity SaveAsNewDesign(TECSEntity project,
                           std::string (*nextVersionName)(TECSWorld&, TECSEntity source),
                           void (*copyDesign)(TECSEntity from, TECSEntity to), bool isRocket) {
  const TECSEntity saved = project.World->NewEntity();
  const std::string name = SavedDesignName<TProject, TUsed>(project, nextVersionName);
  saved.Add(TTemplate{});
  saved.Add(TProject{name});
  copyDesign(project, saved);
  // Problems of the saved design, from its reliability (70 without one).
  GenerateProblemsForSavedDesign(saved, isRocket);
  return saved;
}
