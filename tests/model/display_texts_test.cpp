// Display names and the text formatters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ecs/ecs_world.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// Pins the Russian texts shown for dates, masses, counted nouns, enumerations, part data and
// design names. The formatters of plain numbers are driven by tables of value and expected text,
// with the value printed on failure. The entity formatters get small worlds holding just the
// components they need. Several cases cover the fallback, where a value or entity without a name
// must give an empty text.
struct TIntCase {
  int32_t value;
  const char* text;
};

}  // namespace

// Dates count months from January 1955. 134 is 11 * 12 + 2, so eleven years on and the third
// month: March 1966.
TEST(DisplayTexts, FormatGameDate) {
  const std::vector<TIntCase> cases = {{0, "Январь 1955"},  {1, "Февраль 1955"},
                                       {11, "Декабрь 1955"}, {12, "Январь 1956"},
                                       {132, "Январь 1966"}, {134, "Март 1966"},
                                       {227, "Декабрь 1973"}};
  for (const auto& c : cases) EXPECT_EQ(FormatGameDate(c.value), c.text) << c.value;
}

// Tonnes are cut down, not rounded: 12999 kg reads as 12 т.
TEST(DisplayTexts, FormatMassSwitchesToWholeTonnesAbove9999Kg) {
  const std::vector<TIntCase> cases = {{0, "0 кг"},       {950, "950 кг"},   {9999, "9999 кг"},
                                       {10000, "10 т"},   {10999, "10 т"},   {12999, "12 т"},
                                       {250000, "250 т"}};
  for (const auto& c : cases) EXPECT_EQ(FormatMass(c.value), c.text) << c.value;
}

// The last two digits decide before the last one: 21 and 101 take the singular, but 11 and 111
// take the plural of the teens. Negative numbers follow their magnitude.
TEST(DisplayTexts, CountedNounsAgreeWithTheirNumber) {
  // INT64_MIN has no positive counterpart in 64 bits, so simply negating it would overflow; it
  // ends in 08 and takes the same form as 5.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0 месяцев"},     {1, "1 месяц"},       {2, "2 месяца"},      {4, "4 месяца"},
      {5, "5 месяцев"},     {11, "11 месяцев"},   {12, "12 месяцев"},   {14, "14 месяцев"},
      {15, "15 месяцев"},   {21, "21 месяц"},     {22, "22 месяца"},    {25, "25 месяцев"},
      {101, "101 месяц"},   {111, "111 месяцев"}, {112, "112 месяцев"}, {1001, "1001 месяц"},
      {-1, "-1 месяц"},     {-12, "-12 месяцев"}, {INT64_MIN, "-9223372036854775808 месяцев"}};
  for (auto [n, text] : cases) EXPECT_EQ(Counted(n, MonthForms), text) << n;
}

// The upper bounds are inclusive: 30 is still low and 60 still medium.
TEST(DisplayTexts, DifficultyWordBounds) {
  const std::vector<TIntCase> cases = {{0, "низкая"},   {30, "низкая"},  {31, "средняя"},
                                       {60, "средняя"}, {61, "высокая"}, {100, "высокая"}};
  for (const auto& c : cases) EXPECT_EQ(DifficultyWord(c.value), c.text) << c.value;
}

TEST(DisplayTexts, MonthNames) {
  EXPECT_EQ(MonthName(0), "Январь");
  EXPECT_EQ(MonthName(4), "Май");
  EXPECT_EQ(MonthName(11), "Декабрь");
  // Months run from 0 to 11, and the neighbours on both sides give an empty name.
  EXPECT_EQ(MonthName(12), "");
  EXPECT_EQ(MonthName(-1), "");
}

