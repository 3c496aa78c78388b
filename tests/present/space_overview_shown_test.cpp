// What the space overview shows, asked of the engine without a window: its Bases button, the
// coming events, the body strip's dots and counts, the lists of cards and the two offer rules.
#include "present/space_overview_shown.h"

#include <gtest/gtest.h>

#include "common/mission_test_world.h"
#include "mechanics/actions/mission_actions.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"

namespace {

using TList = std::vector<TECSEntity>;

class SpaceOverview : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Moon = AddBody("Луна", TSpaceRange::Lunar, {0, 12000, 0}, {12, 0});
    Pluto = AddBody("Плутон", TSpaceRange::Outer, {0, 40000, 0}, {12, 0});  // out of reach
    Start();
  }
  TECSEntity OrbitMission(const std::string& name, TECSEntity body, bool primary = true) {
    const TECSEntity mission =
        AddMission(name, {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 5000}});
    mission.GetPtr<TMission>().body = body;
    if (!primary) mission.Remove<TIsPrimary>();
    return mission;
  }
  TSpaceOverviewShown Shown(TSpaceView view = TSpaceView::svActive,
                            uint32_t body = TECSEntity::NullId) {
    return SpaceOverviewShown(World, view, body);
  }
  TECSEntity Moon, Pluto;
};

TEST_F(SpaceOverview, ComingEventsAreListedSoonestFirstWithTheirDates) {
  for (const auto& [month, text] :
       std::vector<std::pair<int32_t, std::string>>{{30, "Поздно"}, {7, "Первое"}, {12, "Второе"},
                                                    {7, "Тоже первое"}})
    World.NewEntity().Add(TFutureEvent{month, text});
  const TSpaceOverviewShown shown = Shown();
  EXPECT_EQ(shown.Date, "Январь 1955");
  // The budget review is the world's own coming event.
  EXPECT_EQ(shown.Events,
            (std::vector<std::string>{"Август 1955 Первое", "Август 1955 Тоже первое",
                                      "Январь 1956 Второе", "Июль 1957 Поздно",
                                      "Январь 1960 Пересмотр бюджета"}));
}

TEST_F(SpaceOverview, TheStripHoldsTheBodiesInReachWithTheirOffersAndMissionsUnderWay) {
  const TECSEntity offer = OrbitMission("Спутник", Earth);
  const TECSEntity accepted = OrbitMission("Орбита-2", Moon);
  const TECSEntity complete = OrbitMission("Орбита-3", Moon);
  const TECSEntity failed = OrbitMission("Орбита-4", Moon);
  OrbitMission("Далеко", Pluto);
  ASSERT_TRUE(AcceptMission(accepted));
  complete.Add(TMissionStatus::Complete);
  failed.Add(TMissionStatus::Failed);
  (void)offer;
  // Earth: one offer, nothing under way; the Moon: two accepted and not complete (a failed one
  // counts until it is removed), its offers all taken; Pluto is out of the antenna's reach.
  EXPECT_EQ(Shown().Tiles, (std::vector<TBodyTileShown>{{Earth, true, 0}, {Moon, false, 2}}));

  // A finished programme mission is no longer on offer, so its body's dot goes out.
  offer.Add(TPrimaryFinished{0});
  EXPECT_FALSE(Shown().Tiles[0].Offer);
}

TEST_F(SpaceOverview, EachListHoldsItsCardsForThePickedBody) {
  const TECSEntity earthOffer = OrbitMission("Спутник", Earth, false);
  const TECSEntity moonProgramme = OrbitMission("Луна-1", Moon);
  const TECSEntity earthProgramme = OrbitMission("Восток", Earth);
  const TECSEntity underWay = OrbitMission("Орбита-2", Moon);
  const TECSEntity done = OrbitMission("Орбита-3", Earth);
  ASSERT_TRUE(AcceptMission(underWay));
  done.Add(TMissionStatus::Complete);

  const struct {
    TSpaceView View;
    TECSEntity Body;
    TList Missions;
  } cases[] = {
      {TSpaceView::svActive, {}, {underWay}},
      {TSpaceView::svActive, Moon, {underWay}},
      {TSpaceView::svActive, Earth, {}},
      // Programme missions first, each group in storage order.
      {TSpaceView::svMissions, {}, {moonProgramme, earthProgramme, earthOffer}},
      {TSpaceView::svMissions, Earth, {earthProgramme, earthOffer}},
  };
  for (const auto& c : cases) {
    const uint32_t body = c.Body.IsNull() ? TECSEntity::NullId : c.Body.Id;
    EXPECT_EQ(SpaceCardsShown(World, c.View, body).Missions, c.Missions)
        << int(c.View) << " " << body;
  }
}

