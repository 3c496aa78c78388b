// Reader of the one Wavefront OBJ model the launch show uses (the nozzle bell). The file comes
// from disk, so every size and count is capped: a hostile file loads partly or not at all, but
// never crashes, hangs or exhausts memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "launch3d/scene_graph.h"

namespace obj_limits {
// A nozzle needs a few thousand of each; these bound the reader's memory to some tens of MiB.
constexpr size_t MaxFileBytes = 8u << 20;       // larger files are refused whole
constexpr size_t MaxAttributes = 256u << 10;    // positions, normals and texture coordinates each
constexpr size_t MaxMeshVertices = 256u << 10;  // distinct face tokens
constexpr size_t MaxIndices = 1536u << 10;      // triangle indices (512 Ki triangles)
constexpr size_t MaxTokenBytes = 64;            // a longer face token is dropped
}  // namespace obj_limits

// Fills `mesh` from OBJ text; true when at least one triangle index was produced.
bool ParseObjText(std::string_view text, TMesh& mesh);
// Reads a regular file of at most MaxFileBytes; false when missing, unreadable or empty of
// triangles.
bool LoadObjMesh(const std::string& path, TMesh& mesh);
