// The one place the toolkit caches are emptied.
#include "ui/widgets/toolkit_caches.h"

#include <algorithm>
#include <vector>

namespace {
// Keeps a list of clearing functions, each held once, and runs them in order of registration; the
// list survives a clearing, so refilled caches are emptied next time too.
std::vector<void (*)()>& Clearers() {
  static std::vector<void (*)()> clearers;
  return clearers;
}
}  // namespace

void OnToolkitCachesCleared(void (*clear)()) {
  std::vector<void (*)()>& clearers = Clearers();
  if (std::find(clearers.begin(), clearers.end(), clear) == clearers.end())
    clearers.push_back(clear);
}

void ClearToolkitCaches() {
  for (void (*clear)() : Clearers()) clear();
}
