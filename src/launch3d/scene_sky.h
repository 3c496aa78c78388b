// The sky and the haze as seen from the camera, worked out the same way by both renderers: the
// sky's colour row by row (Horizon at the horizon, Background higher up) and how far a part has
// faded into the haze at its depth.
#pragma once

#include "launch3d/scene_graph.h"

// The per-channel blend from `from` to `to` (t 0..1), each channel rounded half to even.
TColor BlendColor(TColor from, TColor to, float t);

// The sky's colour in a direction whose elevation has this sine (negative: below the horizon).
TColor SkyColourAt(const TScene& scene, float elevationSine);
// The sky's colour along a row of the picture: v from 0 (top edge) to 1 (bottom edge), for a
// picture of the given width / height (the camera does not roll, so a row has one colour).
TColor SkyRowColour(const TScene& scene, float aspect, float v);
// The share 0..1 of the haze's colour on a part `depth` units in front of the camera.
float HazeAmount(const THaze& haze, float depth);
