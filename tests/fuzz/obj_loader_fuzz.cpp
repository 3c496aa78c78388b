// libFuzzer target: the nozzle model reader on arbitrary text must never crash, hang or leave
// an index pointing outside the vertex buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "launch3d/obj_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMesh mesh;
  const bool loaded =
      ParseObjText(std::string_view(reinterpret_cast<const char*>(data), size), mesh);
  if (loaded != !mesh.Indices.empty()) std::abort();
  if (mesh.Indices.size() % 3 != 0 || mesh.Indices.size() > obj_limits::MaxIndices) std::abort();
  for (uint32_t i : mesh.Indices)
    if (i >= mesh.Vertices.size()) std::abort();
  return 0;
}
