// Project naming: candidate words, numbered fallbacks and version suffixes.
#include "model/project_names.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <unordered_set>

#include "model/components.h"
#include "model/random_source.h"

namespace {

using TNameList = std::array<std::string_view, 10>;

constexpr TNameList RocketCandidates = {"Одуванчик", "Ромашка", "Подсолнух", "Нивяник", "Ковыль",
                                        "Рябина", "Алыча", "Береза", "Осока", "Маргарита"};
constexpr TNameList PayloadCandidates = {"Стрела", "Заря", "Вихрь", "Меридиан", "Пион",
                                         "Алмаз", "Янтарь", "Рубин", "Сапфир", "Гранит"};

using TNameSet = std::unordered_set<std::string>;

// Every name held by a component of type T (projects, saved and archived designs alike).
template <class T> TNameSet UsedNames(TECSWorld& world) {
  const TECSStorage<T>& storage = world.Storage<T>();
  TNameSet names;
  for (int32_t i = 0; i < storage.DenseUsed; ++i) names.insert(storage.Payload[size_t(i)].name);
  return names;
}

std::string NewName(const TNameSet& used, const TNameList& candidates, std::string_view prefix) {
  const int32_t start = Random(int32_t(candidates.size()));
  for (size_t k = 0; k < candidates.size(); ++k) {
    const std::string name(candidates[(size_t(start) + k) % candidates.size()]);
    if (!used.contains(name)) return name;
  }
  const auto numbered = [prefix](int64_t n) { return std::string(prefix) + std::to_string(n); };
  if (!used.contains(numbered(1))) return numbered(1);
  for (int64_t n = 100;; n += 100)
    if (!used.contains(numbered(n))) return numbered(n);
}

std::string NextVersion(TNameSet used, std::string_view name) {
  used.insert(std::string(name));
  // Position just past the last character that is not a trailing digit; the first character
  // is never counted as a trailing digit.
  size_t p = name.size();
  while (p > 1 && name[p - 1] >= '0' && name[p - 1] <= '9') --p;
  std::string stem;
  int64_t number = 2;
  if (p >= 1 && name[p - 1] == '-') {
    stem = std::string(name.substr(0, p));
    const std::string_view digits = name.substr(p);
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // No digits after the dash, or a number too big: start again from 2.
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size())
      number = parsed;
  } else {
    stem = std::string(name) + "-";
  }
  // Counting in 64 bits: the text only grows, and the loop ends at the first free name.
  while (used.contains(stem + std::to_string(number))) ++number;
  return stem + std::to_string(number);
}

}  // namespace

std::string NewRocketProjectName(TECSWorld& world) {
  return NewName(UsedNames<TRocketProject>(world), RocketCandidates, "Р-");
}

std::string NewPayloadProjectName(TECSWorld& world) {
  return NewName(UsedNames<TPayloadProject>(world), PayloadCandidates, "ПН-");
}

std::string NextRocketVersionName(TECSWorld& world, std::string_view sourceName) {
  return NextVersion(UsedNames<TRocketProject>(world), sourceName);
}

std::string NextPayloadVersionName(TECSWorld& world, std::string_view sourceName) {
  return NextVersion(UsedNames<TPayloadProject>(world), sourceName);
}

std::string NextRocketVersionName(TECSWorld& world, TECSEntity source) {
  return NextRocketVersionName(world, source.Get<TRocketProject>().name);
}

std::string NextPayloadVersionName(TECSWorld& world, TECSEntity source) {
  return NextPayloadVersionName(world, source.Get<TPayloadProject>().name);
}
