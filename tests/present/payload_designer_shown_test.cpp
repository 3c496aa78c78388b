// What the payload designer, its device list, the fleet and the payload card show, read from the
// world without a window.
#include "present/payload_designer_shown.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "common/design_test_world.h"
#include "common/game_fixture.h"
#include "common/mission_test_world.h"
#include "mechanics/design/payload_design.h"
#include "model/components.h"
#include "present/design_card_shown.h"
#include "present/fleet_list_shown.h"

namespace {
using Names = std::vector<std::string>;

// Checks the records behind the payload designer, its device list, the fleet list and the payload
// card. The first fixture runs on a whole test game and covers the designer; the second, further
// down, uses the small mission world for the fleet and the cards. PayloadDesignerShown takes the
// world and no project, so it describes the project built just before the call. The tests put
// components on or take them off by hand, then read the record again.
class PayloadDesigner : public ::testing::Test {
 protected:
  TECSWorld& W() { return Game.W(); }
  Names DeviceChoices(TECSEntity project, int32_t slot) {
    Names names;
    for (const TECSEntity e : PayloadDeviceChoices(project, slot))
      names.push_back(e.Get<TDevice>().name);
    return names;
  }
  static bool Offers(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  // GoogleTest makes a new fixture object for each test, so each starts with its own game and no
  // change carries over.
  TTestGame Game = NewTestGame();
};

TEST_F(PayloadDesigner, ANewProjectIsEmptyAndCannotStartYet) {
  const TECSEntity project = NewPayloadProject(W());
  const TPayloadDesignerShown view = ::PayloadDesignerShown(W());
  EXPECT_EQ(view.Project, project);
  EXPECT_TRUE(view.Saved.IsNull());
  EXPECT_TRUE(view.Editable);
  // The suffix belongs to the shown name only; the project's stored name goes without it.
  EXPECT_EQ(view.Name, project.Get<TPayloadProject>().name + " (новый)");
  EXPECT_EQ(view.Start, TStartButtonState::NoHull);
  EXPECT_EQ(view.StartText, "Начать разработку");
  EXPECT_EQ(view.Memo, "Выберите тип аппарата");
  EXPECT_EQ(view.Slots, 0);
  EXPECT_EQ(view.Reliability, 0);
  EXPECT_TRUE(view.Hull.IsNull());
  EXPECT_EQ(view.Energy, EnergySourceNamed(W(), "Химические батареи"));

  // At the start only the research rocket is open, and batteries need no research.
  ASSERT_EQ(PayloadHullChoices(W()).size(), 1u);
  EXPECT_EQ(PayloadHullChoices(W())[0], HullNamed(W(), "Исследовательская ракета"));
  const auto sources = PayloadEnergyChoices(W());
  // The size is asserted before the element is read, because indexing an empty vector is
  // undefined.
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0], EnergySourceNamed(W(), "Химические батареи"));
}

TEST_F(PayloadDesigner, SlotsSummaryAndStartFollowTheHull) {
  // "ЛК" (9000 kg, 2200K, 8 months, 60 energy) with a camera (20 kg, 30K, 1 month, 3 energy) on
  // chemical batteries sized for 63 energy: 10 + 5 × 63 = 325 kg, 10 + 2 × 63 = 136K. The summary
  // gives the figures before the global bonuses, the start button after them.
  const struct {
    const char* Case;
    // Both bonuses are percentages added to 100, so -20 leaves 80 of every 100 and -25 leaves 75.
    int32_t CostBonus, TimeBonus;
    std::string StartText;
  } cases[] = {
      {"no bonus", 0, 0, "Начать разработку (2366К🪙, 8 мес.)"},
      // 2366 × 80 / 100 = 1892.8 and 8 × 75 / 100 = 6, both truncated.
      {"cheaper and faster", -20, -25, "Начать разработку (1892К🪙, 6 мес.)"},
  };
  for (const auto& c : cases) {
    // The bonuses live on the player and outlast a row, so each row writes both of them, zeros
    // included.
    auto& bonuses = W().SingletonEntity<TCurrentPlayer>().GetPtr<TPermanentGlobalBonuses>().v;
    bonuses[size_t(TGlobalBonus::PayloadCost)] = c.CostBonus;
    bonuses[size_t(TGlobalBonus::PayloadTime)] = c.TimeBonus;
    PayloadProject(W(), "ЛК", "Химические батареи", {"Камера"});
    Game.Refresh();
    const TPayloadDesignerShown view = ::PayloadDesignerShown(W());
    // The hull has three slots and one device was given, so the empty ones must still be listed.
    EXPECT_EQ(view.SlotTexts, (Names{"Слот 1: Камера", "Слот 2: пусто", "Слот 3: пусто"}))
        << c.Case;
    // Mass is 9000 + 20 + 325 = 9345 and cost is 2200 + 30 + 136 = 2366. The time stays at the
    // hull's 8 months, as the camera's one month is not added. Both rows expect the same memo,
    // because the bonuses reach only the start button.
    EXPECT_EQ(view.Memo,
              "Масса: 9345 кг\r\nСтоимость: 2366К, cрок создания: 8 мес.\r\nЭнергия: 63\r\n"
              "Энергосистема: Химические батареи (325 кг)")
        << c.Case;
    EXPECT_EQ(view.Start, TStartButtonState::Ready) << c.Case;
    EXPECT_EQ(view.StartText, c.StartText) << c.Case;
  }
}

