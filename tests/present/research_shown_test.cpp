// What the research screen shows: node states, bonus marks, the information pop-up's texts.
#include "present/research_shown.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/mini_world.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/research/research.h"
#include "model/components.h"

namespace {

// Checks how research nodes and the bonus marks between them are shown: their state, the label at
// the right and the pop-up texts. Tests on a real new game look nodes up by name and rely on the
// game's own data, while those on TMiniWorld build just the nodes they need. States are driven by
// components: a test adds TResearchComplete or TResearchProgress to an entity and reads the texts
// again. What a node unlocks is found the other way round, from entities whose TResearchRequired
// names it.
TEST(ResearchShown, StatesAtTheStartOfAGame) {
  TTestGame game = NewTestGame();
  TECSWorld& w = game.W();
  auto state = [&](const char* name) { return ResearchNodeState(ResearchNodeNamed(w, name)); };
  EXPECT_EQ(state("Исследовательская ракета"), TResearchNodeState::Complete);
  for (const char* open : {"ПС-1", "СЖО", "Камера", "Надежность", "Солнечные панели", "ОРМ-65"})
    EXPECT_EQ(state(open), TResearchNodeState::Available) << open;
  for (const char* locked : {"Объект Д", "Восток", "2 ступени", "РД-0146"})
    EXPECT_EQ(state(locked), TResearchNodeState::Locked) << locked;
  // Selecting must succeed first, since it is what turns this open node from Available into
  // Current.
  ASSERT_TRUE(SelectResearch(ResearchNodeNamed(w, "ОРМ-65")));
  EXPECT_EQ(state("ОРМ-65"), TResearchNodeState::Current);
}

TEST(ResearchShown, TheRightLabelIsTheCostOrTheProgress) {
  TTestGame game = NewTestGame();
  const TECSEntity node = ResearchNodeNamed(game.W(), "ПС-1");
  EXPECT_EQ(ResearchNodeInfo(node).title, "ПС-1");
  EXPECT_EQ(ResearchNodeInfo(node).right, "130");
  // Progress is a separate component; without it the label is the bare cost, so even a progress of
  // 0 reads differently from none.
  node.Add(TResearchProgress{40});
  EXPECT_EQ(ResearchNodeInfo(node).right, "40/130");
  node.Put(TResearchProgress{0});  // a node entered but not yet paid into still shows it
  EXPECT_EQ(ResearchNodeInfo(node).right, "0/130");
}

// A mark through its states: "k/needed" when some prerequisites may stay open, "+" when all
// are needed, "V" once complete; white from the first complete prerequisite on.
TEST(ResearchShown, BonusMarksThroughTheirStates) {
  TMiniWorld m;
  std::vector<TECSEntity> five;
  for (int i = 0; i < 5; ++i) five.push_back(m.AddNode("Узел " + std::to_string(i), 10));
  // The first argument is how many prerequisites must be complete: 3 of 5 here, so two may stay
  // open and the mark counts.
  const TECSEntity three = m.AddPlus(3, five);
  // Here 2 of 2 are needed, so the mark is a plain plus without a count.
  const TECSEntity all = m.AddPlus(2, {five[0], five[1]});
  using S = TResearchNodeState;
  EXPECT_EQ(BonusMarkShown(three), (TBonusMarkShown{"0/3", S::Locked}));
  EXPECT_EQ(BonusMarkShown(all), (TBonusMarkShown{"+", S::Locked}));
  five[0].Add(TResearchComplete{});
  // The fourth node belongs only to the first mark, which reaches 2 of 3. The second has one of
  // its two complete and still changes state, so Available means begun, not fulfilled.
  five[3].Add(TResearchComplete{});
  EXPECT_EQ(BonusMarkShown(three), (TBonusMarkShown{"2/3", S::Available}));
  EXPECT_EQ(BonusMarkShown(all), (TBonusMarkShown{"+", S::Available}));
  // The "V" follows the component, not the count: just 2 of the 3 needed prerequisites are
  // complete here.
  three.Add(TResearchComplete{});
  all.Add(TResearchComplete{});
  EXPECT_EQ(BonusMarkShown(three), (TBonusMarkShown{"V", S::Complete}));
  EXPECT_EQ(BonusMarkShown(all), (TBonusMarkShown{"V", S::Complete}));
}

TEST(ResearchShown, LaboratoryRequirementKeepsABonusNodeShort) {
  TTestGame game = NewTestGame();
  TECSWorld& w = game.W();
  // Plus 1 (3 of 5, laboratory level 2) with the laboratory still at its start level 1.
  const TECSEntity plus = ResearchNodeNamed(w, "Восток").Get<TResearchRequired>().e;
  // The stored reference supplies just the Id; the handle is made anew with this world.
  const TECSEntity bonus{&w, plus.Id};
  // Three of five meet the count, which leaves the laboratory as the one requirement still short.
  for (const char* name : {"ПС-1", "СЖО", "Камера"})
    ResearchNodeNamed(w, name).Add(TResearchComplete{});
  // The expected text names level 1 as the current one, so a different start level should stop the
  // test here.
  ASSERT_EQ(BuildingLevelOf(w, TBuildingKind::bkLab), 1);
  TBuildingDef lab;
  FindBuilding(w, TBuildingKind::bkLab).TryGet(lab);
  const TResearchInfoShown info = BonusNodeInfo(bonus);
  EXPECT_EQ(info.title, "Требования");
  // The count covers research only; it reads 3/3 although the building level still holds the bonus
  // back.
  EXPECT_EQ(info.right, "3/3");
  // The two open nodes keep their crosses even though the count is met, so a cross alone doesn't
  // mean that something is still required.
  EXPECT_EQ(info.text,
            "✓ ПС-1\r\n✓ СЖО\r\n✓ Камера\r\n✗ Солнечные панели\r\n✗ Надежность\r\n"
            "✗ Здание: " + lab.name + " (нужен ур. 2, сейчас ур. 1)\r\n"
            "\r\nНедостаточно требований");
  // Raising the level is the only change, so the new closing line comes from the building alone.
  FindBuilding(w, TBuildingKind::bkLab).Set(TBuildingLevel{2});
  const std::string met = BonusRequirementsText(bonus);
  EXPECT_NE(met.find("✓ Здание: " + lab.name + " (нужен ур. 2, сейчас ур. 2)\r\n"), std::string::npos);
  EXPECT_TRUE(met.ends_with("\r\n\r\nТребования выполнены")) << met;
}

// A bonus has no name of its own, so the list uses a common word for it. Its tick still follows
// TResearchComplete, as with a named node.
TEST(ResearchShown, ABonusPrerequisiteIsCalledBonus) {
  TMiniWorld m;
  const TECSEntity first = m.AddPlus(0, {});
  const TECSEntity node = m.AddNode("Узел", 10);
  const TECSEntity second = m.AddPlus(2, {first, node});
  first.Add(TResearchComplete{});
  EXPECT_EQ(BonusRequirementsText(second), "✓ бонус\r\n✗ Узел\r\n\r\nНедостаточно требований");
}

// The engines a node opens follow each other with no empty line; a device block ends with one.
TEST(ResearchShown, UnlocksTextOfANodeOpeningEngines) {
  TMiniWorld m;
  const TECSEntity node = m.World.NewEntity();
  node.Add(TResearchNode{"Двигатели", "Новые двигатели.", 100});
  node.Add(TResearchPos{10, 10});
  const TECSEntity dependant = m.AddNode("Следующий", 10, node);  // a node, not listed
  dependant.Add(TResearchPos{10, 120});
  const TECSEntity first = m.World.NewEntity();
  // In order after the name: thrust, mass, impulse, cost, fuel price and working time, as the
  // expected text shows. Mass comes before impulse here but after it in the text.
  first.Add(TEngineData{"ДУ-1", 400, 900, 250, 60, 3, 120});
  first.Add(TEngineAtmospheric{});
  // The second engine lacks this component, and its block then has no reliability line at all.
  first.Add(TPartReliability{80});
  first.Add(TResearchRequired{node});
  const TECSEntity second = m.World.NewEntity();
  second.Add(TEngineData{"ДУ-2", 30, 200, 320, 45, 5, 600});
  // The restartable mark yields the last-stage line, as the atmospheric mark yields the
  // first-stage line for the other engine.
  second.Add(TEngineRestartable{});
  second.Add(TResearchRequired{node});
  const TECSEntity device = m.World.NewEntity();
  // The fourth value, 2, appears nowhere in the expected text; energy is the 1 after it.
  device.Add(TDevice{"Датчик", 12, 30, 2, 1, 95});
  device.Add(TResearchRequired{node});
  EXPECT_EQ(ResearchUnlocksText(node),
            "Новые двигатели.\r\n\r\n"
            "Двигатель: ДУ-1\r\nТяга: 400 кН\r\nИмпульс: 250с\r\nМасса: 900кг\r\n"
            "Длительность работы: 120с\r\nСтоимость: 60К\r\nТопливо: 3К/т\r\n"
            "Подходит для первой ступени (плотных слоев атмосферы)\r\nНадежность - 80%\r\n"
            "Двигатель: ДУ-2\r\nТяга: 30 кН\r\nИмпульс: 320с\r\nМасса: 200кг\r\n"
            "Длительность работы: 600с\r\nСтоимость: 45К\r\nТопливо: 5К/т\r\n"
            "Подходит для последней ступени (перезапускаемый)\r\n"
            "Прибор: Датчик\r\nМасса: 12 кг\r\nСтоимость: 30К\r\nЭнергия: 1\r\nНадежность: 95%\r\n"
            "\r\n");
}

TEST(ResearchShown, UnlocksTextOfANodeOpeningAHullAndADevice) {
  TTestGame game = NewTestGame();
  // The expected text is taken from the game's data, so changing this node's hull or device there
  // means changing it here. The hull comes before the device, and an empty line closes both
  // blocks.
  EXPECT_EQ(ResearchUnlocksText(ResearchNodeNamed(game.W(), "ДОС")),
            "Долговременная обитаемая станция на четыре космонавта.\r\n\r\n"
            "Тип аппарата: ДОС\r\nКласс: Орбитальный модуль\r\nСлотов: 3\r\nМасса: 2500 кг\r\n"
            "Стоимость: 800К\r\nЭнергия: 40\r\nЭкипаж: 4\r\nНадежность: 60%\r\n\r\n"
            "Прибор: Грузовой отсек\r\nМасса: 300 кг\r\nСтоимость: 150К\r\nЭнергия: 5\r\n"
            "Надежность: 85%\r\n\r\n");
}

// Missions and parts that name a node are listed with the player's bonuses applied.
TEST(ResearchShown, UnlocksTextOfMissionsAndPartsAppliesBonuses) {
  TMiniWorld m;
  TTotalGlobalBonuses bonuses;
  // Bonuses are percentages added on top. Science is 5 a month for 4 months, 20 in all, and 50%
  // more makes 30; support of 10 with 100% more makes 20. The money stays at 300.
  bonuses.v[size_t(TGlobalBonus::AddScience)] = 50;
  bonuses.v[size_t(TGlobalBonus::AddSupport)] = 100;
  m.Player.Set(bonuses);
  const TECSEntity node = m.AddNode("Узел", 10);
  const TECSEntity payload = m.World.NewEntity();
  payload.Add(TPartData{"Зонд", 150, 40, 2});
  payload.Add(TPartReliability{70});
  payload.Add(TResearchRequired{node});
  const TECSEntity mission = m.World.NewEntity();
  // The mission points to the payload entity, and the text takes the payload's name from there.
  mission.Add(TMission{TECSEntity::Null(), "Полет", "Описание полета.", payload, 0, {}});
  mission.Add(TMissionReward{10, 5, 4, 300});
  mission.Add(TResearchRequired{node});
  EXPECT_EQ(ResearchUnlocksText(node),
            "Зонд\r\nСтоимость 40К\r\nМасса - 150 кг\r\nНадежность - 70%\r\n\r\n"
            "Миссия: Полет\r\nОписание полета.\r\nПолезная нагрузка: Зонд\r\nНаграды: \r\n"
            "20 ❤ \r\n30 🧪 за 4 месяцев\r\n300К🪙\r\n\r\n");
}

}  // namespace
