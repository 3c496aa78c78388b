// Russian display names of enumeration values, and the small text formatters rules and screens
// share (dates, masses, reliabilities, restrictions, design names).
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs_entity.h"
#include "model/enums.h"

// Each name routine gives an empty text for a value it has no name for.
std::string SpacecraftClassName(TSCClass value);
std::string EnergyKindName(TEnergyKind value);
std::string SpaceRangeName(TSpaceRange value);
std::string LaunchSizeName(TLaunchSize value);
std::string RocketTypeName(TRocketType value);
std::string MissionKindName(TMissionKind value);
// The result of a mission stage ("Провал", "Частичный успех", "Успех", "Идеальный результат").
std::string StageResultName(TStageResult value);
// The result of the launch stage.
std::string LaunchResultName(TStageResult value);
std::string ProblemDangerName(TProblemDanger value);
// "низкая" up to 30 percent, "высокая" above 60, else "средняя".
std::string DifficultyWord(int32_t percent);

// Month name of index 0 ("Январь") to 11 ("Декабрь"); empty outside that range.
std::string MonthName(int32_t index);
// Month name, one space and the year of a date counted in months from January 1955.
std::string FormatGameDate(int32_t date);
// Whole tonnes (truncated) with " т" above 9999 kg, else kilograms with " кг".
std::string FormatMass(int32_t kg);
// The three forms a Russian noun takes after a number: 1 месяц, 2 месяца, 5 месяцев.
struct TNounForms {
  const char* one;   // 1, 21, 101 …
  const char* few;   // 2–4, 22–24 …
  const char* many;  // 0, 5–20, 25–30 …, 111 …
};
inline constexpr TNounForms MonthForms = {"месяц", "месяца", "месяцев"};
// The form of the noun that agrees with n (its sign ignored).
const char* CountedNoun(int64_t n, const TNounForms& forms);
// n, a space and the agreeing form: "1 месяц", "22 месяца", "11 месяцев".
std::string Counted(int64_t n, const TNounForms& forms);
// "Надежность - 87%" for a part with TPartReliability, else empty.
std::string ReliabilityText(TECSEntity part);
// The hull classes of the device's TDeviceRestriction joined with ", "; empty without one.
std::string DeviceRestrictionText(TECSEntity device);
// The rocket or payload project name of a design entity; empty when it is neither.
std::string DesignName(TECSEntity design);
