// Output texts of the simulator and the argument checks its commands share.
#include "tools/sim/sim_texts.h"

#include <algorithm>
#include <charconv>

#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "tools/sim/sim_session.h"

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "@" + std::to_string(...).
std::string Ref(TECSEntity e) {
  // A null handle gets a word instead of a number, so it cannot be read as some entity's id.
  if (e.IsNull()) return "@none";
  std::string text = "@";
  text += std::to_string(e.Id);
  return text;
}

std::string Named(std::string_view name, TECSEntity e) {
  std::string text = "\"";
  text += name;
  text += "\" ";
  text += Ref(e);
  return text;
}

std::string MissionLabel(TECSEntity mission) {
  TMission m;
  // The result is ignored on purpose: without TMission the label is still built, from the default
  // m.
  mission.TryGet(m);
  TMissionId id;
  const std::string number =
      mission.TryGet(id) ? "mission " + std::to_string(id.v) + " " : "mission ";
  return number + Named(m.name, mission);
}

std::string DesignLabel(TECSEntity design) {
  return Named(DesignName(design), design);
}

std::string ResourcesLine(TECSWorld& world) {
  const TECSEntity player = world.SingletonEntity<TCurrentPlayer>();
  return FormatGameDate(CurrentDate(world)) + " · 🪙" + std::to_string(player.Get<TMoney>().v) +
         "K · 🧪" + std::to_string(player.Get<TResearchPoints>().v) + " · ❤" +
         std::to_string(player.Get<TSupportPoints>().v);
}

std::string MissionStatusText(TECSEntity mission) {
  TMissionStatus status;
  // Without a status the mission is either finished or merely on offer, and TPrimaryFinished tells
  // the two apart.
  if (!mission.TryGet(status)) return mission.Has<TPrimaryFinished>() ? "Завершено" : "offered";
  TECSWorld& world = *mission.World;
  const auto monthsTo = [&](int32_t date) {
    return std::to_string(MonthsUntil(world, date)) + " мес.";
  };
  TFutureEvent event;
  const bool waiting = mission.TryGet(event);
  // Empty when no event is pending, so the cases below append it unconditionally. With 3 months to
  // go, a rocket being built reads "Строительство ракеты, осталось 3 мес.".
  const std::string left = waiting ? ", осталось " + monthsTo(event.v) : "";
  switch (status) {
    case TMissionStatus::SelectingPayload:
      return "Выберите нагрузку";
    case TMissionStatus::BuildingPayload:
      return "Строительство нагрузки" + left;
    case TMissionStatus::SelectingRocket:
      return "Выберите ракету";
    case TMissionStatus::BuildingRocket:
      return "Строительство ракеты" + left;
    case TMissionStatus::SelectingLaunch: {
      TPlannedLaunch planned;
      // One status covers two situations: with a planned launch the months until it are shown,
      // without one the prompt to pick a date.
      return mission.TryGet(planned) ? "Запуск через " + monthsTo(planned.date)
                                     : "Выберите дату запуска";
    }
    case TMissionStatus::Launch:
      return "Готов к запуску";
    case TMissionStatus::Flight: {
      TCurrentStage current;
      TMissionStages stages;
      TMissionStage stage;
      // The index counts from 1 and is checked against both the stored count and the array's real
      // size before 1 is subtracted: 3 reads stages[2], while 0 falls through to the plain flight
      // text.
      if (mission.TryGet(current) && mission.TryGet(stages) && current.index >= 1 &&
          current.index <= std::min<int32_t>(stages.count, int32_t(stages.stages.size())) &&
          stages.stages[size_t(current.index - 1)].TryGet(stage))
        return "Этап " + std::to_string(current.index) + ": " + stage.name + left;
      return "В полете" + left;
    }
    case TMissionStatus::Failed:
      return "Провалена";
    case TMissionStatus::Complete:
      return "Завершена";
  }
  // Reached only by a value outside the listed cases, as each of them returns. Having no default
  // lets compilers warn about an enumerator left out of the switch.
  return {};
}

void CheckAction(const TActionResult& result) {
  if (!result) throw ESimError("refused: " + result.Text);
}

void ExpectArgs(const TSimWords& args, size_t min, size_t max, std::string_view usage) {
  // The count leaves out the command but includes its subcommand: "rocket stage 2 X" arrives as
  // three words.
  if (args.size() < min || args.size() > max) throw ESimError("usage: " + std::string(usage));
}

int32_t ParseNumber(const std::string& text, std::string_view what, int32_t min, int32_t max) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Parsing into 64 bits lets 3000000000 fail the range test instead of overflowing, and anything
  // too large even for that sets ec. The ptr test rejects trailing text such as "12kg".
  if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
    throw ESimError("bad " + std::string(what) + " \"" + text +
                    "\": expected a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max));
  // Both bounds are int32_t, so the cast loses nothing.
  return int32_t(value);
}