TEST(DisplayTexts, EnumerationNames) {
  EXPECT_EQ(SpacecraftClassName(TSCClass::scTest), "Исследовательская ракета");
  EXPECT_EQ(SpacecraftClassName(TSCClass::scRefinery), "Гелиевый завод");
  EXPECT_EQ(SpacecraftClassName(TSCClass::scLunarHabitat), "Лунный обитаемый модуль");
  EXPECT_EQ(EnergyKindName(TEnergyKind::ekRTG), "РИТЭГ");
  EXPECT_EQ(SpaceRangeName(TSpaceRange::Outer), "Внешние планеты");
  EXPECT_EQ(LaunchSizeName(TLaunchSize::Medium), "Средняя");
  EXPECT_EQ(RocketTypeName(TRocketType::Stages1), "Суборбитальная ракета (1 ступень)");
  EXPECT_EQ(RocketTypeName(TRocketType::RB), "Разгонный блок (1 ступень)");
  EXPECT_EQ(MissionKindName(TMissionKind::mkLand), "Посадка");
  EXPECT_EQ(ProblemDangerName(TProblemDanger::pdMajor), "Серьёзная");
}

TEST(DisplayTexts, StageAndLaunchResults) {
  // Results and the two text arrays below are parallel, so their order must stay in step. Only
  // PartialFail has the same wording for a stage and a launch.
  const TStageResult results[] = {TStageResult::Fail, TStageResult::PartialFail,
                                  TStageResult::Success, TStageResult::Ideal};
  const char* stage[] = {"Провал", "Частичный успех", "Успех", "Идеальный результат"};
  const char* launch[] = {"Провал запуска", "Частичный успех", "Успешный запуск",
                          "Идеальный запуск"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(StageResultName(results[i]), stage[i]);
    EXPECT_EQ(LaunchResultName(results[i]), launch[i]);
  }
}

TEST(DisplayTexts, ValuesWithoutANameGiveEmptyText) {
  // Such bytes can only come from a damaged save; they must not read past the tables.
  EXPECT_EQ(SpacecraftClassName(TSCClass(16)), "");
  // The cast reaches a value far outside the enumeration, which the formatter must answer with an
  // empty text.
  EXPECT_EQ(StageResultName(TStageResult(200)), "");
  // mkLand has ordinal 2, so 3 is the first value after it.
  EXPECT_EQ(MissionKindName(TMissionKind(3)), "");
}

TEST(DisplayTexts, PartTexts) {
  TECSWorld world;
  const TECSEntity engine = world.NewEntity();
  engine.Add(TPartReliability{87});
  const TECSEntity bare = world.NewEntity();
  // Gives the entity a component that is neither a reliability nor a restriction, so the empty
  // results come from their absence.
  bare.Add(TStackableDevice{});
  EXPECT_EQ(ReliabilityText(engine), "Надежность - 87%");
  EXPECT_EQ(ReliabilityText(bare), "");

  const TECSEntity device = world.NewEntity();
  // Listed in enumeration order, whatever the order of building the set.
  device.Add(TDeviceRestriction{
      TSCClasses{TSCClass::scRover, TSCClass::scSatellite, TSCClass::scLunarHabitat}});
  EXPECT_EQ(DeviceRestrictionText(device), "Спутник, Планетоход, Лунный обитаемый модуль");
  EXPECT_EQ(DeviceRestrictionText(bare), "");
  const TECSEntity open = world.NewEntity();
  // An empty set reads the same as no restriction component at all.
  open.Add(TDeviceRestriction{});
  EXPECT_EQ(DeviceRestrictionText(open), "");
}

TEST(DisplayTexts, DesignNamePrefersTheRocketProject) {
  TECSWorld world;
  const TECSEntity rocket = world.NewEntity();
  rocket.Add(TRocketProject{"Ромашка"});
  const TECSEntity payload = world.NewEntity();
  payload.Add(TPayloadProject{"Заря"});
  const TECSEntity both = world.NewEntity();
  both.Add(TPayloadProject{"Заря-2"});
  // Added after the payload project, so the rocket name wins by preference and not by being added
  // first.
  both.Add(TRocketProject{"Ромашка-2"});
  const TECSEntity neither = world.NewEntity();
  neither.Add(TMoney{1});
  EXPECT_EQ(DesignName(rocket), "Ромашка");
  EXPECT_EQ(DesignName(payload), "Заря");
  EXPECT_EQ(DesignName(both), "Ромашка-2");
  EXPECT_EQ(DesignName(neither), "");
  // A null entity is a valid argument and must not be looked up in a world.
  EXPECT_EQ(DesignName(TECSEntity::Null()), "");
}
