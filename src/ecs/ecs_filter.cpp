// Filter passes and membership tests.
#include "ecs/ecs_filter.h"

#include <algorithm>

// Stores the type index and whatever storage exists now, possibly null, at matching positions, so
// Resolve can retry a missing one later. A type already on the opposite list raises before any
// list changes.
TECSFilter& TECSFilter::AddTerm(int typeIndex, const std::string& componentName, bool include) {
  const std::vector<int>& other = include ? FExcludedTypes : FIncludedTypes;
  if (std::find(other.begin(), other.end(), typeIndex) != other.end())
    throw EECSError("Same type" + componentName + " cannot be included and excluded to filter");
  (include ? FIncludedTypes : FExcludedTypes).push_back(typeIndex);
  (include ? Included : Excluded).push_back(World->StorageAt(size_t(typeIndex)));
  if (!include && Excluded.back() != nullptr) FLiveExcluded.push_back(Excluded.back());
  return *this;
}

bool TECSFilter::Resolve() const {
  bool complete = true;
  for (size_t i = 0; i < Included.size(); ++i) {
    if (Included[i] == nullptr) Included[i] = World->StorageAt(size_t(FIncludedTypes[i]));
    complete = complete && Included[i] != nullptr;
  }
  // The sizes differ only while some exclusion lacks a storage. Rebuilding from empty keeps
  // exclusion order and avoids listing a storage twice.
  if (FLiveExcluded.size() != Excluded.size()) {
    FLiveExcluded.clear();
    for (size_t i = 0; i < Excluded.size(); ++i) {
      if (Excluded[i] == nullptr) Excluded[i] = World->StorageAt(size_t(FExcludedTypes[i]));
      if (Excluded[i] != nullptr) FLiveExcluded.push_back(Excluded[i]);
    }
  }
  return complete;
}

// A pass gives its driver as skip, since an id read from the driver's dense array needs no lookup
// there. Included entries must be non-null, so Resolve has to succeed first.
bool TECSFilter::Accepts(uint32_t id, const TGenericECSStorage* skip) const {
  ResolveNewExclusions();
  // The component count rejects most candidates before any other storage is touched.
  if (id >= World->CountComponents.size() ||
      World->CountComponents[id] < int32_t(Included.size()))
    return false;
  for (const TGenericECSStorage* s : Included)
    if (s != skip && !s->Contains(id)) return false;
  for (const TGenericECSStorage* s : FLiveExcluded)
    if (s->Contains(id)) return false;
  return true;
}

bool TECSFilter::Satisfied(TECSEntity e) const {
  // An empty include list gives false here, whereas DriverForPass raises.
  return !Included.empty() && Resolve() && Accepts(e.Id, nullptr);
}

// Needs a non-empty, fully resolved include list, as each entry is dereferenced. With DenseUsed of
// 5, 3 and 3, the second storage drives.
const TGenericECSStorage* TECSFilter::ChooseDriver() const {
  const TGenericECSStorage* best = Included.front();
  for (const TGenericECSStorage* s : Included)
    if (s->DenseUsed < best->DenseUsed) best = s;
  return best;
}

const TGenericECSStorage* TECSFilter::DriverForPass() const {
  if (Included.empty()) throw EECSError("Include list for filter cannot be empty");
  return Resolve() ? ChooseDriver() : nullptr;
}

