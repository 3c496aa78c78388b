// Filter passes and membership tests.
#include "ecs/ecs_filter.h"

#include <algorithm>

TECSFilter& TECSFilter::IncludeStorage(TGenericECSStorage& s) {
  if (std::find(Excluded.begin(), Excluded.end(), &s) != Excluded.end())
    throw EECSError("Same type" + s.ComponentName() + " cannot be included and excluded to filter");
  Included.push_back(&s);
  return *this;
}

TECSFilter& TECSFilter::ExcludeStorage(TGenericECSStorage& s) {
  if (std::find(Included.begin(), Included.end(), &s) != Included.end())
    throw EECSError("Same type" + s.ComponentName() + " cannot be included and excluded to filter");
  Excluded.push_back(&s);
  return *this;
}

bool TECSFilter::Accepts(uint32_t id, const TGenericECSStorage* skip) const {
  // The component count rejects most candidates before any other storage is touched.
  if (id >= World->CountComponents.size() ||
      World->CountComponents[id] < int32_t(Included.size()))
    return false;
  for (const TGenericECSStorage* s : Included)
    if (s != skip && !s->Has(id)) return false;
  for (const TGenericECSStorage* s : Excluded)
    if (s->Has(id)) return false;
  return true;
}

bool TECSFilter::Satisfied(TECSEntity e) const {
  return !Included.empty() && Accepts(e.Id, nullptr);
}

static const TGenericECSStorage& ChooseDriver(const TECSFilter& f) {
  if (f.Included.empty()) throw EECSError("Include list for filter cannot be empty");
  const TGenericECSStorage* best = f.Included.front();
  for (const TGenericECSStorage* s : f.Included)
    if (s->DenseUsed < best->DenseUsed) best = s;
  return *best;
}

TECSFilter::TFilterEntityEnumerator::TFilterEntityEnumerator(const TECSFilter& filter)
    : Filter(&filter), Driver(&ChooseDriver(filter)), Inner(*Driver) {}

bool TECSFilter::TFilterEntityEnumerator::MoveNext() {
  while (Inner.MoveNext())
    if (Filter->Accepts(Inner.LastID, Driver)) return true;
  return false;
}
