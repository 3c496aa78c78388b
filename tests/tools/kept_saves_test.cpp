// Saves written by earlier versions of the game (tests/data/saves) stay loadable: each loads,
// holds the month it was saved in and a sound game, plays a month and stays sound. A change of the
// file format that older files no longer pass shows here first (and must bring a way to read
// them); storages added since are simply empty in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "mechanics/session/game_session.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "model/random_source.h"
#include "model/save_game.h"
#include "inspect/world_json.h"

namespace {

namespace fs = std::filesystem;

const fs::path KeptSaves = fs::path(ZELVORA_TEST_DATA) / "data" / "saves";

struct TKeptSave {
  const char* Slot;  // the file's name without ".sav"
  const char* Date;  // the month it holds
  int32_t MissionsInFlight;
};

const TKeptSave KeptSaveFiles[] = {
    {"new_game", "Январь 1955", 0},
    {"first_mission_in_flight", "Октябрь 1955", 1},
    {"autoplay_120_months", "Январь 1965", -1},
    {"autoplay_600_months", "Январь 2005", -1},
};

int32_t MissionsInFlight(TECSWorld& world) {
  int32_t n = 0;
  for (auto [e, status] : world.Each<TMissionStatus>())
    if (status == TMissionStatus::Flight) ++n;
  return n;
}

TEST(KeptSaves, EachLoadsSoundAndPlaysAMonth) {
  for (const TKeptSave& kept : KeptSaveFiles) {
    SCOPED_TRACE(kept.Slot);
    std::unique_ptr<TECSWorld> world = LoadGame(KeptSaves, kept.Slot);
    EXPECT_EQ(FormatGameDate(world->Singleton<TGameDate>().v), kept.Date);
    if (kept.MissionsInFlight >= 0) {
      EXPECT_EQ(MissionsInFlight(*world), kept.MissionsInFlight);
    }

    SeedRandom(7);
    TGameSession game = TGameSession::Start(std::move(world));
    EXPECT_EQ(CheckGame(game.World()), std::vector<std::string>{});
    const int32_t date = game.World().Singleton<TGameDate>().v;
    game.TakeTurn();
    game.Refresh();
    EXPECT_EQ(game.World().Singleton<TGameDate>().v, date + 1);
    EXPECT_EQ(CheckGame(game.World()), std::vector<std::string>{});
  }
}

}  // namespace
