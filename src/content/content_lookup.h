// Finding content entities by their display name while the new game is being built.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "ecs/ecs.h"

// The first entity (storage order) whose component T has `field` equal to `name`; the null
// handle when none has.
template <class T>
TECSEntity FindNamed(TECSWorld& world, std::string T::*field, std::string_view name) {
  for (auto [e, named] : world.Each<T>())
    if (named.*field == name) return e;
  return TECSEntity::Null();
}

// The same while the content is built, where a missing name is a mistake in the content tables,
// reported loudly.
template <class T>
TECSEntity FindByName(TECSWorld& world, std::string T::*field, std::string_view name) {
  const TECSEntity found = FindNamed(world, field, name);
  if (found.IsNull()) throw std::logic_error("Content item not found: " + std::string(name));
  return found;
}
