// Messages for the player: one-off notifications and the per-mission flight log, with the small
// printf-like formatter their texts go through.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ecs/ecs.h"
#include "model/enums.h"

// One argument of FormatText: a whole number (for %d) or a text (for %s). Either kind prints
// under either specifier, so a slip in a format never loses the value.
struct TFormatArg {
  bool IsText = false;
  int64_t Number = 0;
  std::string_view Text;

  template <class N>
    requires(std::is_integral_v<N> && !std::is_same_v<N, bool>)
  TFormatArg(N n) : Number(int64_t(n)) {}
  TFormatArg(std::string_view t) : IsText(true), Text(t) {}
  TFormatArg(const std::string& t) : IsText(true), Text(t) {}
  TFormatArg(const char* t) : IsText(true), Text(t) {}
};

// "%d" and "%s" take the next argument, "%%" is a percent sign. A specifier left without an
// argument, or one of another kind, is copied as it stands.
std::string FormatText(std::string_view format, std::initializer_list<TFormatArg> args);

// What a notification is about, for the programme's journal that keeps every one of them.
struct TNoteAbout {
  TJournalKind kind = TJournalKind::jkOther;
  TECSEntity about;
};

// Creates an entity holding only `TShowNotification` with the formatted text; the journal keeps
// the same text under the given kind.
TECSEntity AddNotificationText(TECSWorld& world, std::string text, TNoteAbout about = {});
template <class... A>
TECSEntity AddNotification(TECSWorld& world, std::string_view format, const A&... args) {
  return AddNotificationText(world, FormatText(format, {TFormatArg(args)...}));
}
template <class... A>
TECSEntity AddNotificationAbout(TECSWorld& world, TNoteAbout about, std::string_view format,
                                const A&... args) {
  return AddNotificationText(world, FormatText(format, {TFormatArg(args)...}), about);
}

// Creates an entity holding `TMissionNotification` {mission, formatted text}.
TECSEntity AddMissionMessageText(TECSEntity mission, std::string text);
template <class... A>
TECSEntity AddMissionMessage(TECSEntity mission, std::string_view format, const A&... args) {
  return AddMissionMessageText(mission, FormatText(format, {TFormatArg(args)...}));
}

// The mission's log lines in storage order, as the launch screens list them.
std::vector<std::string> MissionMessages(TECSEntity mission);
// Destroys every mission-log line of this mission (the lines' entities go with them).
void ClearMissionMessages(TECSEntity mission);
