// Resolving the names and handles a script uses.
#include "tools/sim/sim_names.h"

#include <charconv>
#include <optional>

#include "mechanics/buildings/buildings.h"
#include "model/display_texts.h"
#include "tools/sim/sim_session.h"

namespace {

// "@17" or "17": the handle's id.
std::optional<uint32_t> HandleId(const std::string& word, bool bareNumber) {
  std::string_view digits = word;
  if (!digits.empty() && digits.front() == '@')
    digits.remove_prefix(1);
  else if (!bareNumber)
    return std::nullopt;
  uint32_t id = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, id);
  // from_chars stops at the first character that is not a digit, so "17a" leaves ptr short of end
  // and is refused. It takes no sign for an unsigned type, and "4294967296" overflows into ec. A
  // lone "@" leaves no digits, and the null id names no entity.
  if (digits.empty() || ec != std::errc() || ptr != end || id == TECSEntity::NullId)
    return std::nullopt;
  return id;
}

[[noreturn]] void Unknown(std::string_view what, const std::string& word) {
  throw ESimError("unknown " + std::string(what) + " \"" + word + "\"");
}

// The first entity (storage order) whose T has the name and that `accept`s; else the entity the
// handle names when it has T and is accepted.
template <class T, class Accept>
TECSEntity FindNamed(TECSWorld& world, std::string T::*field, const std::string& word,
                     std::string_view what, Accept accept, bool bareNumber = true) {
  // Names are tried before handles, so an object that is itself called "17" wins over the entity
  // with id 17.
  for (auto [e, named] : world.Each<T>())
    if (named.*field == word && accept(e)) return e;
  if (const auto id = HandleId(word, bareNumber)) {
    const TECSEntity e = world.Unpack(*id);
    // The handle may belong to an entity of another kind, so it must hold T and pass the same
    // filter as a name match.
    if (e.Has<T>() && accept(e)) return e;
  }
  Unknown(what, word);
}

template <class T>
TECSEntity FindNamed(TECSWorld& world, std::string T::*field, const std::string& word,
                     std::string_view what) {
  return FindNamed(world, field, word, what, [](TECSEntity) { return true; });
}

}  // namespace

TECSEntity FindResearchNode(TECSWorld& world, const std::string& word) {
  return FindNamed(world, &TResearchNode::Name, word, "research node");
}

TECSEntity FindBuildingByName(TECSWorld& world, const std::string& word) {
  // All kinds are compared before the first name is, so with several buildings of one kind the
  // first in storage order is returned; names and handles are left to FindNamed.
  for (auto [building, def] : world.Each<TBuildingDef>())
    if (EnumName(def.kind) == word) return building;
  return FindNamed(world, &TBuildingDef::name, word, "building");
}

TECSEntity FindEngine(TECSWorld& world, const std::string& word) {
  return FindNamed(world, &TEngineData::name, word, "engine");
}

TECSEntity FindHull(TECSWorld& world, const std::string& word) {
  return FindNamed(world, &TSCType::name, word, "spacecraft type");
}

TECSEntity FindDevice(TECSWorld& world, const std::string& word) {
  return FindNamed(world, &TDevice::name, word, "device");
}

TECSEntity FindEnergySource(TECSWorld& world, const std::string& word) {
  return FindNamed(world, &TEnergySource::name, word, "energy source");
}

// The filter applies to handles too: "@ID" of a project without TRocketTemplate is refused just as
// its name is.
TECSEntity FindRocketDesign(TECSWorld& world, const std::string& word) {
  return FindNamed(world, &TRocketProject::name, word, "rocket design",
                   [](TECSEntity e) { return e.Has<TRocketTemplate>(); });
}

TECSEntity FindPayloadDesign(TECSWorld& world, const std::string& word) {
  return FindNamed(world, &TPayloadProject::name, word, "payload design",
                   [](TECSEntity e) { return e.Has<TPayloadTemplate>(); });
}

// Both finders report failure by throwing, so their errors are swallowed here and the final
// message says "design" instead of "payload design". A name shared by a rocket and a payload gives
// the rocket.
TECSEntity FindDesign(TECSWorld& world, const std::string& word) {
  try {
    return FindRocketDesign(world, word);
  } catch (const ESimError&) {
  }
  try {
    return FindPayloadDesign(world, word);
  } catch (const ESimError&) {
  }
  Unknown("design", word);
}

TECSEntity FindMission(TECSWorld& world, const std::string& word) {
  for (auto [mission, m] : world.Each<TMission>())
    if (m.name == word) return mission;
  // HandleId returns nothing for an empty word, so word.front() is reached only when there is a
  // first character. "2" is looked up as a mission number, while "@2" goes on to the handle lookup
  // below.
  if (const auto number = HandleId(word, true); number && word.front() != '@') {
    for (auto [e, missionId] : world.Each<TMissionId>())
      if (uint32_t(missionId.v) == *number && e.Has<TMission>()) return e;
    // A bare number that matches no mission ends here and is never retried as an entity id.
    Unknown("mission number", word);
  }
  return FindNamed(
      world, &TMission::name, word, "mission", [](TECSEntity) { return true; }, false);
}

TRocketType FindRocketType(const std::string& word) {
  // Casting the counter to the enumeration relies on its values running from 0 without gaps.
  for (int i = 0; i < EnumCount<TRocketType>(); ++i) {
    const auto type = TRocketType(i);
    if (RocketTypeName(type) == word || EnumName(type) == word) return type;
  }
  Unknown("rocket type", word);
}
