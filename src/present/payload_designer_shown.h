// What the payload designer shows of its working design, worked out once per redraw: the name
// line, the start and test buttons, the slots, the summary and what its lists offer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"

// The spacecraft types whose research is complete, and the energy sources that need none or
// whose research is complete, in catalogue order.
std::vector<TECSEntity> PayloadHullChoices(TECSWorld& world);
std::vector<TECSEntity> PayloadEnergyChoices(TECSWorld& world);
// The devices the list offers for slot `slot` (from 1) of the design, in catalogue order: those
// researched that fit there (`CanFitDevice`).
std::vector<TECSEntity> PayloadDeviceChoices(TECSEntity project, int32_t slot);

enum class TStartButtonState : uint8_t {
  InDevelopment,  // the saved design is being developed: shown, disabled
  NoHull,         // a new project without a hull: shown, disabled
  Ready,          // a new project with a hull: shown, enabled while money allows
  Hidden,         // a saved design opened when it is done
};

struct TPayloadDesignerShown {
  TECSEntity Project;  // the working design; null when there is none
  TECSEntity Saved;    // the saved design it was opened from; null for a new project
  bool Editable = false;
  std::string Name;  // with " (архив)" or " (новый)"
  bool Archived = false;
  std::string ArchiveText;  // "В архив" / "Из архива"
  TStartButtonState Start = TStartButtonState::Hidden;
  std::string StartText;
  int32_t DiscoveredProblems = 0;  // of the saved design
  std::string ProblemsText;        // "Проблемы" or "Проблемы · N"
  bool TestEnabled = false;        // not while it is being developed
  std::string TestText;            // "Испытания +N🔧/мес", with ✓ while under test
  TECSEntity Hull, Energy;         // null when none is chosen
  int32_t Slots = 0;               // the hull's slots
  std::vector<std::string> SlotTexts;  // "Слот i: пусто" / "Слот i: name", one per slot
  int32_t Reliability = 0;
  std::string Memo;  // lines joined by "\r\n"
};
// The working design as the designer shows it (an empty record without one).
TPayloadDesignerShown PayloadDesignerShown(TECSWorld& world);
