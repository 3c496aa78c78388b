// What needs the player now, screen by screen: the window turns each answer into a tab that
// glows, and the tutorial and the computer player may ask the same.
#pragma once

#include "ecs/ecs.h"

struct TPlayerAttentionShown {
  bool OfferAcceptable = false;  // an offer can be accepted now (OfferAcceptableNow)
  bool NoResearch = false;       // nothing is being researched
  bool BuildingReady = false;    // a building can start its next upgrade now
  bool RocketNeeded = false;     // a mission chooses its rocket, or no rocket is designed yet
  bool PayloadNeeded = false;    // a mission chooses its payload, or no payload is designed yet
  bool MissionWaits = false;     // an accepted mission waits for the player's next step
};

TPlayerAttentionShown PlayerAttentionShown(TECSWorld& world);