TEST_F(PayloadDesigner, TheDeviceListLeavesOutWhatCannotGoInTheSlot) {
  // Devices have to be researched to be offered. The radar is left out of this list so that its
  // absence can be checked below.
  for (const char* name : {"Камера", "СЖО", "Грузовой отсек", "Система пожаротушения"})
    Researched(DeviceNamed(W(), name));
  // A capsule takes life support and fire suppression; a satellite neither.
  const TECSEntity capsule = PayloadProject(W(), "Союз", "Химические батареи",
                                            {"Камера", "Грузовой отсек"});
  // Slots count from 1. The camera sits in slot 1 and the cargo bay in slot 2, so slot 3 is free
  // and shows what the other slots rule out.
  const Names slot1 = DeviceChoices(capsule, 1), slot3 = DeviceChoices(capsule, 3);
  EXPECT_TRUE(Offers(slot1, "Камера")) << "the slot's own device";
  EXPECT_FALSE(Offers(slot3, "Камера")) << "fitted at another slot";
  EXPECT_TRUE(Offers(slot1, "Грузовой отсек") && Offers(slot3, "Грузовой отсек")) << "stacks";
  EXPECT_TRUE(Offers(slot3, "СЖО") && Offers(slot3, "Система пожаротушения"));
  EXPECT_FALSE(Offers(slot3, "Радар")) << "not researched";

  // The same devices are still researched, so what is missing from this list comes from the change
  // of hull.
  const TECSEntity satellite = PayloadProject(W(), "ПС-1", "Химические батареи", {});
  const Names offered = DeviceChoices(satellite, 1);
  EXPECT_FALSE(Offers(offered, "СЖО"));
  EXPECT_FALSE(Offers(offered, "Система пожаротушения"));
  EXPECT_TRUE(Offers(offered, "Камера"));
  EXPECT_TRUE(DeviceChoices(NewPayloadProject(W()), 1).empty()) << "no hull, no slots";
}

TEST_F(PayloadDesigner, ASavedDesignIsShownReadOnly) {
  W().SingletonEntity<TCurrentPlayer>().GetPtr<TMoney>().v = 1000;
  const TECSEntity project = PayloadProject(W(), "Исследовательская ракета",
                                            "Химические батареи", {});
  // Starting the work fills Saved, and from then on the page describes that design and cannot be
  // edited.
  ASSERT_TRUE(StartPayloadDesignWork(project));
  const TPayloadDesignerShown designing = ::PayloadDesignerShown(W());
  EXPECT_FALSE(designing.Editable);
  ASSERT_FALSE(designing.Saved.IsNull());
  EXPECT_EQ(designing.Name, designing.Saved.Get<TPayloadProject>().name);
  EXPECT_EQ(designing.Start, TStartButtonState::InDevelopment);
  // No month has passed since the start, hence 0 of the 2 months.
  EXPECT_EQ(designing.StartText, "Идет разработка (0/2 мес.)");
  EXPECT_FALSE(designing.TestEnabled);
  EXPECT_EQ(designing.ProblemsText, "Проблемы");

  const TECSEntity saved = designing.Saved;
  // Taking off TDesigning ends the development without playing its months. The archive and testing
  // marks then change the name, the archive button and the test button independently.
  saved.Remove<TDesigning>();
  saved.Add(TPayloadArchived{});
  saved.Add(TDesignTesting{});
  const TPayloadDesignerShown done = ::PayloadDesignerShown(W());
  EXPECT_EQ(done.Start, TStartButtonState::Hidden);
  EXPECT_EQ(done.Name, saved.Get<TPayloadProject>().name + " (архив)");
  EXPECT_EQ(done.ArchiveText, "Из архива");
  EXPECT_TRUE(done.TestEnabled);
  EXPECT_EQ(done.TestText, "Испытания ✓ +1🔧/мес");
}

