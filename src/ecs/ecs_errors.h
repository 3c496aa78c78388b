// Exceptions raised by the entity-component core for programming errors.
#pragma once

#include <stdexcept>
#include <string>

// A misuse of the world, a storage or a filter: the message names the component and entity.
class EECSError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A broken lifecycle rule of a system group; the text is always "Assertion failure".
class EAssertionFailed : public std::logic_error {
 public:
  explicit EAssertionFailed(std::string source)
      : std::logic_error("Assertion failure"), FSource(std::move(source)) {}
  const std::string& Source() const { return FSource; }

 private:
  std::string FSource;
};

// Raises "Assertion failure" from the core when a lifecycle condition does not hold.
inline void EcsAssert(bool condition) {
  if (!condition) throw EAssertionFailed("ecs");
}
