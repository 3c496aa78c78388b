// Creating the hidden problems of saved designs.
#include "mechanics/problems/problem_generation.h"

#include <algorithm>
#include <cmath>

#include "mechanics/problems/problem_math.h"
#include "model/components.h"
#include "model/random_source.h"

namespace {
constexpr int32_t MaxProblems = 15;
constexpr int32_t UnknownReliability = 70;

// A handle read from a component, bound to the world it is used in (null stays null).
TECSEntity Bind(TECSWorld& world, TECSEntity e) {
  return e.IsNull() ? TECSEntity::Null() : world.Unpack(e.Id);
}

int32_t ProblemsOf(TECSEntity design) {
  TProblems list;
  return design.TryGet(list) ? list.count : 0;
}

bool IsKickStage(TECSEntity design) { return design.Has<TIsRBDesign>(); }

// Appends a problem to the design's list, creating the list on first use; false when it is full.
bool AppendProblem(TECSEntity design, TECSEntity problem) {
  TProblems list;
  design.TryGet(list);
  if (list.count < 0 || list.count >= MaxProblems) return false;
  list.items[size_t(list.count)] = problem;
  list.count += 1;
  design.Put(list);
  return true;
}

struct TDangerChances {
  int32_t chance;
  int32_t failChance;
};

TDangerChances BaseChances(TProblemDanger danger) {
  switch (danger) {
    case TProblemDanger::pdMajor: return {12, 20};
    case TProblemDanger::pdCatastrophic: return {8, 0};
    case TProblemDanger::pdMinor: break;
  }
  return {10, 5};
}

std::vector<TECSEntity> EntitiesWith(TECSWorld& world, const TGenericECSStorage& storage) {
  std::vector<TECSEntity> list;
  list.reserve(size_t(storage.DenseUsed));
  for (int32_t i = 0; i < storage.DenseUsed; ++i) list.push_back(world.Unpack(storage.Dense[size_t(i)]));
  return list;
}

// The pair problem of rocket side R and payload side P: its owner is either side (the other one
// when the first is full), and it only occurs when both fly together.
void CreatePairProblem(TECSEntity rocket, TECSEntity payload) {
  TECSEntity owner = Random(2) == 0 ? rocket : payload;
  if (ProblemsOf(owner) >= MaxProblems) owner = owner == rocket ? payload : rocket;
  if (ProblemsOf(owner) >= MaxProblems) return;
  const bool ownerIsRocket = owner == rocket;
  const std::vector<TECSEntity> templates = ApplicableTemplates(owner, ownerIsRocket);
  if (templates.empty()) return;
  const TECSEntity tmpl = templates[size_t(Random(int32_t(templates.size())))];
  const TECSEntity problem = CreateProblemInstance(owner, tmpl);
  if (ownerIsRocket)
    problem.Add(TConditionSpecificPayload{payload});
  else
    problem.Add(TConditionSpecificRocket{rocket});
  AppendProblem(owner, problem);
}

// Up to four draws against the pair's joint unreliability; the first hit makes one problem.
void RollPair(TECSEntity rocket, TECSEntity payload) {
  if (IsKickStage(rocket) && IsKickStage(payload)) return;
  const double p = std::clamp((1.0 - DesignReliability(payload) / 100.0) *
                                  (1.0 - DesignReliability(rocket) / 100.0),
                              0.0, 1.0);
  for (int draw = 0; draw < 4; ++draw) {
    if (RandomFraction() < p) {
      CreatePairProblem(rocket, payload);
      return;
    }
  }
}
}  // namespace

int32_t ProblemCount(int32_t reliability) {
  const int32_t r = std::clamp(reliability, 5, 99);
  const double u = RandomFraction();
  // −2 ln 0 is unbounded; such a draw gives the bare minimum of two problems.
  if (u <= 0.0) return 2;
  return std::min(MaxProblems, 2 + (100 - r) / 14 + int32_t(-2.0 * std::log(u)));
}

