// The computer player's payloads: which saved design a mission takes, and the design it draws
// up in the payload designer when none fits.
#pragma once

#include <vector>

#include "tools/autoplay/player.h"

struct TPayloadPlan {
  bool found = false;
  TECSEntity hull;
  TECSEntity energy;
  std::vector<TECSEntity> devices;  // slot order
  int32_t weight = 0;
  int32_t cost = 0;  // before global bonuses
  int32_t reliability = 0;
};

// The payload the player would design for the mission: a researched hull of the class asked
// for, with seats for the crew, the lightest allowed energy source, the devices asked for and,
// with `extras`, spare slots filled with science instruments that bring new results there and
// with backup systems. Not found when research is missing.
TPayloadPlan PlanPayload(TPlayer& player, TECSEntity mission, bool extras);

// Whether new payloads carry instruments and backups in their spare slots: once the money for
// the extra mass is there.
bool WantExtras(TPlayer& player);

// How many of the deadliest flight effects (fire, lost power, lost link) the payload's backup
// systems counter.
int32_t Protection(const TPayloadPlan& plan);
int32_t Protection(TECSEntity design);

// The saved design that fits the mission, is ready (or, with `pending`, may still be under
// development) and counters at least `protection` deadly effects: the best protected one while
// extras are wanted, the lightest otherwise (ready ones first); null when there is none.
TECSEntity FindPayloadDesign(TPlayer& player, TECSEntity mission, bool pending,
                             int32_t protection = 0);

// Draws the plan up in the payload designer and starts its development; the saved design, or
// null when the designer refused (money short).
TECSEntity DesignPayload(TPlayer& player, const TPayloadPlan& plan);

// The payload's mass the mission's rocket will carry: the fixed payload's, a fitting saved
// design's, or the planned design's; -1 when none can be had yet.
int32_t PayloadMassFor(TPlayer& player, TECSEntity mission, bool extras);
