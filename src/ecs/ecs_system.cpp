// System groups: lifecycle checks and the ordered run of their members.
#include "ecs/ecs_system.h"

// Runs member systems in the order they were added, moving one way from Created through
// Initialized to TearedDown. Members can join only before Init, which stores one filter per member
// at the same index.
TECSSystems& TECSSystems::Add(std::unique_ptr<TECSSystem> system) {
  EcsAssert(FState == TState::Created);
  FItems.push_back(std::move(system));
  return *this;
}

void TECSSystems::Init() {
  EcsAssert(FState == TState::Created);
  FFilters.clear();
  FFilters.reserve(FItems.size());
  for (auto& item : FItems) {
    item->Init();
    FFilters.push_back(item->Filter());
  }
  FState = TState::Initialized;
}

void TECSSystems::Execute() {
  EcsAssert(FState == TState::Initialized);
  const size_t count = FItems.size();
  for (size_t i = 0; i < count; ++i) {
    TECSSystem& item = *FItems[i];
    // PreProcess runs before the enumerator chooses its driver, so components it adds or removes
    // count in this pass.
    item.PreProcess();
    if (const TECSFilter* filter = FFilters[i].get()) {
      auto it = filter->GetEnumerator();
      while (it.MoveNext()) item.Process(it.Current());
    }
    item.Execute();
  }
}

void TECSSystems::Teardown() {
  EcsAssert(FState == TState::Initialized);
  for (auto& item : FItems) item->Teardown();
  FFilters.clear();
  FState = TState::TearedDown;
}
