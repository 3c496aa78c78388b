// What the rocket designer, its engine picker, the fleet and the rocket cards show, read from
// the world without a window.
#include "present/rocket_designer_shown.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/actions/design_actions.h"
#include "mechanics/actions/rocket_designer_actions.h"
#include "mechanics/research/research.h"
#include "model/components.h"
#include "present/fleet_list_shown.h"
#include "present/rocket_card_shown.h"

namespace {

// Drives the rocket designer through its actions and checks what the designer, engine picker, mass
// list, fleet list and rocket cards then show. Two entities matter throughout: the working design,
// which the designer edits, and the saved rocket that StartRocketDevelopment leaves behind.
// Actions change the world, Game.Refresh follows where derived figures are to be read, and the
// view functions return a fresh snapshot. A view taken before an action therefore stays as it was
// and has to be read again.
class RocketDesigner : public ::testing::Test {
 protected:
  // The engine's research is completed before the design is made, and the asserts stop a test
  // whose start would be wrong.
  void SetUp() override {
    // The first engine researched, as at the start of a first game.
    TResearchRequired required;
    ASSERT_TRUE(Engine("ОРМ-65").TryGet(required));
    // An engine isn't marked itself: the node it requires is, and Put writes that mark without
    // spending science or turns.
    TECSEntity{&W(), required.e.Id}.Put(TResearchComplete{});
    ASSERT_TRUE(NewRocketDesign(W()).Ok());
    Game.Refresh();
  }
  TECSWorld& W() { return Game.W(); }
  // Looked up at every call instead of being kept, so tests see the current working design after
  // one has been saved or opened.
  TECSEntity Design() { return RocketWorkingDesign(W()); }
  TECSEntity Engine(const std::string& name) {
    for (auto [e, data] : W().Each<TEngineData>())
      if (data.name == name) return e;
    // An unknown name gives a null entity, so a renamed engine shows up as a failure in the calls
    // that use it.
    return TECSEntity::Null();
  }
  void ResearchAllEngines() {
    for (TECSEntity e : W().Storage<TEngineData>().Entities()) {
      TResearchRequired required;
      // Engines without a requirement have no node to complete and are passed over.
      if (e.TryGet(required)) TECSEntity{&W(), required.e.Id}.Put(TResearchComplete{});
    }
  }
  // The first rocket: two "ОРМ-65" on one stage for 65 kg, developed and saved.
  TECSEntity SaveFirstRocket() {
    // EXPECT is used because ASSERT returns without a value and so can't stand in a function that
    // returns one. A failure here is reported, but the steps after it still run.
    EXPECT_TRUE(SetStageEngine(Design(), 1, Engine("ОРМ-65")).Ok());
    EXPECT_TRUE(SetStageEngineCount(Design(), 1, 2).Ok());
    EXPECT_TRUE(SetDesignPayload(Design(), 65).Ok());
    // The design is refreshed between the last edit and the start of development, so keep this
    // order.
    Game.Refresh();
    EXPECT_TRUE(StartRocketDevelopment(Design(), "Ракета-1").Ok());
    Game.Refresh();
    // The working design remembers which saved rocket it belongs to; the entity returned is that
    // rocket, not the design on screen.
    return TECSEntity{&W(), Design().Get<TUsedTemplate>().v.Id};
  }

