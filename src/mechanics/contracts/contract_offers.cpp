// Contract offers: which templates may be offered this month, how often, and what an offer is.
#include "mechanics/contracts/contract_offers.h"

#include <algorithm>
#include <climits>

#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/contracts/contract_parts.h"
#include "mechanics/turn/game_settings.h"
#include "mechanics/problems/problem_math.h"
#include "model/components.h"
#include "model/random_source.h"

namespace {

constexpr int32_t SuborbitalPeriod = 5;
// Suborbital contracts stop once the programme has finished a mission numbered above this.
constexpr int32_t LastEarlyMissionId = 5;
constexpr char MilitaryPayloadName[] = "Контрактная нагрузка";

// Base period of the body's range before the contract frequency scales it.
int32_t RangePeriod(TECSEntity body) {
  TSpaceRange range{};
  if (!body.TryGet(range)) return 10;
  switch (range) {
    case TSpaceRange::Inner:
      return 20;
    case TSpaceRange::Outer:
      return 40;
    default:
      return 10;
  }
}

bool LateInProgramme(TECSWorld& world) {
  int32_t highest = INT32_MIN;
  for (TECSEntity e : world.Storage<TIsPrimary>().Entities()) {
    TMissionId id;
    if (e.Has<TPrimaryFinished>() && e.TryGet(id)) highest = std::max(highest, id.v);
  }
  return highest > LastEarlyMissionId;
}

// Copies of the base mission's stages, each needing its ΔV scaled by the factor.
void CopyStages(TECSWorld& world, TECSEntity from, TECSEntity to, double factor) {
  TMissionStages source;
  if (!from.TryGet(source)) return;
  TMissionStages copy;
  copy.count = std::clamp(source.count, 0, int32_t(copy.stages.size()));
  for (int32_t i = 0; i < copy.count; ++i) {
    const TECSEntity stage = world.Unpack(source.stages[size_t(i)].Id);
    TNeededDeltaV need;
    stage.TryGet(need);
    const TECSEntity made = world.NewEntity();
    TMissionStage data;
    stage.TryGet(data);
    made.Add(data);
    made.Add(TNeededDeltaV{RoundHalfEven(need.dv * factor)});
    copy.stages[size_t(i)] = made;
  }
  to.Add(copy);
}

// The hull class and devices the contract's payload needs, from the base mission's requirement,
// a replacement class and the contract's extra devices.
void AddPayloadRequirement(TECSEntity base, TECSEntity contractTemplate, TECSEntity contract) {
  TPayloadRequirement requirement;
  const bool baseHasOne = base.TryGet(requirement);
  TContractPayloadClass newClass;
  const bool classChanged = contractTemplate.TryGet(newClass);
  TCivilianContract civilian;
  const bool civilianDevices = contractTemplate.TryGet(civilian);
  if (!baseHasOne && !classChanged && !civilianDevices) return;
  if (classChanged) requirement.scClass = newClass.scClass;
  if (civilianDevices) {
    const int32_t capacity = int32_t(requirement.devices.size());
    requirement.deviceCount = std::clamp(requirement.deviceCount, 0, capacity);
    const int32_t extra = std::clamp(civilian.deviceCount, 0, capacity);
    for (int32_t i = 0; i < extra && requirement.deviceCount < capacity; ++i)
      requirement.devices[size_t(requirement.deviceCount++)] = civilian.devices[size_t(i)];
  }
  contract.Add(requirement);
}

// Money with either research points or support, scaled by the ΔV factor, the customer's payload
// mass and how often the template has been completed before.
void AddContractReward(TECSEntity contract, const TMissionReward& base,
                       const TContractCompletions& completions, double dvFactor,
                       double massFactor) {
  const double total = double(base.MonthScience) * base.Months + base.support;
  const double k = 0.3 + 0.4 * RandomFraction();
  TMissionReward reward;
  reward.money = RoundHalfEven(total * 0.5 * dvFactor * k * massFactor);
  reward.Months = base.Months;
  if (RandomFraction() < 0.5) {
    const int32_t science =
        RoundHalfEven(double(base.MonthScience) * base.Months *
                      CompletionFactor(completions.science) * dvFactor * massFactor);
    if (science > 0 && reward.Months > 0) reward.MonthScience = science / reward.Months;
  } else {
    reward.support =
        RoundHalfEven(base.support * CompletionFactor(completions.support) * dvFactor * massFactor);
  }
  contract.Add(reward);
}

// A base founds a station; a module joins the station of the template's mission.
void AddInstallationTerms(TECSEntity contractTemplate, TECSEntity base, TECSEntity contract) {
  const TBaseContract terms = contractTemplate.Get<TBaseContract>();
  contract.Add(TMissionReward{0, 0, 0, terms.money});
  contract.Add(TIncomeOnComplete{terms.science});
  if (contractTemplate.Has<TModuleContract>()) {
    contract.Add(TStationModule{base});
    TSupplyStorage storage;
    if (contractTemplate.TryGet(storage)) contract.Add(storage);
  } else {
    contract.Add(TIsBase{});
  }
}

// The period of template `t` held by `contractTemplate`; records are read in place, since the
// turn asks this of every template every month.
int32_t OfferPeriod(TECSEntity contractTemplate, const TContractTemplate& t, bool late) {
  TECSWorld& world = *contractTemplate.World;
  const TECSEntity base = world.Unpack(t.mission.Id);
  if (!base.Has<TPrimaryFinished>()) return 0;
  // Each base and module is built once.
  if (contractTemplate.Has<TBaseContract>() && contractTemplate.Has<TContractCompletions>())
    return 0;
  if (base.Has<TSuborbital>()) return late ? 0 : SuborbitalPeriod;
  const TECSEntity body = base.Has<TMission>() ? base.GetPtr<TMission>().body : TECSEntity::Null();
  const int64_t period =
      int64_t(GameSettings().ContractFrequency) * RangePeriod(world.Unpack(body.Id)) / 100;
  return int32_t(std::clamp<int64_t>(period, 0, INT32_MAX));
}

}  // namespace

