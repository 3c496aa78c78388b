// Saving a game into a slot and loading it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "content/new_game.h"
#include "ecs/ecs_errors.h"
#include "ecs/persistence/world_file.h"
#include "model/component_list.h"
#include "model/save_game.h"

namespace fs = std::filesystem;

namespace {

// Saves games into slots of a temporary folder and checks what comes back, and what is refused.
// The fixture gives each test its own folder, and the helpers build either a small hand-made world
// or a full new game. Round trips are compared as whole world dumps or as file bytes, so a
// difference in any dumped part shows. The refusal tests spoil one thing in a fresh game, write it
// to a slot and expect LoadGame to throw ESaveError with an exact message. Missing game parts and
// values out of bounds are thus caught on loading, not on saving.
class SaveGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep tests that run at the same time, in one or several processes,
    // out of each other's folders.
    Folder = fs::temp_directory_path() /
             ("zelvora_model_" + std::to_string(::getpid()) + "_" + info->name());
    // Clears what an interrupted run with the same process id may have left, since some tests
    // expect their slots to be empty.
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }

  // Returns the raw bytes. A file that cannot be opened gives an empty string, so comparing two
  // missing files would pass.
  std::string ReadFile(std::string_view slot, std::string_view extension) const {
    std::ifstream in(SlotFile(Folder, slot, extension), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path Folder;
};

// Flattens the world into bytes, so one comparison covers its whole dumped state.
std::vector<uint8_t> Dump(const TECSWorld& world) {
  TBinaryWriter w;
  DumpWorld(world, w);
  return w.Data();
}

// A small game: the player, the date, a building, a mission with texts and references, and one
// released id so that the free list is not empty.
void BuildSmallGame(TECSWorld& world) {
  // Done before the first Add, so storages exist in catalogue order and not in the order this
  // function uses them.
  RegisterAllComponentStorages(world);
  const TECSEntity player = world.NewEntity();
  player.Add(TCurrentPlayer{});
  player.Add(TMoney{1500});
  player.Add(TAllowedRanges{TSpaceRanges{TSpaceRange::Suborbital, TSpaceRange::LowOrbit}});
  player.Add(TTotalGlobalBonuses{{5, 0, -10, 0, 0, 0, 0, 0, 25}});
  world.NewEntity().Add(TGameDate{134});
  const TECSEntity gone = world.NewEntity();
  gone.Add(TMoney{1});
  gone.RemoveAll();

  const TECSEntity building = world.NewEntity();
  building.Add(TBuildingDef{TBuildingKind::bkLaunchPad, "Стартовый стол", 1,
                            {{"Малый стол", 100, 0, 2}, {"Большой стол", 900, 40, 6}}});
  building.Add(TBuildingLevel{1});

  const TECSEntity body = world.NewEntity();
  body.Add(TSpaceBody{"Луна", 1.5f});
  body.Add(TSpaceRange::Lunar);
  const TECSEntity mission = world.NewEntity();
  // Holds a reference to the body made above and a null one, so the round trip covers both kinds.
  mission.Add(TMission{body, "Луна-1", "Облет Луны", TECSEntity::Null(), 0, TMissionKind::mkFlyby});
  mission.Add(TMissionStatus::SelectingRocket);
  TProblemLog log;
  log.logCount = 1;
  log.log[0] = {"Март 1966", "Найдена течь"};
  mission.Add(log);

  // The rest of what every game holds, so that it loads as a game.
  player.Add(TResearchPoints{0});
  player.Add(TSupportLevel{1});
  player.Add(TSupportPoints{50});
  player.Add(TUnlockedRocketTypes{});
  player.Add(TMaxAstronautLevel{0});
  player.Add(TPermanentGlobalBonuses{});
  world.NewEntity().Add(TMaxMissions{1});
  world.NewEntity().Add(TGlobalMissionId{1});
  world.NewEntity().Add(TRecalcBudget{});
}

}  // namespace

