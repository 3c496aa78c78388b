// Notifications and mission-log lines, and the formatter for their texts.
#include "mechanics/turn/calendar_messages.h"

#include <stdexcept>
#include <utility>

#include "mechanics/journal/journal.h"
#include "model/components.h"

// Walks the format once, with `next` at the first unused argument: "%d%%" with 5 gives "5%".
// Arguments left over at the end are ignored.
std::string FormatText(std::string_view format, std::initializer_list<TFormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A percent sign in the last position has no specifier after it, so it is copied and `format[i
    // + 1]` never reads past the end.
    if (c != '%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    const char kind = format[i + 1];
    if (kind == '%') {
      out += '%';
      ++i;
    } else if ((kind == 'd' || kind == 's') && next != args.end()) {
      if (next->IsText)
        out += next->Text;
      else
        out += std::to_string(next->Number);
      ++next;
      ++i;
    } else {
      // Only the percent sign goes out here; `i` stays on it, so the next pass copies the letter
      // as plain text.
      out += c;  // not a specifier we fill: keep the text as written
    }
  }
  return out;
}

TECSEntity AddNotificationText(TECSWorld& world, std::string text, TNoteAbout about) {
  // The journal entry comes first because the move below gives `text` away.
  AddJournalEntry(world, about.kind, about.about, text);
  const TECSEntity e = world.NewEntity();
  e.Add(TShowNotification{std::move(text)});
  return e;
}

TECSEntity AddMissionMessageText(TECSEntity mission, std::string text) {
  // A line needs a world to live in, so a null one throws, while reading and clearing treat it as
  // an empty log.
  if (mission.World == nullptr) throw std::logic_error("Mission message for an entity without a world");
  const TECSEntity e = mission.World->NewEntity();
  e.Add(TMissionNotification{mission, std::move(text)});
  return e;
}

std::vector<std::string> MissionMessages(TECSEntity mission) {
  std::vector<std::string> lines;
  if (mission.World == nullptr) return lines;
  // Lines of all missions share one storage, so each is matched by its mission's id.
  for (auto [e, line] : mission.World->Each<TMissionNotification>())
    if (line.mission.Id == mission.Id) lines.push_back(line.data);
  return lines;
}

void ClearMissionMessages(TECSEntity mission) {
  if (mission.World == nullptr) return;
  // The walk revisits a slot whose line was removed, so every match goes in one pass.
  for (auto [e, line] : mission.World->Each<TMissionNotification>())
    if (line.mission.Id == mission.Id) e.Remove<TMissionNotification>();
}
