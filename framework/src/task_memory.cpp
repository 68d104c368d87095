#include "framework/task_memory.h"

#include "platform/com_ptr.h"

namespace {

constexpr std::size_t kSizeUnknown = static_cast<std::size_t>(-1);
constexpr int kNotAllocatedHere = 0;  // IMalloc::DidAlloc

HRESULT FreeTaskBlock(IMalloc& allocator, char16_t** block) {
  if (*block == nullptr) return S_OK;
  if (allocator.DidAlloc(*block) == kNotAllocatedHere) return ERROR_INVALID_PARAMETER;
  allocator.Free(*block);
  *block = nullptr;
  return S_OK;
}

HRESULT AllocateTaskBlock(IMalloc& allocator, char16_t** block, std::size_t bytes) {
  void* fresh = allocator.Alloc(bytes);
  if (fresh == nullptr) return E_OUTOFMEMORY;
  *block = static_cast<char16_t*>(fresh);
  return S_OK;
}

HRESULT GrowTaskBlock(IMalloc& allocator, char16_t** block, std::size_t bytes) {
  const std::size_t current = allocator.GetSize(*block);
  if (current == kSizeUnknown) return ERROR_INVALID_PARAMETER;
  if (current >= bytes) return S_OK;
  void* grown = allocator.Realloc(*block, bytes);
  if (grown == nullptr) return E_OUTOFMEMORY;
  *block = static_cast<char16_t*>(grown);
  return S_OK;
}

}  // namespace

HRESULT TaskRealloc(char16_t** block, std::size_t units) {
  ComPtr<IMalloc> allocator;
  const HRESULT got = CoGetMalloc(MEMCTX_TASK, allocator.Out());
  if (FAILED(got)) return got;
  if (units == 0) return FreeTaskBlock(*allocator, block);
  if (units > kSizeUnknown / sizeof(char16_t)) return E_OUTOFMEMORY;
  const std::size_t bytes = units * sizeof(char16_t);
  if (*block == nullptr) return AllocateTaskBlock(*allocator, block, bytes);
  return GrowTaskBlock(*allocator, block, bytes);
}
