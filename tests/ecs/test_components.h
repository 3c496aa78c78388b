// Small component types for exercising the core without the game's catalogue.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "ecs/record_layout.h"

struct TPosition {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TPosition&, const TPosition&) = default;
};
ZV_RECORD(TPosition, 8, ZV_FIELD(x, 0), ZV_FIELD(y, 4));

struct TVelocity {
  int32_t v = 0;
  friend bool operator==(const TVelocity&, const TVelocity&) = default;
};
ZV_RECORD(TVelocity, 4, ZV_FIELD(v, 0));

struct TFrozen {
  friend bool operator==(const TFrozen&, const TFrozen&) = default;
};
ZV_RECORD(TFrozen, 0);

struct TLabel {
  std::string text;
  friend bool operator==(const TLabel&, const TLabel&) = default;
};
ZV_RECORD(TLabel, 4, ZV_FIELD(text, 0));

struct TLink {
  TECSEntity target;
  int32_t n = 0;
  friend bool operator==(const TLink&, const TLink&) = default;
};
ZV_RECORD(TLink, 12, ZV_FIELD(target, 0), ZV_FIELD(n, 8));

// Registers the storages above in a fixed order, as the game registers its catalogue.
inline void RegisterTestStorages(TECSWorld& w) {
  w.Storage<TPosition>();
  w.Storage<TVelocity>();
  w.Storage<TFrozen>();
  w.Storage<TLabel>();
  w.Storage<TLink>();
}
