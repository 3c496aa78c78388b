// The game's static caches of toolkit objects (the planet pictures, the measured widths and the
// pictures of the colour symbols) belong to the application that made them: a picture may not
// outlive it, and a window rebuilt at another scale must not draw with the old one's. Each cache
// says, once, how it is emptied; ClearToolkitCaches empties them all, before the application goes.
#pragma once

// Called by a cache when it is first filled; `clear` empties it (it may be filled again later).
void OnToolkitCachesCleared(void (*clear)());
// Empties every cache that said how.
void ClearToolkitCaches();
