// Procedural meshes of the launch show: frustums (cylinders and cones included), fairing
// halves, the unit primitives every node shape is made of, and the run-long mesh caches.
#pragma once

#include <cstdint>

#include "launch3d/scene_graph.h"

// A side band from radius `bottom` at y = 0 to radius `top` at y = height (segments >= 3),
// closed at each end whose radius exceeds 0.0001 when `capped`.
void BuildFrustumMesh(TMesh& mesh, int32_t segments, bool capped, float bottom, float top,
                      float height);
// A capped frustum shared by every caller asking for the same dimensions, kept for the run.
TMeshPtr CachedFrustumMesh(int32_t segments, float bottom, float top, float height);
// Half a payload fairing: a cylinder with a conical nose, spanning angles start .. start + pi
// (segments >= 2, rings >= 1), from y = 0 to cylinderLength + noseLength.
void BuildFairingHalfMesh(TMesh& mesh, int32_t segments, int32_t rings, float startAngle,
                          float noseLength, float cylinderLength, float radius);

// Unit primitives filling the box -0.5 .. 0.5 (a node's Size stretches them), cached.
TMeshPtr CubeMesh();
TMeshPtr CylinderMesh(int32_t sides);
// Apex down, base up; a flipped cone points its apex up.
TMeshPtr ConeMesh(int32_t sides, bool flipped);
TMeshPtr SphereMesh(int32_t sides, int32_t rings);
