// Finding content entities by their display name while the new game is being built.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "ecs/ecs.h"

// The first entity whose component T has `field` equal to `name`; a missing name is a mistake in
// the content tables, reported loudly.
template <class T>
TECSEntity FindByName(TECSWorld& world, std::string T::*field, std::string_view name) {
  auto& storage = world.Storage<T>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i)
    if (storage.Payload[size_t(i)].*field == name) return world.Unpack(storage.Dense[size_t(i)]);
  throw std::logic_error("Content item not found: " + std::string(name));
}
