// The owner of an index title read into an IndexInfo: the record's title points into this
// buffer until the next read or until the buffer is freed.
#pragma once

#include "common/global_memory.h"

struct IndexInfoBuffer {
  HGLOBAL recordHandle;
  HGLOBAL bufferHandle;
  char* buffer;
  WORD capacity;
};

inline constexpr WORD kIndexInfoBufferCapacity = 512;

// INDEX_S_OK with a buffer of kIndexInfoBufferCapacity bytes; INDEX_E_OUT_OF_MEMORY when a
// block cannot be had.
HRESULT IndexInfoBufferCreate(IndexInfoBuffer** out);
void IndexInfoBufferFree(IndexInfoBuffer* buffer);

// Makes room for `bytes` bytes, keeping the old buffer (and its text) when a larger one cannot
// be had: INDEX_S_OK or INDEX_E_OUT_OF_MEMORY.
HRESULT IndexInfoBufferReserve(IndexInfoBuffer* buffer, ULONG bytes);
