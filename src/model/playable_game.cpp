// The singletons and player components a started game relies on.
#include "model/playable_game.h"

#include <algorithm>

#include "model/component_list.h"

namespace {

// Judges whether a world can be played by reading component storages and returning text: empty
// means passed, otherwise the first failure found. Storages are looked up by name on a const
// world, and one that is absent counts as having no holders. CheckPlayableGame counts holders
// first and compares owners last, because the owner check takes the player's id from the first
// dense slot of TCurrentPlayer. CheckReachableState stands apart from those rules and compares
// building levels with each building's own level table.
template <class T> const TGenericECSStorage* StorageOf(const TECSWorld& world) {
  return world.FindStorage(TECSStorage<T>::StaticStorageName());
}

template <class T> int32_t HoldersOf(const TECSWorld& world) {
  const TGenericECSStorage* storage = StorageOf<T>(world);
  return storage != nullptr ? storage->DenseUsed : 0;
}

// Exactly one holder (or at most one when `optional`); the reason otherwise.
template <class T> std::string CheckSingleton(const TECSWorld& world, bool optional) {
  // With two holders the result is "<name> on 2 entities" even when `optional` is set; that flag
  // only forgives zero.
  const int32_t holders = HoldersOf<T>(world);
  const std::string name(TRecordInfo<T>::Name);
  if (holders == 0 && !optional) return "no " + name;
  if (holders > 1) return name + " on " + std::to_string(holders) + " entities";
  return {};
}

// The comma fold runs left to right and skips the remaining types once `why` is filled, so list
// order decides which failure is reported. The unnamed TTypeList argument exists only to deduce T.
template <class... T> std::string FirstOf(const TECSWorld& world, bool optional, TTypeList<T...>) {
  std::string why;
  ((why.empty() ? void(why = CheckSingleton<T>(world, optional)) : void()), ...);
  return why;
}

// Looks at dense slot 0 alone, so it settles ownership only for a component already known to have
// one holder; a second holder would go unnoticed.
template <class T> bool OnEntity(const TECSWorld& world, uint32_t id) {
  const TGenericECSStorage* storage = StorageOf<T>(world);
  return storage != nullptr && storage->DenseUsed > 0 && storage->Dense[0] == id;
}

template <class... T> std::string AllOnPlayer(const TECSWorld& world, uint32_t player, TTypeList<T...>) {
  std::string why;
  ((why.empty() && !OnEntity<T>(world, player)
        ? void(why = std::string(TRecordInfo<T>::Name) + " is not the player's")
        : void()),
   ...);
  return why;
}

// The player's state, each held once and by the player entity.
using TPlayerComponents =
    TTypeList<TMoney, TResearchPoints, TSupportLevel, TSupportPoints, TAllowedRanges,
              TUnlockedRocketTypes, TMaxAstronautLevel, TPermanentGlobalBonuses, TTotalGlobalBonuses>;
// The calendar, mission counter and limit and budget clock: each on an entity of its own.
using TWorldSingletons = TTypeList<TCurrentPlayer, TGameDate, TMaxMissions, TGlobalMissionId, TRecalcBudget>;
// At most one: the node being researched and the projects open in the two designers.
using TOptionalSingletons = TTypeList<TCurrentResearch, TSelectedRocketDesign, TSelectedPayloadDesign>;

}  // namespace

std::string CheckPlayableGame(const TECSWorld& world) {
  std::string why = FirstOf(world, false, TWorldSingletons{});
  if (why.empty()) why = FirstOf(world, false, TPlayerComponents{});
  if (why.empty()) why = FirstOf(world, true, TOptionalSingletons{});
  // Dereferenced without a null test: getting here means the first check found exactly one
  // TCurrentPlayer, so the storage exists and slot 0 is filled.
  if (why.empty()) why = AllOnPlayer(world, StorageOf<TCurrentPlayer>(world)->Dense[0], TPlayerComponents{});
  return why;
}

namespace {

// Null covers both an absent storage and an entity without the component; the level checks below
// treat either as nothing to test.
template <class T> const T* Find(const TECSWorld& world, uint32_t id) {
  const auto* storage = static_cast<const TECSStorage<T>*>(StorageOf<T>(world));
  if (storage == nullptr) return nullptr;
  const int32_t i = storage->IndexOf(id);
  return i >= 0 ? &storage->Payload[size_t(i)] : nullptr;
}

std::string InvalidValue(const char* field) {
  return std::string("Invalid value of ") + field + " in save file";
}

}  // namespace

std::string CheckReachableState(const TECSWorld& world) {
  const auto* defs = static_cast<const TECSStorage<TBuildingDef>*>(StorageOf<TBuildingDef>(world));
  if (defs == nullptr) return {};
  for (int32_t i = 0; i < defs->DenseUsed; ++i) {
    const uint32_t id = defs->Dense[size_t(i)];
    const auto levels = int32_t(defs->Payload[size_t(i)].levels.size());
    // An empty table is treated as one level here, so start level 0 passes. With three levels, 0
    // to 2 pass and 3 is refused.
    if (defs->Payload[size_t(i)].startLevel >= std::max(levels, 1))
      return InvalidValue("TBuildingDef.startLevel");
    // No such allowance for the current level: with an empty table even level 0 fails, since 0 >=
    // 0.
    if (const auto* level = Find<TBuildingLevel>(world, id); level != nullptr && level->v >= levels)
      return InvalidValue("TBuildingLevel.v");
    if (const auto* upgrade = Find<TBuildingUpgrade>(world, id);
        upgrade != nullptr && upgrade->target >= levels)
      return InvalidValue("TBuildingUpgrade.target");
  }
  return {};
}
