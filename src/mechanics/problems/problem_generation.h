// Hidden problems of saved designs: how many a design gets, which templates apply, the problem
// instances themselves, and the interface problems of designs flown together.
#pragma once

#include <cstdint>
#include <vector>

#include "ecs/ecs.h"

// 2 + (100 − r) div 14 + an exponential draw with mean 2, r being the reliability kept within
// 5 .. 99; never more than 15.
int32_t ProblemCount(int32_t reliability);

// Problem templates of the design's domain (rocket or payload); payload templates limited to hull
// classes apply only to a design whose hull is of one of them.
std::vector<TECSEntity> ApplicableTemplates(TECSEntity design, bool isRocket);

// The design's reliability: its rocket statistics, else its part reliability, else 70.
int32_t DesignReliability(TECSEntity design);

// A new problem of `owner` drawn from `tmpl`: chances by danger, a difficulty of 10 .. 90, nothing
// known yet, an empty log. The caller puts it into the owner's list.
TECSEntity CreateProblemInstance(TECSEntity owner, TECSEntity tmpl);

// The problems a newly saved design is born with; the less reliable, the more.
void GenerateDesignProblems(TECSEntity design, int32_t reliability, bool isRocket);
// Interface problems between the new design and every saved design it may fly with.
void GenerateCrossProblems(TECSEntity design, bool isRocket);

// What saving a design does about problems: its own, then the cross ones. Called by both savers.
void GenerateProblemsForSavedDesign(TECSEntity design, bool isRocket);
