// A text made by a printf pattern, for the rocket screens' captions (at most 255 bytes, as they
// have always been cut).
#pragma once

#include <cstdio>
#include <string>

template <class... A> std::string PrintfText(const char* pattern, A... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, args...);
  return buffer;
}