TEST_F(SaveGameTest, LoadedGameEqualsTheSavedOne) {
  TECSWorld world;
  BuildSmallGame(world);
  SaveGame(world, Folder, "Слот 1");

  // The .meta file starts with the UTF-8 byte order mark, followed by the date 134 as text.
  EXPECT_EQ(ReadFile("Слот 1", ".meta"), "\xEF\xBB\xBFМарт 1966");
  EXPECT_EQ(SlotListLine(Folder, "Слот 1"), "Слот 1 - Март 1966");

  const std::unique_ptr<TECSWorld> loaded = LoadGame(Folder, "Слот 1");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Dump(*loaded), Dump(world));
  EXPECT_EQ(CheckWorldInvariants(*loaded), "");
  EXPECT_EQ(loaded->Singleton<TGameDate>().v, 134);

  // References now point into the loaded world.
  const TECSEntity mission = loaded->Storage<TMission>().Entities().begin().operator*();
  const TMission m = mission.Get<TMission>();
  // A reference still tied to the saved world would give the right name too while that world
  // lives, so the pointer is checked first.
  EXPECT_EQ(m.body.World, loaded.get());
  EXPECT_EQ(m.body.Get<TSpaceBody>().name, "Луна");
  EXPECT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::SelectingRocket);
  EXPECT_EQ(mission.Get<TProblemLog>().log[0].text, "Найдена течь");
}

TEST_F(SaveGameTest, SavingTwiceKeepsTheSecondState) {
  TECSWorld world;
  BuildSmallGame(world);
  SaveGame(world, Folder, "Автосохранение");
  // 135 is one month after 134, so the slot line must move from March to April 1966 along with the
  // world.
  world.SingletonRef<TGameDate>().v = 135;
  world.SingletonRef<TMoney>().v = 7;
  SaveGame(world, Folder, "Автосохранение");

  EXPECT_EQ(SlotListLine(Folder, "Автосохранение"), "Автосохранение - Апрель 1966");
  const std::unique_ptr<TECSWorld> loaded = LoadGame(Folder, "Автосохранение");
  EXPECT_EQ(Dump(*loaded), Dump(world));
  EXPECT_EQ(loaded->Singleton<TMoney>().v, 7);
}

TEST_F(SaveGameTest, AWorldWithoutADateIsNotSaved) {
  TECSWorld world;
  world.NewEntity().Add(TMoney{5});
  // The slot's text comes from the game date, so saving cannot go on without one and fails with
  // EECSError.
  EXPECT_THROW(SaveGame(world, Folder, "Слот 2"), EECSError);
  // The failed save must not leave a world file behind, or the slot would look filled.
  EXPECT_FALSE(fs::exists(SlotFile(Folder, "Слот 2", ".sav")));
  EXPECT_EQ(SlotListLine(Folder, "Слот 2"), "Слот 2 - пусто");
}

TEST_F(SaveGameTest, DeletedAndMissingSlots) {
  TECSWorld world;
  BuildSmallGame(world);
  SaveGame(world, Folder, "Слот 3");
  EXPECT_TRUE(SaveSlotFilled(Folder, "Слот 3"));
  DeleteSave(Folder, "Слот 3");
  EXPECT_EQ(SlotListLine(Folder, "Слот 3"), "Слот 3 - пусто");
  EXPECT_FALSE(SaveSlotFilled(Folder, "Слот 3"));
  // This slot was never written, unlike the deleted one above; both must count as empty.
  EXPECT_FALSE(SaveSlotFilled(Folder, "Слот 4"));
  // The player reads why, in the game's language.
  EXPECT_THROW(LoadGame(Folder, "Слот 3"), ESaveError);
  try {
    LoadGame(Folder, "Слот 4");
    // Reached only if loading did not throw, as an exception leaves the block before this line.
    ADD_FAILURE() << "an empty slot loaded";
  } catch (const ESaveError& e) {
    EXPECT_STREQ(e.what(), "Слот 4 пуст");
  }
}

namespace {

std::unique_ptr<TECSWorld> NewGameWorld() {
  auto world = std::make_unique<TECSWorld>();
  CreateNewGame(*world);
  return world;
}

TECSEntity playerOf(TECSWorld& w) { return w.SingletonEntity<TCurrentPlayer>(); }

// Turns the outcome into a string, so success and refusal can be compared alike. Exceptions other
// than ESaveError pass through and fail the test.
std::string LoadGameError(const fs::path& folder, std::string_view slot) {
  try {
    LoadGame(folder, slot);
  } catch (const ESaveError& e) {
    return e.what();
  }
  return "loaded";
}

}  // namespace