TEST_F(SpaceOverview, AnEmptyActiveListSaysWhereTheNextMissionComesFrom) {
  EXPECT_EQ(Shown().Cards.Hint,
            "Нет миссий в работе.\nНажмите «Миссии» выше и примите одну из предложенных.");
  EXPECT_EQ(Shown(TSpaceView::svActive, Moon.Id).Cards.Hint,
            "Нет миссий к этому телу.\nНажмите «Миссии» выше и примите одну из предложенных.");
  EXPECT_EQ(Shown(TSpaceView::svMissions).Cards.Hint, "");
}

TEST_F(SpaceOverview, BasesShowOnceABaseModuleIsResearchedEachStationBeforeItsModules) {
  const TECSEntity node = AddNode("Орбитальная станция", 100);
  node.Add(TBaseModule{});
  // Without the research the Bases button is hidden and its list falls back to the active one.
  EXPECT_FALSE(Shown(TSpaceView::svBases).BasesShown);
  EXPECT_EQ(Shown(TSpaceView::svBases).View, TSpaceView::svActive);
  node.Add(TResearchComplete{});
  EXPECT_TRUE(Shown(TSpaceView::svBases).BasesShown);
  EXPECT_EQ(Shown(TSpaceView::svBases).View, TSpaceView::svBases);

  const TECSEntity earthStation = OrbitMission("Салют", Earth);
  const TECSEntity moonStation = OrbitMission("Лунная база", Moon);
  const TECSEntity unbuilt = OrbitMission("Проект", Earth);
  for (const TECSEntity station : {earthStation, moonStation, unbuilt}) station.Add(TIsBase{});
  earthStation.Add(TPrimaryFinished{0});
  moonStation.Add(TPrimaryFinished{0});
  const TECSEntity moonModule = OrbitMission("Модуль у Луны", Moon);
  const TECSEntity earthModule = OrbitMission("Модуль", Earth);
  const TECSEntity unbuiltModule = OrbitMission("Модуль в проекте", Earth);
  for (const TECSEntity module : {moonModule, earthModule, unbuiltModule})
    module.Add(TStationModule{earthStation});
  moonModule.Add(TPrimaryFinished{0});
  earthModule.Add(TPrimaryFinished{0});

  using B = TBaseCardShown;
  EXPECT_EQ(Shown(TSpaceView::svBases).Cards.Bases,
            (std::vector<B>{{earthStation, false}, {moonModule, true}, {earthModule, true},
                            {moonStation, false}}));
  // A body picked on the strip keeps a module of its own under another body's station.
  EXPECT_EQ(Shown(TSpaceView::svBases, Moon.Id).Cards.Bases,
            (std::vector<B>{{moonModule, true}, {moonStation, false}}));
}

TEST_F(SpaceOverview, ABodyNoLongerOnTheStripPicksNone) {
  EXPECT_EQ(Shown(TSpaceView::svActive, Moon.Id).Body, Moon.Id);
  EXPECT_EQ(Shown(TSpaceView::svActive, Pluto.Id).Body, TECSEntity::NullId);
  EXPECT_EQ(Shown(TSpaceView::svActive, 99999).Body, TECSEntity::NullId);
}

// An offer on offer lights its body's dot and stands on the offers list even when it cannot be
// accepted yet; the tab glows only for one that can be accepted now.
TEST(OfferRules, AnOfferOnOfferIsNotAlwaysAcceptableNow) {
  const struct {
    const char* Case;
    bool OnOffer, Acceptable;
  } cases[] = {
      {"plain offer", true, true},
      {"research missing", true, false},
      {"every slot taken", true, false},
      {"accepted", false, false},
      {"crewed, no cosmonaut centre", false, false},
      {"programme finished", false, false},
  };
  for (const auto& c : cases) {
    TMissionWorld w;
    const TECSEntity mission =
        w.AddMission("Спутник", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 5000}});
    const std::string what = c.Case;
    if (what == "research missing")
      mission.GetPtr<TPayloadRequirement>().scClass = TSCClass::scCapsule;
    if (what == "crewed, no cosmonaut centre") mission.GetPtr<TMission>().crew = 1;
    if (what == "programme finished") mission.Add(TPrimaryFinished{0});
    w.Start();
    if (what == "every slot taken") w.World.SingletonEntity<TMaxMissions>().Set(TMaxMissions{0});
    if (what == "accepted") {
      ASSERT_TRUE(AcceptMission(mission));
    }
    EXPECT_EQ(MissionOnOffer(mission), c.OnOffer) << what;
    EXPECT_EQ(OfferAcceptableNow(w.World), c.Acceptable) << what;
    // Acceptable now is exactly what accepting asks.
    EXPECT_EQ(bool(CanAcceptMission(mission)), c.Acceptable) << what;
  }
}

}  // namespace
