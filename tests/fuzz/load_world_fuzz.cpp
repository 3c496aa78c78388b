// libFuzzer target: LoadWorld must refuse or accept any bytes without crashing, hanging or
// allocating without bound, and an accepted world must keep the core's invariants.
#include <cstdint>
#include <cstdlib>

#include "ecs/persistence/world_file.h"
#include "model/component_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBinaryReader reader(data, size);
  try {
    auto world = LoadWorld(reader, &RegisterAllComponentStorages);
    if (!CheckWorldInvariants(*world).empty()) std::abort();
  } catch (const ESaveError&) {
  }
  return 0;
}
