// Storage registration and layout listing over the list of every component type.
#include "model/component_list.h"

void RegisterAllComponentStorages(TECSWorld& world) {
  TAllComponents::ForEach([&world]<class T>() { world.Storage<T>(); });
}

const std::vector<const TRecordLayout*>& AllComponentLayouts() {
  static const std::vector<const TRecordLayout*> layouts = [] {
    std::vector<const TRecordLayout*> all;
    TAllComponents::ForEach([&all]<class T>() { all.push_back(&TRecordInfo<T>::Layout()); });
    return all;
  }();
  return layouts;
}
