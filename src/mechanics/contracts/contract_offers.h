// Contract offers: the monthly offers modelled on completed programme missions, which templates
// may be offered this month, how often, and what an offer is.
#pragma once

#include <cstdint>

#include "ecs/ecs.h"

// The offer period of a contract template in months this turn (an offer comes with probability
// 1/period), or 0 when the template is not offered now: its programme mission is not finished,
// it built its one base or module already, or it is suborbital and `late` (a programme mission
// numbered above 5 is finished).
int32_t ContractOfferPeriod(TECSEntity contractTemplate, bool late);
// Makes one offer from the template: the contract mission with its own payload and stage
// entities, terms, reward, number and deadline, and tells the player. Returns the contract.
TECSEntity CreateContractOffer(TECSEntity contractTemplate, int32_t period);

// Turn: each contract template whose programme mission is finished may make an offer; also works
// out the number of offers expected per month for the debug panel.
class TGenerateSecondaryMissions : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  void Execute() override;
};