// Saves write their storages in the catalogue's order, whatever order the game first used them
// in, so a game saved, loaded and saved again is the same file.
TEST_F(SaveGameTest, ANewGameSavedLoadedAndSavedAgainIsTheSameFile) {
  auto world = NewGameWorld();
  SaveGame(*world, Folder, "Слот 1");
  // The loaded world is a temporary that lives until the whole statement ends, long enough for the
  // second save.
  SaveGame(*LoadGame(Folder, "Слот 1"), Folder, "Слот 2");
  EXPECT_EQ(ReadFile("Слот 1", ".sav"), ReadFile("Слот 2", ".sav"));
}

// A file that decodes as a world but lacks what a game needs is refused like a broken file.
TEST_F(SaveGameTest, AWorldThatIsNotAGameIsRefused) {
  struct Case {
    const char* what;
    // A plain function pointer, so these lambdas cannot capture anything.
    void (*spoil)(TECSWorld&);
    std::string error;
  };
  const std::vector<Case> cases = {
      {"an empty world",
       [](TECSWorld& w) {
         // Walks the ids below CurId and strips their components, leaving a world that decodes but
         // has no player.
         for (uint32_t id = 0; id < w.CurId; ++id) w.Unpack(id).RemoveAll();
       },
       "Not a saved game: no TCurrentPlayer"},
      {"no money", [](TECSWorld& w) { playerOf(w).Remove<TMoney>(); }, "Not a saved game: no TMoney"},
      {"no date", [](TECSWorld& w) { w.SingletonEntity<TGameDate>().Remove<TGameDate>(); },
       "Not a saved game: no TGameDate"},
      {"money on another entity",
       [](TECSWorld& w) {
         // The world still has exactly one TMoney after both steps, so counting alone would accept
         // it; the refusal depends on who owns it.
         playerOf(w).Remove<TMoney>();
         w.NewEntity().Add(TMoney{5});
       },
       "Not a saved game: TMoney is not the player's"},
      {"two calendars", [](TECSWorld& w) { w.NewEntity().Add(TGameDate{3}); },
       "Not a saved game: TGameDate on 2 entities"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each case, so earlier damage cannot cause the error being checked.
    auto world = NewGameWorld();
    c.spoil(*world);
    // Takes the slot text ready-made. SaveGame would need the date, which some of these cases
    // remove.
    SaveWorldToSlot(*world, Folder, "Слот 4", "Январь 1955");
    EXPECT_EQ(LoadGameError(Folder, "Слот 4"), c.error);
  }
  // Writes a whole game over the last refused one, showing that the slot itself is not spoiled.
  SaveGame(*NewGameWorld(), Folder, "Слот 4");
  EXPECT_EQ(LoadGameError(Folder, "Слот 4"), "loaded");
}

// Counts of used slots beyond their fixed arrays are refused at loading, naming the field.
TEST_F(SaveGameTest, CountsBeyondTheirArraysAreRefused) {
  const auto withBad = [&](auto component, const char* error) {
    auto world = NewGameWorld();
    // Added on a new entity, so the rest of the game stays valid and the bad count is the only
    // cause for refusal.
    world->NewEntity().Add(component);
    SaveGame(*world, Folder, "Слот 5");
    EXPECT_EQ(LoadGameError(Folder, "Слот 5"), error);
  };
  TProblemLog log;
  log.logCount = 236;
  withBad(log, "Invalid value of TProblemLog.logCount in save file");
  TResearchMultiRequire multi;
  // 65538 is 65536 + 2, so a count cut to 16 bits before the check would pass as 2.
  multi.count = 65538;
  withBad(multi, "Invalid value of TResearchMultiRequire.count in save file");
  TPayloadConfig config;
  // One more than the array holds: the slots are numbered 0 to 14.
  config.deviceCount = 16;
  withBad(config, "Invalid value of TPayloadConfig.deviceCount in save file");
}

namespace {

// The argument serves only to name the component type; its value is not used. The storage must not
// be empty, because the first entity is taken without a check.
TECSEntity FirstWith(TECSWorld& w, auto probe) {
  using T = decltype(probe);
  return *w.Storage<T>().Entities().begin();
}

}  // namespace

// Values no game can reach (a level outside its building's table, a date outside the calendar, a
// negative mass, a NaN or an infinity) are refused as damaged at loading, naming the field; a
// game holding them would crash or overflow later (the computer player indexes the level tables).
TEST_F(SaveGameTest, ValuesNoGameReachesAreRefusedNamingTheirField) {
  constexpr int32_t Min = std::numeric_limits<int32_t>::min();
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  // NaN compares false with any number, so a check that only rejects values below or above a bound
  // would let it through.
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float Inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* field;
    // std::function is needed here because some of the lambdas capture pad or the constants' scope
    // by reference.
    std::function<void(TECSWorld&)> spoil;
  };
  // Finds the launch pad by kind, not by position. Without one it returns a null entity, which the
  // callers do not expect.
  const auto pad = [](TECSWorld& w) {
    for (TECSEntity b : w.Storage<TBuildingDef>().Entities())
      if (b.Get<TBuildingDef>().kind == TBuildingKind::bkLaunchPad) return b;
    return TECSEntity::Null();
  };
  const std::vector<Case> cases = {
      {"TBuildingLevel.v", [&](TECSWorld& w) { pad(w).Set(TBuildingLevel{-(1 << 30)}); }},
      {"TBuildingLevel.v",
       [&](TECSWorld& w) {
         // Levels are indexes from 0, so the size of the table is the first level beyond it.
         pad(w).Set(TBuildingLevel{int32_t(pad(w).Get<TBuildingDef>().levels.size())});
       }},
      {"TBuildingUpgrade.target", [&](TECSWorld& w) { pad(w).Put(TBuildingUpgrade{40}); }},
      {"TGameDate.v", [](TECSWorld& w) { w.SingletonRef<TGameDate>().v = Min; }},
      {"TMoney.v", [](TECSWorld& w) { w.SingletonRef<TMoney>().v = Min; }},
      {"TFutureEvent.v", [](TECSWorld& w) { w.NewEntity().Add(TFutureEvent{Min, "Разработка"}); }},
      {"TPlannedLaunch.date", [](TECSWorld& w) { w.NewEntity().Add(TPlannedLaunch{Max}); }},
      {"TMilitaryContract.MinMass",
       [](TECSWorld& w) {
         FirstWith(w, TMilitaryContract{}).GetPtr<TMilitaryContract>().MinMass = Min;
       }},
      {"TDevice.mass", [](TECSWorld& w) { FirstWith(w, TDevice{}).GetPtr<TDevice>().mass = -1; }},
      {"TSpaceBody.scienceMult",
       [&](TECSWorld& w) { FirstWith(w, TSpaceBody{}).GetPtr<TSpaceBody>().scienceMult = NaN; }},
      {"TContractTemplate.MaxDV",
       [&](TECSWorld& w) {
         FirstWith(w, TContractTemplate{}).GetPtr<TContractTemplate>().MaxDV = Inf;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto world = NewGameWorld();
    c.spoil(*world);
    // The text is fixed here, so writing does not depend on the date, which one case sets to the
    // lowest integer.
    SaveWorldToSlot(*world, Folder, "Слот 4", "Январь 1955");
    EXPECT_EQ(LoadGameError(Folder, "Слот 4"),
              std::string("Invalid value of ") + c.field + " in save file");
  }
  // The bounds leave room for every game: the last level of every building loads.
  auto world = NewGameWorld();
  // Walks the definitions while changing only the level component, so the storage being iterated
  // is not altered. The highest valid level is the table size less one.
  for (TECSEntity b : world->Storage<TBuildingDef>().Entities())
    b.Set(TBuildingLevel{int32_t(b.Get<TBuildingDef>().levels.size()) - 1});
  SaveGame(*world, Folder, "Слот 4");
  EXPECT_EQ(LoadGameError(Folder, "Слот 4"), "loaded");
}