int32_t ContractOfferPeriod(TECSEntity contractTemplate, bool late) {
  if (!contractTemplate.Has<TContractTemplate>()) return 0;
  return OfferPeriod(contractTemplate, contractTemplate.GetPtr<TContractTemplate>(), late);
}

TECSEntity CreateContractOffer(TECSEntity contractTemplate, int32_t period) {
  TECSWorld& world = *contractTemplate.World;
  const TContractTemplate t = contractTemplate.Get<TContractTemplate>();
  const TECSEntity base = world.Unpack(t.mission.Id);
  TMission baseMission;
  base.TryGet(baseMission);
  const double dvFactor = t.MinDV + RandomFraction() * (double(t.MaxDV) - double(t.MinDV));

  const TECSEntity contract = world.NewEntity();
  const TECSEntity payload = NewContractPayload(world);
  TMilitaryContract military;
  const bool isMilitary = contractTemplate.TryGet(military);
  double massFactor = 1;
  if (isMilitary) {
    TPartData& part = payload.GetPtr<TPartData>();
    part.name = MilitaryPayloadName;
    // Computed wide: only a damaged template could make the span empty or beyond int32.
    const int64_t span =
        std::clamp<int64_t>(int64_t(military.MaxMass) - military.MinMass + 1, 1, INT32_MAX);
    part.weight = int32_t(std::clamp<int64_t>(int64_t(military.MinMass) + Random(int32_t(span)),
                                              INT32_MIN, INT32_MAX));
    // A template without a lower mass bound scales by its multiplier alone.
    massFactor = military.MinMass > 0
                     ? double(part.weight) / military.MinMass * double(military.RewardMult)
                     : double(military.RewardMult);
    contract.Add(TFixedPayload{});
  }

  contract.Add(TMission{baseMission.body, t.name.empty() ? baseMission.name : t.name,
                        t.desc.empty() ? baseMission.desc : t.desc, payload, baseMission.crew,
                        baseMission.kind});
  contract.Add(TContractSource{contractTemplate});
  CopyStages(world, base, contract, dvFactor);
  if (base.Has<TSuborbital>()) contract.Add(TSuborbital{});
  if (!isMilitary) AddPayloadRequirement(base, contractTemplate, contract);

  TMissionReward baseReward;
  if (contractTemplate.Has<TBaseContract>())
    AddInstallationTerms(contractTemplate, base, contract);
  else if (base.TryGet(baseReward))
    AddContractReward(contract, baseReward, CompletionsOf(contractTemplate), dvFactor, massFactor);

  contract.Add(TMissionId{NextMissionId(world)});
  contract.Add(TDeadline{CurrentDate(world) + period / 2 + Random(period)});
  TSpaceBody body;
  world.Unpack(baseMission.body.Id).TryGet(body);
  AddNotificationAbout(world, {TJournalKind::jkContract, contract}, "Новый заказ доступен для: %s",
                       body.name);
  return contract;
}

void TGenerateSecondaryMissions::Execute() {
  float expected = 0;
  const bool late = LateInProgramme(*FWorld);
  // Offers add no templates, so the walk over the template storage is stable.
  for (auto [contractTemplate, record] : FWorld->Each<TContractTemplate>()) {
    const int32_t period = OfferPeriod(contractTemplate, record, late);
    if (period <= 0) continue;
    expected += 1.0f / float(period);
    if (Random(period) == 1) CreateContractOffer(contractTemplate, period);
  }
  GameSettings().ContractChance = expected;
}
