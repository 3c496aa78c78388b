// Reader of the one Wavefront OBJ model the launch show uses (the nozzle bell). The file comes
// from disk, so every size and count is capped: a hostile file loads partly or not at all, but
// never crashes, hangs or exhausts memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "launch3d/scene_graph.h"

namespace obj_limits {
// A nozzle bell needs a few thousand triangles; a model beyond these is refused whole (the show
// uses its cones), since drawing it on every engine in every frame would make the launch crawl.
constexpr size_t MaxFileBytes = 512u << 10;    // larger files are refused unread
constexpr size_t MaxAttributes = 16u << 10;    // positions, normals and texture coordinates each
constexpr size_t MaxMeshVertices = 16u << 10;  // distinct face tokens
constexpr size_t MaxTriangles = 8u << 10;
constexpr size_t MaxIndices = 3 * MaxTriangles;
constexpr size_t MaxTokenBytes = 64;  // a longer face token is dropped
}  // namespace obj_limits

// Fills `mesh` from OBJ text; true when at least one triangle index was produced and the model
// stays within the limits. A refused model leaves `mesh` empty and, when `refusal` is given,
// says why ("more than 8192 triangles").
bool ParseObjText(std::string_view text, TMesh& mesh, std::string* refusal = nullptr);
// Reads a regular file of at most MaxFileBytes; false when missing, unreadable, empty of
// triangles or beyond the limits. `refusal` is left empty for a missing file or one without
// triangles (the cone is the ordinary case), and otherwise names the file and the reason.
bool LoadObjMesh(const std::string& path, TMesh& mesh, std::string* refusal = nullptr);
