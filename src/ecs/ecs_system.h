// Systems (rules run over a filter or over the whole world) and ordered groups of them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ecs/ecs_filter.h"

class TECSSystem {
 public:
  explicit TECSSystem(TECSWorld& world) : FWorld(&world) {}
  virtual ~TECSSystem() = default;
  TECSSystem(const TECSSystem&) = delete;
  TECSSystem& operator=(const TECSSystem&) = delete;

  virtual void Init() {}
  // The system's query, built once at group start; none for whole-world systems.
  virtual std::unique_ptr<TECSFilter> Filter() { return nullptr; }
  virtual void Execute() {}
  virtual void PreProcess() {}
  virtual void Process(TECSEntity) {}
  virtual void Teardown() {}

  TECSWorld& World() const { return *FWorld; }

 protected:
  TECSWorld* FWorld;
};

class TECSSystems : public TECSSystem {
 public:
  enum class TState { Created, Initialized, TearedDown };

  explicit TECSSystems(TECSWorld& world) : TECSSystem(world) {}

  TECSSystems& Add(std::unique_ptr<TECSSystem> system);
  // Constructs a member of class S over the group's world.
  template <class S, class... Args> TECSSystems& Add(Args&&... args) {
    return Add(std::make_unique<S>(*FWorld, std::forward<Args>(args)...));
  }

  void Init() override;
  void Execute() override;
  void Teardown() override;

  TState State() const { return FState; }
  const std::vector<std::unique_ptr<TECSSystem>>& Items() const { return FItems; }

 private:
  TState FState = TState::Created;
  std::vector<std::unique_ptr<TECSSystem>> FItems;
  std::vector<std::unique_ptr<TECSFilter>> FFilters;  // parallel to FItems
};

// Removes every component of T; used to clear one-shot requests and events.
template <class T> class TRemoveAll : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  void Execute() override {
    TECSStorage<T>* storage = FWorld->TryStorage<T>();
    if (storage == nullptr) return;
    auto it = storage->GetEnumerator();
    // The enumerator stays on a slot whose entity was removed, so this empties the storage.
    while (it.MoveNext()) storage->Remove(it.Current().Id);
  }
};
