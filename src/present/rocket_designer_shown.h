// What the rocket designer and its engine picker show, read from the world in one go: the
// screens only draw these records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

// One stage row of the designer (stage 1 at index 0).
struct TStageRowShown {
  bool active = false;       // the design's type uses this stage
  int32_t engineCount = 0;
  std::string engine;        // "", the engine's name, or "2x name"
  std::string mass;          // the stage's propellant, empty without figures
  std::string deltaV;        // "1234 м/с", empty without figures
};

struct TRocketDesignerShown {
  TECSEntity design;         // the working design
  TECSEntity saved;          // the saved design it was opened from, or null
  bool editable = false;     // a new design; a saved one is shown read-only
  std::string name;          // with " (новый)" or " (архив)"
  bool archived = false;
  // The start button: shown for a new design and while the saved one is in development.
  bool startShown = false;
  std::string startText;
  // The segment and test buttons exist only for a saved design.
  std::string problemsText;  // "Проблемы" or "Проблемы · 3"
  bool testing = false;
  std::string testText;
  TRocketType type = TRocketType::Stages1;
  std::vector<TRocketType> types;  // unlocked, in enumeration order
  int32_t payload = 0;
  bool kickStage = false;
  int32_t maxMass = 0;
  std::array<TStageRowShown, 4> stages;
  std::string memo;          // lines joined by "\r\n"
  bool reliabilityKnown = false;
  int32_t reliability = 0;
  // Engines per stage in use, first stage first: what the picture of the rocket is built from.
  std::vector<int32_t> engineCounts;
};
TRocketDesignerShown RocketDesignerShown(TECSEntity design);

// The items of both mass lists: the design payload (and a kick stage's maximum mass), the masses
// of the unarchived payload designs, without repeated texts, lightest first, then the item that
// asks for a mass (-1).
struct TMassItem {
  std::string text;
  int32_t mass = 0;
};
std::vector<TMassItem> DesignMassItems(TECSWorld& world, TECSEntity design);
inline constexpr const char* EnterMassText = "Ввести массу...";
// A typed mass: a whole number above 0 after trimming, else 0.
int32_t ParseMass(const std::string& text);

// The engines the picker offers for stage `stage` (from 1): researched, restartable for a kick
// stage, made for the atmosphere on the first stage of any other design.
std::vector<TECSEntity> EngineChoices(TECSEntity design, int32_t stage);
// The picker's description of an engine, lines joined by "\r\n".
std::string EngineDetails(TECSEntity engine);
