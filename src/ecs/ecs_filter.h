// Filters: the entities that hold every included component type and none of the excluded ones.
#pragma once

#include <vector>

#include "ecs/ecs_world.h"

class TECSFilter {
 public:
  explicit TECSFilter(TECSWorld& world) : World(&world) {}

  template <class T> TECSFilter& Include() { return IncludeStorage(World->Storage<T>()); }
  template <class T> TECSFilter& Exclude() { return ExcludeStorage(World->Storage<T>()); }
  TECSFilter& IncludeStorage(TGenericECSStorage& s);
  TECSFilter& ExcludeStorage(TGenericECSStorage& s);

  bool Satisfied(TECSEntity e) const;

  // One pass, driven by the included storage with the fewest components (the first included one
  // on ties), visiting matches in that storage's dense order.
  class TFilterEntityEnumerator {
   public:
    explicit TFilterEntityEnumerator(const TECSFilter& filter);
    bool MoveNext();
    TECSEntity Current() const { return Inner.Current(); }

    const TECSFilter* Filter;
    const TGenericECSStorage* Driver;
    TGenericECSStorage::TStorageEntityEnumerator Inner;
  };
  TFilterEntityEnumerator GetEnumerator() const { return TFilterEntityEnumerator(*this); }

  class TIterator {
   public:
    struct TSentinel {};
    explicit TIterator(const TECSFilter& f) : FEnum(f) { FValid = FEnum.MoveNext(); }
    TECSEntity operator*() const { return FEnum.Current(); }
    TIterator& operator++() {
      FValid = FEnum.MoveNext();
      return *this;
    }
    bool operator!=(TSentinel) const { return FValid; }

   private:
    TFilterEntityEnumerator FEnum;
    bool FValid;
  };
  TIterator begin() const { return TIterator(*this); }
  TIterator::TSentinel end() const { return {}; }

  std::vector<TGenericECSStorage*> Included;
  std::vector<TGenericECSStorage*> Excluded;
  TECSWorld* World;

 private:
  bool Accepts(uint32_t id, const TGenericECSStorage* skip) const;
};