std::vector<TECSEntity> ApplicableTemplates(TECSEntity design, bool isRocket) {
  TECSWorld& world = *design.World;
  const TProblemDomain domain = isRocket ? TProblemDomain::pdRocket : TProblemDomain::pdPayload;
  // The hull class matters only for payload templates limited to classes.
  bool hasHull = false;
  TSCClass hullClass{};
  TPayloadConfig config;
  if (design.TryGet(config) && !config.scType.IsNull()) {
    TSCType hull;
    if (Bind(world, config.scType).TryGet(hull)) {
      hasHull = true;
      hullClass = hull.scClass;
    }
  }
  std::vector<TECSEntity> list;
  for (auto [e, t] : world.Each<TProblemTemplate>()) {
    if (t.domain != domain) continue;
    if (!isRocket && !t.payloadClasses.Empty() && !(hasHull && t.payloadClasses.Contains(hullClass)))
      continue;
    list.push_back(e);
  }
  return list;
}

int32_t DesignReliability(TECSEntity design) {
  TStageStats stats;
  if (design.TryGet(stats)) return stats.reliability;
  TPartReliability part;
  if (design.TryGet(part)) return part.v;
  return UnknownReliability;
}

TECSEntity CreateProblemInstance(TECSEntity owner, TECSEntity tmpl) {
  TECSWorld& world = *owner.World;
  TProblemTemplate t;
  tmpl.TryGet(t);
  const TDangerChances base = BaseChances(t.danger);
  TProblemChances chances;
  chances.chance = std::clamp(base.chance + Random(17) - 8, 1, 20);
  chances.failChance = std::max(0, base.failChance + Random(21) - 10);
  const TECSEntity problem = world.NewEntity();
  problem.Add(TProblemTemplateRef{tmpl});
  problem.Add(chances);
  problem.Add(TProblemDifficulty{Random(81) + 10});
  problem.Add(TProblemInfo{});
  problem.Add(TProblemState{});
  problem.Add(TProblemLog{});
  problem.Add(TProblemOwner{owner});
  return problem;
}

void GenerateDesignProblems(TECSEntity design, int32_t reliability, bool isRocket) {
  const int32_t n = ProblemCount(reliability);
  const std::vector<TECSEntity> templates = ApplicableTemplates(design, isRocket);
  for (int32_t i = 0; i < n && !templates.empty(); ++i) {
    // A design that already holds a full list takes no more (a new design starts empty).
    if (ProblemsOf(design) >= MaxProblems) return;
    const TECSEntity tmpl = templates[size_t(Random(int32_t(templates.size())))];
    const TECSEntity problem = CreateProblemInstance(design, tmpl);
    if (isRocket && Random(100) > 32)
      problem.Add(TProblemRocketPayloadCondition{TSCClass(Random(16))});
    AppendProblem(design, problem);
  }
}

void GenerateCrossProblems(TECSEntity design, bool isRocket) {
  TECSWorld& world = *design.World;
  // Partner lists are taken before any problem is made; making problems adds no designs.
  const std::vector<TECSEntity> payloads = EntitiesWith(world, world.Storage<TPayloadTemplate>());
  const std::vector<TECSEntity> rockets = EntitiesWith(world, world.Storage<TRocketTemplate>());
  if (isRocket) {
    for (TECSEntity x : payloads)
      if (x != design) RollPair(design, x);
    for (TECSEntity x : rockets)
      if (x != design && IsKickStage(x)) RollPair(design, x);
  }
  // A kick stage also meets every launcher the way a payload does.
  if (!isRocket || IsKickStage(design)) {
    for (TECSEntity x : rockets)
      if (x != design) RollPair(x, design);
  }
}

void GenerateProblemsForSavedDesign(TECSEntity design, bool isRocket) {
  GenerateDesignProblems(design, DesignReliability(design), isRocket);
  GenerateCrossProblems(design, isRocket);
}
