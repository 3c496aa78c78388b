// Display names and text formatting.
#include "model/display_texts.h"

#include <array>
#include <string_view>

#include "ecs/ecs_world.h"
#include "model/components.h"

namespace {

// The name of `value` in a table indexed by ordinal; empty beyond the table.
template <class E, size_t N>
std::string NameIn(const std::array<std::string_view, N>& names, E value) {
  // The enumerations passed here stand on uint8_t, so the ordinal cannot be negative and one upper
  // check is enough: a TMissionKind holding 7 against three names gives an empty text.
  const auto i = size_t(value);
  return i < N ? std::string(names[i]) : std::string();
}

// Indexed by the ordinal of TSCClass, so the order must follow that enumeration: scRefinery is 13
// and reads "Гелиевый завод". With the size written out, too many names fail to compile, while too
// few leave empty texts at the end.
constexpr std::array<std::string_view, 16> SpacecraftClassNames = {
    "Исследовательская ракета", "Спутник", "Капсула", "Посадочный модуль",
    "Пилотируемый посадочный модуль", "Орбитальный модуль", "Межпланетный корабль", "Планетоход",
    "Телескоп", "Модуль станции", "Аэростат", "Лунный телескоп", "Марсианский обитаемый модуль",
    "Гелиевый завод", "Лунная орбитальная станция", "Лунный обитаемый модуль"};
constexpr std::array<std::string_view, 4> EnergyKindNames = {
    "Химические батареи", "Солнечные панели", "РИТЭГ", "Ядерный реактор"};
constexpr std::array<std::string_view, 5> SpaceRangeNames = {
    "Суборбитальный полет", "Околоземная орбита", "Лунная орбита", "Внутренние планеты",
    "Внешние планеты"};
constexpr std::array<std::string_view, 3> LaunchSizeNames = {"Малая", "Средняя", "Большая"};
constexpr std::array<std::string_view, 5> RocketTypeNames = {
    "Суборбитальная ракета (1 ступень)", "2 ступени", "3 ступени", "4 ступени",
    "Разгонный блок (1 ступень)"};
constexpr std::array<std::string_view, 3> MissionKindNames = {"Пролет", "Орбита", "Посадка"};
// The mission-stage table names no partial failure; it borrows the launch table's word.
constexpr std::array<std::string_view, 4> StageResultNames = {
    "Провал", "Частичный успех", "Успех", "Идеальный результат"};
// Indexed by TStageResult like StageResultNames, so a new result needs an entry in both tables.
constexpr std::array<std::string_view, 4> LaunchResultNames = {
    "Провал запуска", "Частичный успех", "Успешный запуск", "Идеальный запуск"};
constexpr std::array<std::string_view, 3> ProblemDangerNames = {
    "Незначительная", "Серьёзная", "Катастрофическая"};
constexpr std::array<std::string_view, 12> MonthNames = {
    "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь",
    "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

}  // namespace

std::string SpacecraftClassName(TSCClass value) { return NameIn(SpacecraftClassNames, value); }
std::string EnergyKindName(TEnergyKind value) { return NameIn(EnergyKindNames, value); }
std::string SpaceRangeName(TSpaceRange value) { return NameIn(SpaceRangeNames, value); }
std::string LaunchSizeName(TLaunchSize value) { return NameIn(LaunchSizeNames, value); }
std::string RocketTypeName(TRocketType value) { return NameIn(RocketTypeNames, value); }
std::string MissionKindName(TMissionKind value) { return NameIn(MissionKindNames, value); }
std::string StageResultName(TStageResult value) { return NameIn(StageResultNames, value); }
std::string LaunchResultName(TStageResult value) { return NameIn(LaunchResultNames, value); }
std::string ProblemDangerName(TProblemDanger value) { return NameIn(ProblemDangerNames, value); }

// Both bounds belong to the lower word: 30 is "низкая", 31 and 60 are "средняя", 61 is "высокая".
// Values below 0 or above 100 are not rejected and fall into the outer words.
std::string DifficultyWord(int32_t percent) {
  if (percent <= 30) return "низкая";
  if (percent > 60) return "высокая";
  return "средняя";
}

std::string MonthName(int32_t index) {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
  return index >= 0 && index < int32_t(MonthNames.size()) ? std::string(MonthNames[size_t(index)])
                                                          : std::string();
}

std::string FormatGameDate(int32_t date) {
  // Dates are never negative in play; a damaged save still gets a real month, counted backwards.
  int32_t month = date % 12;
  // Division truncates toward zero, so a negative date leaves a negative remainder that needs one
  // year borrowed: -1 gives month -1 and year 0, corrected to 11 and -1, "Декабрь 1954". -12 has
  // remainder 0 and needs no borrowing.
  int32_t years = date / 12;
  if (month < 0) {
    month += 12;
    --years;
  }
  // Date 30 is month 6 of year 2, "Июль 1957".
  return MonthName(month) + " " + std::to_string(1955 + years);
}

const char* CountedNoun(int64_t n, const TNounForms& forms) {
  // Subtracting in unsigned arithmetic keeps the lowest int64_t defined, where a plain -n would
  // overflow.
  const uint64_t magnitude = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
  const uint64_t tens = magnitude % 100;
  const uint64_t last = magnitude % 10;
  // Must come before the tests of the last digit: 11 to 14 end in 1 to 4 yet take the "many" form.
  // 111 leaves 11 and stops here, while 21 passes on and takes "one".
  if (tens >= 11 && tens <= 14) return forms.many;
  if (last == 1) return forms.one;
  if (last >= 2 && last <= 4) return forms.few;
  return forms.many;
}

std::string Counted(int64_t n, const TNounForms& forms) {
  // The number keeps its sign although the noun ignores it: -1 gives "-1 месяц".
  return std::to_string(n) + " " + CountedNoun(n, forms);
}

std::string FormatMass(int32_t kg) {
  // 9999 stays "9999 кг"; 10000 and 10999 both read "10 т".
  if (kg > 9999) return std::to_string(kg / 1000) + " т";
  return std::to_string(kg) + " кг";
}

std::string ReliabilityText(TECSEntity part) {
  TPartReliability reliability;
  if (!part.TryGet(reliability)) return {};
  return "Надежность - " + std::to_string(reliability.v) + "%";
}

std::string DeviceRestrictionText(TECSEntity device) {
  TDeviceRestriction restriction;
  if (!device.TryGet(restriction)) return {};
  std::string text;
  // Walking the ordinals lists the classes in the order of TSCClass, so equal sets give equal
  // texts.
  for (int i = 0; i < EnumCount<TSCClass>(); ++i) {
    const auto scClass = TSCClass(i);
    if (!restriction.classes.Contains(scClass)) continue;
    // Every class has a non-empty name, so an empty text here means that no class has been added
    // yet.
    if (!text.empty()) text += ", ";
    text += SpacecraftClassName(scClass);
  }
  return text;
}

std::string DesignName(TECSEntity design) {
  // The rocket is tried first, so an entity holding both projects would show the rocket's name.
  TRocketProject rocket;
  if (design.TryGet(rocket)) return rocket.name;
  TPayloadProject payload;
  if (design.TryGet(payload)) return payload.name;
  return {};
}