  TTestGame Game = NewTestGame();
};

// Fixes the defaults other tests build on, above all the payload of 80 kg, which comes back in the
// kick stage and mass list tests.
TEST_F(RocketDesigner, ANewDesignIsOneStageFor80KgWithoutAnEngine) {
  const TRocketDesignerShown view = RocketDesignerShown(Design());
  EXPECT_TRUE(view.editable);
  EXPECT_TRUE(view.saved.IsNull());
  EXPECT_TRUE(view.name.ends_with(" (новый)")) << view.name;
  EXPECT_TRUE(view.startShown);
  EXPECT_EQ(view.startText, "Начать разработку");
  EXPECT_EQ(view.payload, 80);
  EXPECT_EQ(view.type, TRocketType::Stages1);
  // Only the one-stage type is open at the start of a game.
  EXPECT_EQ(view.types, std::vector<TRocketType>{TRocketType::Stages1});
  EXPECT_TRUE(view.stages[0].active);
  for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(view.stages[i].active) << i;
  EXPECT_EQ(view.memo, "Ступень 1: двигатель не выбран");
  EXPECT_FALSE(view.reliabilityKnown);
  EXPECT_EQ(view.engineCounts, std::vector<int32_t>{1});
}

// Most figures are checked by their wording or range, not their value, so new engine data need not
// break the test. Reliability must lie above 0 and below the 70 of a single engine, because a
// second engine adds a second chance to fail.
TEST_F(RocketDesigner, AValidDesignShowsItsStageFiguresSummaryAndPrice) {
  ASSERT_TRUE(SetStageEngine(Design(), 1, Engine("ОРМ-65")).Ok());
  ASSERT_TRUE(SetStageEngineCount(Design(), 1, 2).Ok());
  ASSERT_TRUE(SetDesignPayload(Design(), 65).Ok());
  Game.Refresh();
  const TRocketDesignerShown view = RocketDesignerShown(Design());
  EXPECT_EQ(view.stages[0].engine, "2x ОРМ-65");
  EXPECT_EQ(view.stages[0].engineCount, 2);
  EXPECT_FALSE(view.stages[0].mass.empty());
  EXPECT_TRUE(view.stages[0].deltaV.ends_with(" м/с"));
  EXPECT_TRUE(view.memo.starts_with("Стоимость ")) << view.memo;
  EXPECT_NE(view.memo.find("Для нагрузки 65 кг ΔV: "), std::string::npos) << view.memo;
  EXPECT_NE(view.memo.find("Требуемая стартовая площадка: "), std::string::npos) << view.memo;
  EXPECT_TRUE(view.reliabilityKnown);
  EXPECT_GT(view.reliability, 0);
  EXPECT_LT(view.reliability, 70);  // two engines of 70 % each
  EXPECT_TRUE(view.startText.starts_with("Начать разработку (")) << view.startText;
  EXPECT_EQ(view.engineCounts, std::vector<int32_t>{2});
}

TEST_F(RocketDesigner, AKickStageOffersOnlyRestartableEnginesAndKeepsASecondMass) {
  // A new game opens the one-stage type alone, so both types used below are unlocked by hand.
  W().SingletonRef<TUnlockedRocketTypes>().types.Include(TRocketType::RB);
  W().SingletonRef<TUnlockedRocketTypes>().types.Include(TRocketType::Stages2);
  ResearchAllEngines();
  ASSERT_TRUE(SetRocketType(Design(), TRocketType::RB).Ok());
  Game.Refresh();
  const TRocketDesignerShown view = RocketDesignerShown(Design());
  EXPECT_TRUE(view.kickStage);
  // A kick stage carries a second mass, which starts at 80, the same as the default payload.
  EXPECT_EQ(view.maxMass, 80);
  EXPECT_TRUE(view.stages[0].active);
  EXPECT_FALSE(view.stages[1].active);
  const std::vector<TECSEntity> kick = EngineChoices(Design(), 1);
  // Without this guard the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(kick.empty());
  for (TECSEntity e : kick) EXPECT_TRUE(e.Has<TEngineRestartable>()) << e.Get<TEngineData>().name;

  // A launcher: atmospheric engines on stage 1 only, every researched engine above it.
  ASSERT_TRUE(SetRocketType(Design(), TRocketType::Stages2).Ok());
  // No refresh is needed after the change of type: the choices follow the design's type and the
  // stage number directly.
  const std::vector<TECSEntity> first = EngineChoices(Design(), 1);
  const std::vector<TECSEntity> second = EngineChoices(Design(), 2);
  for (TECSEntity e : first) EXPECT_TRUE(e.Has<TEngineAtmospheric>()) << e.Get<TEngineData>().name;
  // Strictly fewer, so at least one engine must be unfit for the first stage; otherwise the filter
  // would go untested.
  EXPECT_LT(first.size(), second.size());
  EXPECT_EQ(second.size(), size_t(W().Count<TEngineData>()));
}

TEST_F(RocketDesigner, ThePickerOffersOnlyResearchedEngines) {
  for (TECSEntity e : EngineChoices(Design(), 1)) EXPECT_TRUE(IsResearched(e));
  const std::vector<TECSEntity> atStart = EngineChoices(Design(), 1);
  // Guards atStart[0] below as well as the point of the test, since an empty picker would also
  // hold no unresearched engine.
  ASSERT_FALSE(atStart.empty());
  EXPECT_LT(atStart.size(), size_t(W().Count<TEngineData>()));
  EXPECT_NE(EngineDetails(atStart[0]).find("Тяга: "), std::string::npos);
}

// Zero is the answer for anything that isn't a mass, so callers need one check. Blanks around a
// number are accepted, but "12kg" and "1.5" are refused whole, not read as 12 and 1. "99999999999"
// is beyond a 32-bit integer and also gives 0 instead of a wrapped number.
TEST(RocketDesignerMass, OnlyAWholeNumberAboveZeroIsAMass) {
  const struct {
    const char* typed;
    int32_t mass;
  } cases[] = {{"65", 65},  {" 120 ", 120}, {"0", 0},   {"-5", 0},  {"abc", 0},
               {"12kg", 0}, {"", 0},        {"1.5", 0}, {"99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(ParseMass(c.typed), c.mass) << c.typed;
}

TEST_F(RocketDesigner, MassListsHoldTheDesignAndPayloadMassesLightestFirst) {
  const std::vector<TMassItem> items = DesignMassItems(W(), Design());
  // At least one mass and the closing entry must be there, which also makes back() valid.
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items.back().text, EnterMassText);
  // The last entry invites the player to type a mass; its -1 can't be mistaken for a real one, and
  // the loop below stops before it.
  EXPECT_EQ(items.back().mass, -1);
  bool hasDesignPayload = false;
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    hasDesignPayload = hasDesignPayload || items[i].mass == 80;
    if (i > 0) {
      // Strictly lighter, so the list holds no mass twice, even where several designs share one.
      EXPECT_LT(items[i - 1].mass, items[i].mass);
    }
  }
  EXPECT_TRUE(hasDesignPayload);
}

// An empty list has three texts: no rocket at all, an empty archive, and rockets that exist but
// are all archived. The rocket is taken through these by saving it and toggling its archive mark,
// and a list that has something to show gives an empty text.
TEST_F(RocketDesigner, FleetTextsFollowWhatIsSavedAndArchived) {
  EXPECT_EQ(RocketFleetListShown(W(), false).EmptyText, "Нет ракет. Создайте первую ракету.");
  EXPECT_EQ(RocketFleetListShown(W(), true).EmptyText, "Архив пуст");
  const TECSEntity saved = SaveFirstRocket();
  EXPECT_EQ(RocketFleetListShown(W(), false).Designs, std::vector<TECSEntity>{saved});
  EXPECT_EQ(RocketFleetListShown(W(), false).EmptyText, "");
  EXPECT_EQ(RocketFleetListShown(W(), true).EmptyText, "Архив пуст");
  ASSERT_TRUE(ToggleDesignArchive(saved).Ok());
  EXPECT_TRUE(RocketFleetListShown(W(), false).Designs.empty());
  EXPECT_EQ(RocketFleetListShown(W(), false).EmptyText, "Нет ракет в списке. Все ракеты в архиве.");
  EXPECT_EQ(RocketFleetListShown(W(), true).EmptyText, "");
  EXPECT_EQ(RocketCardShown(saved, TECSEntity::Null()).name, "Ракета-1 (архив)");
  // The same action brings the rocket back, so calling it twice restores the first state.
  ASSERT_TRUE(ToggleDesignArchive(saved).Ok());
  EXPECT_FALSE(IsDesignArchived(saved));
}

TEST_F(RocketDesigner, ASavedDesignOpensReadOnlyAndShowsItsDevelopment) {
  const TECSEntity saved = SaveFirstRocket();
  TRocketDesignerShown view = RocketDesignerShown(Design());
  // Starting development locks the working design: it now shows the saved rocket and refuses edits
  // with ReadOnlyDesign.
  EXPECT_FALSE(view.editable);
  EXPECT_EQ(view.saved, saved);
  EXPECT_EQ(view.name, "Ракета-1");
  EXPECT_TRUE(view.startShown);
  EXPECT_TRUE(view.startText.starts_with("Идет разработка (0/")) << view.startText;
  EXPECT_EQ(view.problemsText, "Проблемы");
  EXPECT_EQ(view.testText, "Испытания +1🔧/мес");
  // The test button is on the card but disabled, and the action gives the reason: a design can't
  // be tested while it is being developed.
  EXPECT_EQ(CanToggleDesignTest(saved).Code, TRefusal::DesignInDevelopment);
  EXPECT_EQ(CanEditRocketDesign(Design()).Code, TRefusal::ReadOnlyDesign);

  const TRocketCardShown card = RocketCardShown(saved, TECSEntity::Null());
  EXPECT_TRUE(card.fit.starts_with("Идет разработка (0/")) << card.fit;
  EXPECT_EQ(card.action, "Открыть");
  EXPECT_TRUE(card.testShown);
  EXPECT_FALSE(card.testEnabled);
  EXPECT_EQ(card.test, "0🔧");

  // Once developed, a saved design is no longer started: the button goes, the test starts.
  for (int i = 0; i < 30 && saved.Has<TDesigning>(); ++i) Game.NextTurn();
  // The loop above gives up after 30 turns, so a development that never ends fails here instead of
  // hanging.
  ASSERT_FALSE(saved.Has<TDesigning>());
  // The saved rocket is opened again before the view is read, so that the designer shows it in its
  // developed state.
  ASSERT_TRUE(OpenRocketDesign(saved).Ok());
  view = RocketDesignerShown(Design());
  EXPECT_FALSE(view.startShown);
  ASSERT_TRUE(ToggleDesignTest(saved).Ok());
  view = RocketDesignerShown(Design());
  EXPECT_EQ(view.testText, "Испытания ✓ +1🔧/мес");
  const TRocketCardShown tested = RocketCardShown(saved, TECSEntity::Null());
  EXPECT_TRUE(tested.xpShown);
  // While a test runs, the experience line takes the place of the test button and shows the step
  // from 0 to 1.
  EXPECT_FALSE(tested.testShown);
  EXPECT_EQ(tested.xp, "0🔧 -> 1🔧");
  EXPECT_TRUE(tested.fit.starts_with("Стоимость: ")) << tested.fit;
}

// The working design isn't a saved rocket and the player isn't a design at all; both are refused
// with the same code, and archiving refuses the working design too.
TEST_F(RocketDesigner, OpeningRefusesAnythingButASavedRocket) {
  EXPECT_EQ(OpenRocketDesign(Design()).Code, TRefusal::WrongTarget);
  EXPECT_EQ(OpenRocketDesign(Game.Player()).Code, TRefusal::WrongTarget);
  EXPECT_EQ(CanToggleDesignArchive(Design()).Code, TRefusal::WrongTarget);
}

// The kick stage gets no engine, so the card reports an unfinished design instead of figures. With
// no mission given, the fit line stays empty, yet the card can still be opened.
TEST_F(RocketDesigner, AKickStageCardWithoutAMissionOrAFinishedDesign) {
  W().SingletonRef<TUnlockedRocketTypes>().types.Include(TRocketType::RB);
  ASSERT_TRUE(SetRocketType(Design(), TRocketType::RB).Ok());
  Game.Refresh();
  const TRocketCardShown view = KickStageCardShown(Design(), TECSEntity::Null());
  EXPECT_EQ(view.type, "Разгонный блок");
  EXPECT_EQ(view.stats, "Проектирование не завершено");
  EXPECT_EQ(view.fit, "");
  EXPECT_EQ(view.action, "Открыть");
}

}  // namespace
