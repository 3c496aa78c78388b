// The list of experiments the programme offers, for the experiments view of the space overview.
#include "mechanics/contracts/science_experiments.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "mechanics/research/research.h"
#include "mechanics/contracts/science_awards.h"
#include "model/components.h"

namespace {

// Next code point of UTF-8 text (a malformed byte stands for itself).
char32_t NextCodePoint(std::string_view text, size_t& i) {
  // The caller must make sure that i is inside the text, since the lead byte is read without a
  // check.
  const auto lead = static_cast<unsigned char>(text[i++]);
  // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For D0 90 one
  // byte follows: 0x10 shifted by 6 is 0x400, and adding 0x10 gives 0x410, the letter А.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3   ? lead & 0x07u
                : extra == 2 ? lead & 0x0Fu
                : extra == 1 ? lead & 0x1Fu
                             : lead;
  // Text cut off in the middle of a character ends the loop early instead of reading past the end.
  // At least one byte is consumed per call, so the loop in CompareNames finishes.
  for (; extra > 0 && i < text.size(); --extra)
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
  return cp;
}

// Lower case for the Latin and Cyrillic letters the game's names use.
char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
  // This block lies 0x50 below its lower case, not 0x20: Ё at 0x401 becomes 0x451. That is above я
  // at 0x44F, so names with ё sort after я.
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ, with Ё
  return c;
}

// Case-insensitive comparison of two names: negative, zero or positive.
int CompareNames(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = FoldCase(NextCodePoint(a, i));
    const char32_t y = FoldCase(NextCodePoint(b, j));
    // The first differing letter decides, by code point after folding.
    if (x != y) return x < y ? -1 : 1;
  }
  // One name is a prefix of the other here, or they are equal; the longer one comes later.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool FitsHull(TECSEntity device, TSCClass scClass) {
  TDeviceRestriction restriction;
  // A device without a restriction fits every hull class.
  return !device.TryGet(restriction) || restriction.classes.Contains(scClass);
}

}  // namespace

std::vector<TExperimentInfo> ExperimentList(TECSWorld& world, TECSEntity body) {
  TAllowedRanges allowed;
  const auto& players = world.Storage<TCurrentPlayer>();
  if (players.DenseUsed > 0) world.Unpack(players.Dense[0]).TryGet(allowed);

  std::vector<TExperimentInfo> list;
  for (auto [device, instrument] : world.Each<TScienceInstrument>()) {
    if (!IsResearched(device)) continue;
    TDevice deviceData;
    device.TryGet(deviceData);
    for (TECSEntity mission : world.Storage<TIsPrimary>().Entities()) {
      TMission m;
      TPayloadRequirement requirement;
      if (!mission.TryGet(m) || !mission.TryGet(requirement)) continue;
      TSpaceRange range{};
      // A body with no range of its own is left out, as is one whose range the current player
      // isn't allowed yet.
      if (!world.Unpack(m.body.Id).TryGet(range) || !allowed.v.Contains(range)) continue;
      if (!body.IsNull() && m.body.Id != body.Id) continue;
      if (instrument.orbitOnly && m.kind == TMissionKind::mkFlyby) continue;
      if (!FitsHull(device, requirement.scClass)) continue;
      const uint32_t deviceId = device.Id;
      // Several missions can share a body and a kind, yet the experiment is one. The key is the
      // same triple that ExperimentRecorded compares, so each row matches at most one award.
      const bool listed = std::any_of(list.begin(), list.end(), [&](const TExperimentInfo& x) {
        return x.instrument.Id == deviceId && x.body.Id == m.body.Id && x.kind == m.kind;
      });
      if (listed) continue;
      TExperimentInfo entry{device, world.Unpack(m.body.Id), m.kind, deviceData.name, false};
      entry.completed = ExperimentRecorded(world, entry.body, device, m.kind);
      list.push_back(entry);
    }
  }
  // Bodies are grouped by entity Id, not by name. Instruments whose names differ only in case
  // compare equal, and the stable sort then keeps the order in which they were found.
  std::stable_sort(list.begin(), list.end(),
                   [](const TExperimentInfo& a, const TExperimentInfo& b) {
                     if (a.body.Id != b.body.Id) return a.body.Id < b.body.Id;
                     if (const int byName = CompareNames(a.name, b.name); byName != 0)
                       return byName < 0;
                     return a.kind < b.kind;
                   });
  return list;
}
