// The unit numbers of one word in a run, gathered before its posting list is encoded. A word
// in many units keeps them as a bitmap; one in few keeps them as packed 16-bit or 32-bit
// numbers, whichever the run chose as smaller for it. The bytes come from a chunk pool in
// chunks that never cross one of its pages: a list longer than the rest of a page continues in
// a further chunk.
#pragma once

#include "common/sparse_array.h"
#include "platform/types.h"

enum DocIdListType : ULONG {
  DOCID_BITMAP = 0,
  DOCID_16 = 1,
  DOCID_32 = 2,
};

inline constexpr HRESULT DOCID_S_OK = S_OK;
inline constexpr HRESULT DOCID_E_BAD_TYPE = MakeResult(0x8082F038);
inline constexpr HRESULT DOCID_E_BELOW_POSITION = MakeResult(0x8082F039);
inline constexpr HRESULT DOCID_E_NULL = MakeResult(0x8082F03C);
inline constexpr HRESULT DOCID_E_OUT_OF_RANGE = MakeResult(0x8082F041);
inline constexpr HRESULT DOCID_E_NO_CAPACITY = MakeResult(0x8082F0C5);
inline constexpr HRESULT DOCID_E_READ_MODE = MakeResult(0x8082F0C8);
inline constexpr HRESULT DOCID_E_NOT_RISING = MakeResult(0x8082F0D4);

struct DocIdChunk {
  ULONG entries = 0;  // bytes for a bitmap
  DocIdChunk* next = nullptr;
  BYTE* data = nullptr;
};

struct DocIdList {
  DocIdListType type = DOCID_BITMAP;
  ULONG last = 0;      // the last unit number added
  ULONG capacity = 0;  // the largest unit number of a bitmap, else the number of entries
  ULONG position = 1;  // 1-based: a bitmap's next bit, or a packed list's next entry
  ULONG left = 0;      // entries left in the current chunk
  BYTE* cursor = nullptr;
  DocIdChunk first;
  DocIdChunk* current = nullptr;
  bool reading = false;
};

// Takes the list's bytes from `pool`; `capacity` is its largest unit number (a bitmap) or its
// number of entries.
HRESULT DocIdListInit(DocIdList* list, SparseChunkPool* pool, ULONG capacity, DocIdListType type);
HRESULT DocIdListAppend(DocIdList* list, ULONG unit);
HRESULT DocIdListRewind(DocIdList* list);
// The next unit number; 0 when a bitmap has no further set bit.
HRESULT DocIdListRead(DocIdList* list, ULONG* unit);
HRESULT DocIdListAdvance(DocIdList* list);
