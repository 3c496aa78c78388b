// Contracts: the monthly offers modelled on completed programme missions, the repair and resupply
// missions that stations call for, and what a finished contract leaves behind.
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"

// Months of supply a base can hold: 12 when its body lies in low orbit or lunar range, 36 further
// out, plus the extra storage of every finished module attached to it.
int32_t SupplyCapacity(TECSEntity base);

// A repair offer for the failed installation, made from the repair template: a crewed docking
// flight to the installation's body whose deadline is the installation's repair deadline.
TECSEntity CreateRepairMission(TECSEntity installation, TECSEntity repairTemplate);
// A resupply offer for the base, made from the resupply template; it needs a capsule carrying the
// catalogue's supply device. Creates nothing (null) when no device carries supply.
TECSEntity CreateResupplyMission(TECSEntity base, TECSEntity resupplyTemplate);

// The offer period of a contract template in months this turn (an offer comes with probability
// 1/period), or 0 when the template is not offered now: its programme mission is not finished,
// it built its one base or module already, or it is suborbital and `late` (a programme mission
// numbered above 5 is finished).
int32_t ContractOfferPeriod(TECSEntity contractTemplate, bool late);
// Makes one offer from the template: the contract mission with its own payload and stage
// entities, terms, reward, number and deadline, and tells the player. Returns the contract.
TECSEntity CreateContractOffer(TECSEntity contractTemplate, int32_t period);

// The clean-up of a finished mission that is not a programme mission (the caller has cleared
// its log). A completed contract that was not reduced is counted on its template, then a repair
// mission repairs its station, a resupply mission resupplies its base and a base or module
// contract stays as a finished installation; every other such mission is destroyed. Returns
// whether the mission stays in the world; when false the handle must not be used again.
bool ContractCompletionSteps(TECSEntity mission);

// Turn: each contract template whose programme mission is finished may make an offer; also works
// out the number of offers expected per month for the debug panel.
class TGenerateSecondaryMissions : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  void Execute() override;
};
