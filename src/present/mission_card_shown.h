// What a mission card of the space overview shows, answered once by the rules: the texts, the two
// status dots, the button's caption and whether it can act, and the look of the card. The screen
// only draws it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ecs/ecs.h"

// The colour of a status dot: what is ready, what the player can make now, what is out of reach.
enum class TDotState : uint8_t { Ready, Possible, Missing };

struct TMissionCardShown {
  TECSEntity Body;           // the body whose picture the card shows
  std::string Name;          // "ЭТАП: " + name for a programme mission
  std::string Description;   // the mission's description (may be empty)
  std::string Reward;        // "1200🧪  5❤  300K🪙  +4🧪/мес", the parts that apply
  // The two lines under the name: an offer's requirements (with dots), an accepted mission's
  // status and its extra line; a shown line is never empty.
  std::array<std::string, 2> Lines;
  std::array<bool, 2> LineShown{};
  bool DotsShown = false;
  std::array<TDotState, 2> Dots{};
  std::string Button;        // "Принять", "Заблокировано", "Перейти", "Посмотреть", "Завершено"
  bool Accepted = false;     // the button opens the mission instead of accepting it
  bool Highlight = false;    // the mission waits for the player
  bool Reduced = false;      // a reduced mission (framed)
  bool operator==(const TMissionCardShown&) const = default;
};

TMissionCardShown MissionCardShown(TECSEntity mission);

// The card's button runs `UseMissionCard` (mechanics/actions/mission_actions.h).

// The mission a station card's button leads to: the station's repair or supply mission already
// accepted, else its first repair mission, else its first supply mission (storage order); null
// when none targets it.
TECSEntity StationCardMission(TECSEntity station);
