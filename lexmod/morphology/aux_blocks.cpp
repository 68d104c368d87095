// LXM_RQ_AUX_SIZES (45) and LXM_RQ_AUX_DATA (46): the two auxiliary blocks of the data file,
// which the module serves as they are without reading them. The directory names their offsets
// and sizes; the caller sizes its buffers from request 45.
#include <cstring>

#include "dispatch.h"

namespace {

constexpr std::size_t kBlockCount = 2;

std::uint16_t AuxBlockSizes(LxmRequest& request, InstanceBlock& block) {
  // Not bracketed by the table acquire, so a closed instance is refused here.
  const InstanceState* state = block.State();
  if (state == nullptr) return LXM_ST_NO_MEMORY;
  void* outputs[kBlockCount] = {request.aux.first, request.aux.second};
  bool both = true;
  for (std::size_t k = 0; k < kBlockCount; ++k) {
    const std::uint16_t size = state->tables.auxSize[k];
    if (outputs[k] != nullptr) std::memcpy(outputs[k], &size, sizeof size);
    both = both && size != 0;
  }
  return both ? LXM_ST_OK : LXM_ST_BAD_WORD;
}

std::uint16_t AuxBlockData(LxmRequest& request, InstanceBlock& block) {
  InstanceState* state = block.State();
  if (state == nullptr) return LXM_ST_NO_MEMORY;
  void* buffers[kBlockCount] = {request.aux.first, request.aux.second};
  for (std::size_t k = 0; k < kBlockCount; ++k) {
    const std::uint16_t size = state->tables.auxSize[k];
    if (size == 0) continue;
    if (buffers[k] == nullptr) return LXM_ST_BAD_REQUEST;
    std::size_t got = 0;
    if (LxmFileRead(*state->file, state->tables.auxOffset[k], size, buffers[k], got) != 0 ||
        got != size) {
      return LXM_ST_READ_ERROR;
    }
  }
  return LXM_ST_OK;
}

}  // namespace

void AddAuxBlockHandlers(LxmDispatchTable& table) {
  table.Add(LXM_RQ_AUX_SIZES, AuxBlockSizes);
  table.Add(LXM_RQ_AUX_DATA, AuxBlockData);
}