// Starts a world without a payload design, so that a test can see the empty fleet first and then
// add its own.
class PayloadFleetAndCards : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(PayloadFleetAndCards, TheEmptyFleetSaysWhy) {
  // The second argument picks the archive instead of the active list. An empty list has three
  // explanations: no design exists, the archive holds nothing, or every design is archived.
  EXPECT_EQ(PayloadFleetListShown(World, false).EmptyText, "Нет ПН. Создайте первую ПН.");
  EXPECT_EQ(PayloadFleetListShown(World, true).EmptyText, "Архив пуст");
  const TECSEntity design = AddPayloadDesign(Hull);
  EXPECT_EQ(PayloadFleetListShown(World, false).Designs, std::vector<TECSEntity>{design});
  EXPECT_EQ(PayloadFleetListShown(World, false).EmptyText, "");
  design.Add(TPayloadArchived{});
  EXPECT_EQ(PayloadFleetListShown(World, false).EmptyText, "Нет ПН в списке. Все ПН в архиве.");
  EXPECT_EQ(PayloadFleetListShown(World, true).Designs, std::vector<TECSEntity>{design});
}

TEST_F(PayloadFleetAndCards, TheCardInTheFleetAndOnAMission) {
  const TECSEntity camera = AddDevice("Камера");
  // The figures given here come back on the card: 1500 as the mass, 120 as the cost, 3 as the
  // months and 80 as the percentage.
  const TECSEntity design = AddPayloadDesign(Hull, {camera}, {"Спутник-Т", 1500, 120, 3}, 80);
  design.Add(TDesignXP{5});
  // A null mission asks for the card as the fleet shows it, with the test button and an action
  // that opens the design.
  TPayloadCardShown card = PayloadCardShown(design, TECSEntity::Null());
  EXPECT_EQ(card.Name, "Спутник-Т");
  EXPECT_EQ(card.Type, "Спутник · 1500 кг");
  EXPECT_EQ(card.Stats, "Приборы: Камера");
  EXPECT_TRUE(card.TestShown && card.TestEnabled && !card.XpShown);
  EXPECT_EQ(card.TestText, "5🔧");
  EXPECT_EQ(card.FitText, "Стоимость: 120K · Сборка: 3 мес. · Н: 80%");
  EXPECT_EQ(card.ActionText, "Открыть");
  EXPECT_EQ(card.Problems, TCardProblems::None);

  // Under test: the experience now and after the month; problems found and not solved.
  design.Add(TDesignTesting{});
  const TECSEntity found = AddProblem(design, 10, 10);
  found.GetPtr<TProblemInfo>().known.Include(TProblemFact::pfName);
  const TECSEntity catastrophic = AddProblem(design, 10, 10, TProblemDanger::pdCatastrophic);
  catastrophic.GetPtr<TProblemInfo>().known.Include(TProblemFact::pfName);
  AddProblem(design, 10, 10, TProblemDanger::pdCatastrophic);  // not found yet
  card = PayloadCardShown(design, TECSEntity::Null());
  EXPECT_TRUE(card.XpShown && !card.TestShown);
  // A month of testing adds one point, so 5 is followed by 6.
  EXPECT_EQ(card.XpText, "5🔧 -> 6🔧");
  EXPECT_EQ(card.Problems, TCardProblems::Open) << "its danger is not known yet";
  // Three problems exist, but the last has no known name and is not counted, which leaves 2.
  EXPECT_EQ(card.ProblemsText, "⚠ 2 нереш.");
  // A problem counts as critical only once its danger is known. It stays in the total as well, so
  // the text reads 2 with 1 of them critical.
  catastrophic.GetPtr<TProblemInfo>().known.Include(TProblemFact::pfDanger);
  EXPECT_EQ(PayloadCardShown(design, TECSEntity::Null()).ProblemsText, "⚠ 2 · 1 крит.");
  found.GetPtr<TProblemState>().solved = true;
  // Solving the ordinary problem lowers the total from 2 to 1, and the catastrophic one is still
  // open.
  EXPECT_EQ(PayloadCardShown(design, TECSEntity::Null()).ProblemsText, "⚠ 1 · 1 крит.");

  const TECSEntity mission = AddMission("Спутник", {{"Орбита", 1}});
  mission.Put(TMissionStatus::SelectingPayload);
  card = PayloadCardShown(design, mission);
  // The design is still under test here. Passing a mission is what hides both the experience and
  // the test button.
  EXPECT_FALSE(card.XpShown || card.TestShown);
  EXPECT_EQ(card.Fit, TCardFit::Fits);
  EXPECT_EQ(card.FitText, "Подходит для миссии");
  EXPECT_TRUE(card.ActionEnabled);
  EXPECT_EQ(card.ActionText, "Выбрать");
  mission.Put(TMissionStatus::BuildingPayload);
  card = PayloadCardShown(design, mission);
  EXPECT_EQ(card.ActionText, "Выбрано");
  // Once the mission has moved on to building, the button only states the choice and cannot be
  // pressed.
  EXPECT_FALSE(card.ActionEnabled);

  design.Add(TDesigning{4});
  design.Add(TFutureEvent{Date() + 3, "Разработка"});
  card = PayloadCardShown(design, TECSEntity::Null());
  // The work takes 4 months and its event is 3 months away, so 4 - 3 = 1 month is done.
  EXPECT_EQ(card.FitText, "Идет разработка (1/4 мес.)");
}

}  // namespace
