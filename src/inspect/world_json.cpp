// The world as JSON, the one-line game state, the invariant check and the design dump. Everything
// here only reads the world: lookups go through the storages that already exist, so that looking
// never registers a storage and a world exports the same before and after it is inspected.
#include "inspect/world_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "ecs/persistence/world_file.h"
#include "mechanics/economy/economy.h"
#include "model/component_list.h"
#include "model/components.h"
#include "model/display_texts.h"

using json = nlohmann::ordered_json;

namespace {

// ---------------------------------------------------------------------------------------------
// Reading without registering

// The component T of entity `id`, or null; never registers the storage of T.
template <class T>
const T* Find(TECSWorld& world, uint32_t id) {
  // Asking the count first is what keeps the lookup passive: a component type nobody holds returns
  // here, before Storage<T>() is reached.
  if (world.Count<T>() == 0) return nullptr;
  return world.Storage<T>().TryRef(id);
}

// Ids of the entities holding T, in storage order.
template <class T>
std::vector<uint32_t> HoldersOf(TECSWorld& world) {
  if (world.Count<T>() == 0) return {};
  const auto& storage = world.Storage<T>();
  // Only the first DenseUsed entries of Dense are live. The result is a copy, so callers may sort
  // it without disturbing the storage.
  return {storage.Dense.begin(), storage.Dense.begin() + storage.DenseUsed};
}

// The first holder of T in storage order (the one a singleton lookup would find).
template <class T>
const T* First(TECSWorld& world) {
  if (world.Count<T>() == 0) return nullptr;
  // The count above is non-zero, so slot 0 is occupied. The pointer leads into the storage itself
  // and is meant for immediate reading, not for keeping.
  return &world.Storage<T>().Payload[0];
}

// The `v` of the first holder, or JSON null when nobody holds T, so that an absent value can be
// told from a zero. T must wrap its value in a member `v`.
template <class T>
json FirstValue(TECSWorld& world) {
  const T* found = First<T>(world);
  return found != nullptr ? json(found->v) : json(nullptr);
}

// The number of slots in an entity list; DumpDesigns clamps stored counts to it before indexing.
constexpr int32_t ListCapacity = int32_t(std::tuple_size_v<TEntitiesArray>);

// ---------------------------------------------------------------------------------------------
// Values

// Texts come from the game's own literals and from saves decoded to UTF-8, but a script can hand
// in anything: invalid sequences become U+FFFD so that the JSON always serialises.
std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = uint8_t(s[i]);
    // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gets 0, which marks it invalid.
    int32_t len = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 0;
    // The length is checked against the end of the text before any continuation byte is read, so a
    // sequence cut short at the end is rejected without reading past it.
    bool ok = len > 0 && i + size_t(len) <= s.size();
    // The payload bits of the lead byte; each continuation byte then adds six more. For C3 A9,
    // 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9, which is "é".
    uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1Fu : len == 3 ? c & 0x0Fu : c & 0x07u;
    for (int32_t k = 1; ok && k < len; ++k) {
      const auto cc = uint8_t(s[i + size_t(k)]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8 either.
    static constexpr uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Smallest is indexed by the length. C0 80 decodes to 0, which is below the 0x80 a two-byte
    // form must reach, so it is refused.
    ok = ok && cp >= Smallest[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (ok) {
      out.append(s.substr(i, size_t(len)));
      i += size_t(len);
    } else {
      // Only one byte is skipped per replacement, so decoding picks up again at the next valid
      // lead byte. E2 82 at the end of the text therefore becomes two replacement characters.
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

// The shortest decimal that reads back as the same float, stored as the double it denotes, so the
// JSON shows 1.2 rather than the widened 1.2000000476837158.
json FloatValue(float v) {
  // JSON has no notation for infinities or NaN, so they are exported as null.
  if (!std::isfinite(v)) return nullptr;
  char text[32];
  // to_chars writes no terminating zero; `end` marks where the digits stop and bounds the parse
  // below.
  const char* end = std::to_chars(text, text + sizeof text, v).ptr;
  double widened = v;
  std::from_chars(text, end, widened);
  return widened;
}

json MemberName(uint32_t ordinal, const TFieldLayout& f) {
  // An ordinal beyond the members (only a damaged world has one) keeps its number.
  if (ordinal < uint32_t(f.EnumCount)) return std::string(f.EnumNames[ordinal]);
  return ordinal;
}

// These two call each other: RecordValue converts each field through FieldValue, which comes back
// here for nested records and for array elements.
json RecordValue(const void* record, const TRecordLayout& layout);
json FieldValue(const void* record, const TFieldLayout& f);

// An array element: a one-field scalar layout stands for the plain value it wraps.
json ElementValue(const void* element, const TRecordLayout& layout) {
  // Both conditions matter. A nameless one-field layout exports as [1, 2] instead of a list of
  // one-key objects, while a named record with a single field stays an object.
  if (layout.Name.empty() && layout.Fields.size() == 1)
    return FieldValue(element, layout.Fields[0]);
  return RecordValue(element, layout);
}

// Copying the bytes out reads a field through an untyped pointer without depending on its
// alignment or declared type. V must be trivially copyable and as wide as the stored field.
template <class V>
V Load(const void* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Converts one field according to its layout kind. The null after the switch is reached only by a
// kind that has no case here.
json FieldValue(const void* record, const TFieldLayout& f) {
  const void* p = f.At(record);
  switch (f.Kind) {
    case TFieldKind::Int32:
      return Load<int32_t>(p);
    case TFieldKind::Float32:
      return FloatValue(Load<float>(p));
    case TFieldKind::Bool:
      // Read as a byte rather than as bool, since a bool holding anything but 0 or 1 is undefined
      // to read; any non-zero byte counts as true.
      return Load<uint8_t>(p) != 0;
    case TFieldKind::Enum8:
      return MemberName(Load<uint8_t>(p), f);
    case TFieldKind::Set8:
    case TFieldKind::Set16: {
      // Both widths are widened to 32 bits so that one loop of 16 serves them; for Set8 the upper
      // eight bits are simply zero. Bits 0b101 list members 0 and 2, and a bit without a member
      // appears as its number.
      const uint32_t bits = f.Kind == TFieldKind::Set8 ? Load<uint8_t>(p) : Load<uint16_t>(p);
      json members = json::array();
      for (uint32_t i = 0; i < 16; ++i)
        if ((bits >> i) & 1u) members.push_back(MemberName(i, f));
      return members;
    }
    case TFieldKind::Text:
      return ValidUtf8(*static_cast<const std::string*>(p));
    case TFieldKind::Entity: {
      // A reference is exported as the bare id, and the null id as JSON null so that it can't be
      // mistaken for an entity.
      const uint32_t id = static_cast<const TECSEntity*>(p)->Id;
      return id == TECSEntity::NullId ? json(nullptr) : json(id);
    }
    case TFieldKind::Record:
      return RecordValue(p, *f.Element);
    case TFieldKind::FixedArray: {
      json items = json::array();
      // All Count slots are written, including those past the end of a list that keeps its length
      // in a separate field; readers need that field to tell which slots are in use.
      for (int32_t i = 0; i < f.Count; ++i)
        items.push_back(
            ElementValue(static_cast<const char*>(p) + size_t(i) * f.Stride, *f.Element));
      return items;
    }
    case TFieldKind::DynArray: {
      json items = json::array();
      // DynAt takes a non-const pointer, hence the cast below; the elements are only read here.
      const int32_t n = f.DynSize(p);
      for (int32_t i = 0; i < n; ++i)
        items.push_back(ElementValue(f.DynAt(const_cast<void*>(p), i), *f.Element));
      return items;
    }
  }
  return nullptr;
}

// The ordered JSON type keeps insertion order, so keys appear in the order of the layout's fields.
// Two fields with one name would overwrite each other.
json RecordValue(const void* record, const TRecordLayout& layout) {
  json fields = json::object();
  for (const TFieldLayout& f : layout.Fields) fields[f.Name] = FieldValue(record, f);
  return fields;
}

// The world's storages in the catalogue's order, whatever order they were first used in, so a
// game exports the same after a save and a load; storages outside the catalogue come last.
std::vector<const TGenericECSStorage*> StoragesInCatalogueOrder(const TECSWorld& world) {
  // Layouts are matched by address, not by name, so a storage gets a rank only if its Layout() is
  // the very object listed in the catalogue.
  std::unordered_map<const TRecordLayout*, size_t> rank;
  const auto& catalogue = AllComponentLayouts();
  for (size_t i = 0; i < catalogue.size(); ++i) rank.emplace(catalogue[i], i);
  std::vector<const TGenericECSStorage*> storages(world.Storages().begin(), world.Storages().end());
  // Storages outside the catalogue all share the rank catalogue.size(); the stable sort keeps them
  // in the order the world lists them.
  std::stable_sort(storages.begin(), storages.end(), [&](auto* a, auto* b) {
    const auto ra = rank.find(&a->Layout()), rb = rank.find(&b->Layout());
    const size_t ia = ra != rank.end() ? ra->second : catalogue.size();
    const size_t ib = rb != rank.end() ? rb->second : catalogue.size();
    return ia < ib;
  });
  return storages;
}

// ---------------------------------------------------------------------------------------------
// Game state

std::string TextOf(const std::string& s) {
  return ValidUtf8(s);
}

json DateValue(int32_t date) {
  // A braced list made up of string-first pairs becomes a JSON object, here and in the functions
  // below. Callers merge these two keys into their own object with update().
  return {{"date", date}, {"dateText", TextOf(FormatGameDate(date))}};
}

json CurrentResearchState(TECSWorld& world) {
  const std::vector<uint32_t> current = HoldersOf<TCurrentResearch>(world);
  if (current.empty()) return nullptr;
  // Should several entities hold TCurrentResearch, only the first in storage order is shown;
  // CheckSingletons reports the others.
  const uint32_t id = current.front();
  const TResearchNode* node = Find<TResearchNode>(world, id);
  const TResearchProgress* progress = Find<TResearchProgress>(world, id);
  // The id is always given, while a missing node or progress component falls back to an empty name
  // or zero instead of dropping the key.
  return {{"id", id},
          {"name", node != nullptr ? TextOf(node->Name) : ""},
          {"progress", progress != nullptr ? progress->v : 0},
          {"cost", node != nullptr ? node->Cost : 0}};
}

json BuildingsState(TECSWorld& world) {
  std::vector<uint32_t> ids = HoldersOf<TBuildingDef>(world);
  // Sorting by id keeps the output independent of the storage order.
  std::sort(ids.begin(), ids.end());
  json buildings = json::array();
  for (uint32_t id : ids) {
    // The id was taken from this very storage, so the lookup can't be null; the other components
    // are optional and are tested.
    const TBuildingDef& def = *Find<TBuildingDef>(world, id);
    const TBuildingLevel* level = Find<TBuildingLevel>(world, id);
    // Null means that no upgrade is under way. An upgrade whose entity has no TFutureEvent shows
    // its target alone, without the date keys.
    json upgrade = nullptr;
    if (const TBuildingUpgrade* up = Find<TBuildingUpgrade>(world, id)) {
      upgrade = {{"target", up->target}};
      if (const TFutureEvent* due = Find<TFutureEvent>(world, id))
        upgrade.update(DateValue(due->v));
    }
    buildings.push_back({{"id", id},
                         {"kind", std::string(EnumName(def.kind))},
                         {"name", TextOf(def.name)},
                         {"level", level != nullptr ? level->v : 0},
                         {"upgrade", upgrade}});
  }
  return buildings;
}

json MissionsState(TECSWorld& world) {
  std::vector<uint32_t> ids = HoldersOf<TMissionStatus>(world);
  std::sort(ids.begin(), ids.end());
  json missions = json::array();
  for (uint32_t id : ids) {
    const TMission* mission = Find<TMission>(world, id);
    const TMissionId* number = Find<TMissionId>(world, id);
    // EnumName gives an empty text for a value outside the members, and that becomes a null status
    // below.
    const std::string_view status = EnumName(*Find<TMissionStatus>(world, id));
    missions.push_back({{"id", id},
                        {"number", number != nullptr ? json(number->v) : json(nullptr)},
                        {"name", mission != nullptr ? TextOf(mission->name) : ""},
                        {"status", status.empty() ? json(nullptr) : json(std::string(status))}});
  }
  return missions;
}

// ---------------------------------------------------------------------------------------------
// Invariants of the game

using TBreaches = std::vector<std::string>;

// The common start of a breach message, such as "entity 7 TMoney: " when the component is named
// TMoney. CheckRecord appends field paths straight after it, so the trailing space matters.
std::string Where(uint32_t id, std::string_view component) {
  return "entity " + std::to_string(id) + " " + std::string(component) + ": ";
}

template <class T>
std::string_view NameOf() {
  return TRecordInfo<T>::Name;
}

// Singletons: `exactly` one holder, or at most one when not `exactly`.
template <class T>
void CheckSingleton(TECSWorld& world, bool exactly, TBreaches& out) {
  // The first holder is taken as the rightful one and each further holder gives its own breach:
  // holders 4, 7 and 9 give two, for 7 and 9, both naming 4. With no holders the loop doesn't run.
  const std::vector<uint32_t> holders = HoldersOf<T>(world);
  if (holders.empty() && exactly)
    out.push_back(std::string(NameOf<T>()) + ": no entity holds this singleton");
  for (size_t i = 1; i < holders.size(); ++i)
    out.push_back(Where(holders[i], NameOf<T>()) + "singleton already held by entity " +
                  std::to_string(holders[0]));
}

// Components of the player entity: nobody else may hold them.
template <class T>
void CheckOnPlayer(TECSWorld& world, uint32_t player, TBreaches& out) {
  // Absence is not a breach here. Components such as TSupportLevel, which are missing from the
  // exact singleton list, may therefore be lacking without a report.
  for (uint32_t id : HoldersOf<T>(world))
    if (id != player)
      out.push_back(Where(id, NameOf<T>()) + "held by an entity that is not the player (" +
                    std::to_string(player) + ")");
}

// Each lambda is called at once with a type list, only to unpack its types; the fold then runs the
// check for them in the listed order. A new singleton is covered by adding its type to the right
// list.
void CheckSingletons(TECSWorld& world, TBreaches& out) {
  // Held by exactly one entity each: the player's marker and resources, and the turn's clocks.
  [&]<class... T>(TTypeList<T...>) {
    (CheckSingleton<T>(world, true, out), ...);
  }(TTypeList<TCurrentPlayer, TMoney, TResearchPoints, TSupportPoints, TAllowedRanges,
              TUnlockedRocketTypes, TTotalGlobalBonuses, TMaxMissions, TGlobalMissionId, TGameDate,
              TRecalcBudget>{});
  // At most one: the node being researched and the projects open in the two designers.
  [&]<class... T>(TTypeList<T...>) {
    (CheckSingleton<T>(world, false, out), ...);
  }(TTypeList<TCurrentResearch, TSelectedRocketDesign, TSelectedPayloadDesign>{});

  const std::vector<uint32_t> players = HoldersOf<TCurrentPlayer>(world);
  // With no player or several, CheckSingleton has already reported it and there is no single owner
  // to compare the holders with.
  if (players.size() != 1) return;
  [&]<class... T>(TTypeList<T...>) {
    (CheckOnPlayer<T>(world, players[0], out), ...);
  }(TTypeList<TMoney, TTotalMoneyIncrease, TResearchPoints, TTotalResearchIncrease, TSupportLevel,
              TSupportPoints, TAllowedRanges, TUnlockedRocketTypes, TMaxAstronautLevel,
              TPermanentGlobalBonuses, TTotalGlobalBonuses>{});
}

// What each status needs on the mission besides TMission and its award bonus (added on accepting).
struct TStatusNeeds {
  bool Event = false;   // a build is under way: its TFutureEvent
  bool Rocket = false;  // the rocket is chosen: TSelectedRocket
  bool Stage = false;   // in flight: TCurrentStage within the stage list
};

// Statuses not listed here need nothing beyond the two components that CheckMissionStatuses asks
// of each mission. A new status with needs of its own must get a case, or it falls into that group
// silently.
TStatusNeeds NeedsOf(TMissionStatus status) {
  switch (status) {
    case TMissionStatus::BuildingPayload:
      return {true, false, false};
    case TMissionStatus::BuildingRocket:
      return {true, true, false};
    case TMissionStatus::SelectingLaunch:
    case TMissionStatus::Launch:
      return {false, true, false};
    case TMissionStatus::Flight:
      return {false, true, true};
    default:
      return {};
  }
}

void CheckMissionStatuses(TECSWorld& world, TBreaches& out) {
  const std::string_view component = NameOf<TMissionStatus>();
  for (uint32_t id : HoldersOf<TMissionStatus>(world)) {
    const TMissionStatus status = *Find<TMissionStatus>(world, id);
    const std::string_view name = EnumName(status);
    // A value outside the members is reported with every other enumeration value.
    if (name.empty()) continue;
    const auto need = [&](bool holds, std::string_view what) {
      if (!holds)
        out.push_back(Where(id, component) + std::string(name) + " without " + std::string(what));
    };
    need(Find<TMission>(world, id) != nullptr, "TMission");
    need(Find<TMissionAwardBonus>(world, id) != nullptr, "TMissionAwardBonus");
    const TStatusNeeds needs = NeedsOf(status);
    if (needs.Event) need(Find<TFutureEvent>(world, id) != nullptr, "TFutureEvent");
    if (needs.Rocket) need(Find<TSelectedRocket>(world, id) != nullptr, "TSelectedRocket");
    if (needs.Stage) {
      const TCurrentStage* stage = Find<TCurrentStage>(world, id);
      const TMissionStages* stages = Find<TMissionStages>(world, id);
      // Stage indexes start at 1, so a missing stage list, counted as 0, makes any index a breach:
      // index 1 is reported as "Flight at stage 1 of 0".
      const int32_t count = stages != nullptr ? stages->count : 0;
      need(stage != nullptr, "TCurrentStage");
      // A missing TCurrentStage was reported just above, so the range is judged only when there is
      // an index to read.
      if (stage != nullptr && (stage->index < 1 || stage->index > count))
        out.push_back(Where(id, component) + "Flight at stage " + std::to_string(stage->index) +
                      " of " + std::to_string(count));
    }
  }
}

// The list kept as a count plus a fixed array: the record's one fixed array and its one integer
// named "count" or "...Count"; none when the record has no such pair.
std::pair<const TFieldLayout*, const TFieldLayout*> CountedList(const TRecordLayout& layout) {
  const TFieldLayout* count = nullptr;
  const TFieldLayout* array = nullptr;
  int32_t arrays = 0;
  for (const TFieldLayout& f : layout.Fields) {
    const std::string_view name = f.Name;
    if (f.Kind == TFieldKind::FixedArray) {
      array = &f;
      ++arrays;
    } else if (f.Kind == TFieldKind::Int32 && (name == "count" || name.ends_with("Count"))) {
      count = &f;
    }
  }
  // With two fixed arrays nothing tells which one the count belongs to, so the record is left
  // without a range check.
  if (arrays != 1 || count == nullptr) return {nullptr, nullptr};
  return {count, array};
}

// Every enumeration and set value a member of its type, and every list count within its array,
// at any depth of the record.
void CheckRecord(const void* record, const TRecordLayout& layout, const std::string& where,
                 TBreaches& out) {
  const auto [count, array] = CountedList(layout);
  if (count != nullptr) {
    const int32_t n = Load<int32_t>(count->At(record));
    // A count equal to the capacity is a full list and passes: for 8 slots, 8 is accepted while 9
    // and -1 are reported.
    if (n < 0 || n > array->Count)
      out.push_back(where + count->Name + " " + std::to_string(n) + " outside 0.." +
                    std::to_string(array->Count) + " of " + array->Name);
  }
  for (const TFieldLayout& f : layout.Fields) {
    const void* p = f.At(record);
    switch (f.Kind) {
      case TFieldKind::Enum8:
        // The ordinal is read as an unsigned byte, so only the upper bound needs testing.
        if (Load<uint8_t>(p) >= f.EnumCount)
          out.push_back(where + f.Name + " holds no member (" + std::to_string(Load<uint8_t>(p)) +
                        ")");
        break;
      case TFieldKind::Set8:
      case TFieldKind::Set16: {
        const uint32_t bits = f.Kind == TFieldKind::Set8 ? Load<uint8_t>(p) : Load<uint16_t>(p);
        // Shifting out the valid bits leaves the stray ones: with 3 members, bits 9 (0b1001) give
        // 9 >> 3 = 1 and are reported. The first test keeps the shift below 32, beyond which it
        // would be undefined.
        if (f.EnumCount < 32 && (bits >> f.EnumCount) != 0)
          out.push_back(where + f.Name + " holds bits beyond its members (" + std::to_string(bits) +
                        ")");
        break;
      }
      case TFieldKind::Record:
        // The path grows with each level, so a breach deep inside names the whole way to it, as in
        // "outer.items[2].kind".
        CheckRecord(p, *f.Element, where + f.Name + ".", out);
        break;
      case TFieldKind::FixedArray:
        // Slots past the list's count are checked too, so unused slots must also hold valid
        // enumeration and set values.
        for (int32_t i = 0; i < f.Count; ++i)
          CheckRecord(static_cast<const char*>(p) + size_t(i) * f.Stride, *f.Element,
                      where + f.Name + "[" + std::to_string(i) + "].", out);
        break;
      case TFieldKind::DynArray:
        for (int32_t i = 0, n = f.DynSize(p); i < n; ++i)
          CheckRecord(f.DynAt(const_cast<void*>(p), i), *f.Element,
                      where + f.Name + "[" + std::to_string(i) + "].", out);
        break;
      default:
        break;
    }
  }
}

// Runs over the live slots of each storage. Dense[i] is the entity that owns the component at
// index i, which is how a breach gets its id.
void CheckComponentValues(const TECSWorld& world, TBreaches& out) {
  for (const TGenericECSStorage* storage : StoragesInCatalogueOrder(world))
    for (int32_t i = 0; i < storage->DenseUsed; ++i)
      CheckRecord(storage->ComponentAt(i), storage->Layout(),
                  Where(storage->Dense[size_t(i)], storage->Layout().Name), out);
}

// ---------------------------------------------------------------------------------------------
// Design dump

std::string DesignNameOf(TECSWorld& world, uint32_t id) {
  // The two project components are tried in turn, and an entity with neither gives an empty name.
  // Unlike the texts in the JSON, names go into the dump without UTF-8 repair.
  if (const TRocketProject* rocket = Find<TRocketProject>(world, id)) return rocket->name;
  if (const TPayloadProject* payload = Find<TPayloadProject>(world, id)) return payload->name;
  return {};
}

// One numbered line for a problem entity. Its parts sit in separate components, and a missing one
// shows as zero or an empty text, so the line keeps the same shape.
std::string ProblemLine(TECSWorld& world, int32_t number, uint32_t problem) {
  std::string name;
  // The name belongs to the template entity, not to the problem, so it takes two lookups: the
  // reference on the problem, then the template with that id.
  if (const TProblemTemplateRef* ref = Find<TProblemTemplateRef>(world, problem))
    if (const TProblemTemplate* tmpl = Find<TProblemTemplate>(world, ref->template_.Id))
      name = tmpl->name;
  const TProblemState* state = Find<TProblemState>(world, problem);
  const TProblemInfo* info = Find<TProblemInfo>(world, problem);
  const TProblemChances* chances = Find<TProblemChances>(world, problem);
  std::string known;
  // The null test is part of the loop condition, so without TProblemInfo nothing is read and the
  // list stays empty. Facts are written as ordinals: facts 0 and 2 give "known=[0,2]".
  for (int32_t fact = 0; info != nullptr && fact < EnumCount<TProblemFact>(); ++fact) {
    if (!info->known.Contains(TProblemFact(fact))) continue;
    if (!known.empty()) known += ",";
    known += std::to_string(fact);
  }
  return "  " + std::to_string(number) + ". " + name +
         " | solved=" + std::to_string(state != nullptr && state->solved ? 1 : 0) +
         " | info=" + std::to_string(info != nullptr ? info->info : 0) + " | known=[" + known +
         "]" + " | chance=" + std::to_string(chances != nullptr ? chances->chance : 0) +
         " fail=" + std::to_string(chances != nullptr ? chances->failChance : 0);
}

// Template selects the designs and Archived is only tested for presence. Designs come in storage
// order, not sorted by id.
template <class Template, class Archived>
void DumpDesigns(TECSWorld& world, std::string_view kind, std::string& text) {
  for (uint32_t id : HoldersOf<Template>(world)) {
    const TDesignXP* xp = Find<TDesignXP>(world, id);
    text += std::string(kind) + ": " + DesignNameOf(world, id) +
            (Find<Archived>(world, id) != nullptr ? " [архив]" : "") +
            " xp=" + std::to_string(xp != nullptr ? xp->xp : 0) + "\r\n";
    const TProblems* problems = Find<TProblems>(world, id);
    // A design without the TProblems component gets this note, whereas one whose list is merely
    // empty gets no line at all.
    if (problems == nullptr) {
      text += "  (нет проблем)\r\n";
      continue;
    }
    // The count comes from the world and may be out of range; clamping keeps the index within
    // `items`, so a negative count lists nothing and an excessive one stops at the capacity.
    const int32_t count = std::clamp(problems->count, 0, ListCapacity);
    for (int32_t i = 0; i < count; ++i)
      text += ProblemLine(world, i + 1, problems->items[size_t(i)].Id) + "\r\n";
  }
}

}  // namespace

nlohmann::ordered_json ExportWorld(TECSWorld& world) {
  // Sorted once and reused, so that each entity lists its components in the same order.
  const std::vector<const TGenericECSStorage*> storages = StoragesInCatalogueOrder(world);
  json entities = json::array();
  // Ids are handed to the loop in ascending order and bounded twice: by CurId, and by the size of
  // CountComponents, which is indexed next.
  for (uint32_t id = 0; id < world.CurId && id < world.CountComponents.size(); ++id) {
    // Ids without components are left out, so the exported ids can have gaps.
    if (world.CountComponents[id] <= 0) continue;
    json components = json::object();
    for (const TGenericECSStorage* storage : storages) {
      // A negative index means that this entity has no component in the storage.
      const int32_t index = storage->IndexOf(id);
      if (index < 0) continue;
      components[std::string(storage->Layout().Name)] =
          RecordValue(storage->ComponentAt(index), storage->Layout());
    }
    entities.push_back({{"id", id}, {"components", std::move(components)}});
  }
  return {{"format", "zelvora-world"},
          {"version", 1},
          {"curId", world.CurId},
          {"capacity", world.SparseSize},
          {"entities", std::move(entities)}};
}

// The top-level keys are written even when their component is missing, so a reader can rely on
// them; the value is then null, or an empty array for the lists.
nlohmann::ordered_json GameState(TECSWorld& world) {
  json state = json::object();
  if (const TGameDate* date = First<TGameDate>(world))
    state.update(DateValue(date->v));
  else
    state.update({{"date", nullptr}, {"dateText", nullptr}});
  state["money"] = FirstValue<TMoney>(world);
  state["moneyPerMonth"] = FirstValue<TTotalMoneyIncrease>(world);
  state["researchPoints"] = FirstValue<TResearchPoints>(world);
  state["researchPerMonth"] = FirstValue<TTotalResearchIncrease>(world);
  state["supportPoints"] = FirstValue<TSupportPoints>(world);
  const TSupportLevel* level = First<TSupportLevel>(world);
  state["supportLevel"] = level != nullptr ? json(level->v) : json(nullptr);
  state["nextLevelSupport"] =
      level != nullptr ? json(SupportForNextLevel(level->v)) : json(nullptr);
  json ranges = json::array();
  // Ranges follow the enumeration's order, since the loop walks its ordinals and tests each
  // against the set.
  if (const TAllowedRanges* allowed = First<TAllowedRanges>(world))
    for (int32_t r = 0; r < EnumCount<TSpaceRange>(); ++r)
      if (allowed->v.Contains(TSpaceRange(r)))
        ranges.push_back(std::string(EnumName(TSpaceRange(r))));
  state["allowedRanges"] = std::move(ranges);
  state["missionLimit"] = FirstValue<TMaxMissions>(world);
  state["research"] = CurrentResearchState(world);
  state["buildings"] = BuildingsState(world);
  state["missions"] = MissionsState(world);
  return state;
}

// An empty result means that no breach was found. The checks only collect messages and change
// nothing, so one run reports the breaches of all three groups together.
std::vector<std::string> CheckGame(TECSWorld& world) {
  TBreaches breaches;
  const std::string core = CheckWorldInvariants(world);
  // The rest walks the storages, which is only safe when their bookkeeping holds.
  if (!core.empty()) return {"core: " + core};
  CheckSingletons(world, breaches);
  CheckMissionStatuses(world, breaches);
  CheckComponentValues(world, breaches);
  return breaches;
}

std::string DesignDump(TECSWorld& world) {
  const TGameDate* date = First<TGameDate>(world);
  // Only the missing date is refused; a game with no designs still gives a dump with its date
  // line.
  if (date == nullptr)
    throw std::runtime_error("The design dump needs a game: the world has no date");
  // The UTF-8 byte order mark lets Windows editors recognise the encoding of the Cyrillic notes;
  // the lines end in CR LF for the same readers.
  std::string text = "\xEF\xBB\xBF";
  text += "date: " + FormatGameDate(date->v) + "\r\n";
  DumpDesigns<TRocketTemplate, TRocketArchived>(world, "rocket", text);
  DumpDesigns<TPayloadTemplate, TPayloadArchived>(world, "payload", text);
  return text;
}
