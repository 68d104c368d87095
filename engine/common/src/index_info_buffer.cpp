#include "common/index_info_buffer.h"

#include <limits>
#include <new>

#include "common/index_file_results.h"

HRESULT IndexInfoBufferCreate(IndexInfoBuffer** out) {
  *out = nullptr;
  HGLOBAL recordHandle = nullptr;
  void* block = GlobalAllocBlock(&recordHandle, sizeof(IndexInfoBuffer));
  if (block == nullptr) return INDEX_E_OUT_OF_MEMORY;
  HGLOBAL bufferHandle = nullptr;
  auto* text = static_cast<char*>(GlobalAllocBlock(&bufferHandle, kIndexInfoBufferCapacity));
  if (text == nullptr) {
    GlobalFreeBlock(block, recordHandle);
    return INDEX_E_OUT_OF_MEMORY;
  }
  text[0] = '\0';
  *out = new (block) IndexInfoBuffer{recordHandle, bufferHandle, text, kIndexInfoBufferCapacity};
  return INDEX_S_OK;
}

void IndexInfoBufferFree(IndexInfoBuffer* buffer) {
  if (buffer == nullptr) return;
  GlobalFreeBlock(buffer->buffer, buffer->bufferHandle);
  GlobalFreeBlock(buffer, buffer->recordHandle);
}

HRESULT IndexInfoBufferReserve(IndexInfoBuffer* buffer, ULONG bytes) {
  if (bytes <= buffer->capacity) return INDEX_S_OK;
  if (bytes > std::numeric_limits<WORD>::max()) return INDEX_E_OUT_OF_MEMORY;
  HGLOBAL handle = nullptr;
  auto* grown = static_cast<char*>(GlobalAllocBlock(&handle, bytes));
  if (grown == nullptr) return INDEX_E_OUT_OF_MEMORY;
  GlobalFreeBlock(buffer->buffer, buffer->bufferHandle);
  buffer->buffer = grown;
  buffer->bufferHandle = handle;
  buffer->capacity = static_cast<WORD>(bytes);
  return INDEX_S_OK;
}
