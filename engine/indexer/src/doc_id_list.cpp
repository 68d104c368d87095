#include "doc_id_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {

constexpr ULONG kBitsPerByte = 8;
constexpr BYTE kFirstBit = 0x80;

ULONG EntryBytes(DocIdListType type) {
  if (type == DOCID_16) return 2;
  if (type == DOCID_32) return 4;
  return 1;
}

ULONG ListBytes(DocIdListType type, ULONG capacity) {
  if (type == DOCID_BITMAP) return (capacity - 1) / kBitsPerByte + 1;
  return EntryBytes(type) * capacity;
}

// A chunk header from the pool, aligned for its pointers.
HRESULT NewChunkHeader(SparseChunkPool* pool, DocIdChunk** out) {
  constexpr std::size_t kRoom = sizeof(DocIdChunk) + alignof(DocIdChunk) - 1;
  BYTE* bytes = nullptr;
  const HRESULT hr = SparseArrayAllocChunk(pool, kRoom, &bytes);
  if (FAILED(hr)) return hr;
  void* place = bytes;
  std::size_t room = kRoom;
  std::align(alignof(DocIdChunk), sizeof(DocIdChunk), place, room);
  *out = new (place) DocIdChunk;
  return S_OK;
}

// As much of the list as the pool's current page holds in whole entries, else a fresh page.
HRESULT FillChunk(SparseChunkPool* pool, ULONG entryBytes, ULONG* remaining, DocIdChunk* chunk) {
  ULONG room = pool->bytesLeft / entryBytes * entryBytes;
  if (room == 0) room = pool->pageSize / entryBytes * entryBytes;
  const ULONG take = std::min(*remaining, room);
  const HRESULT hr = SparseArrayAllocChunk(pool, take, &chunk->data);
  if (FAILED(hr)) return hr;
  chunk->entries = take / entryBytes;
  *remaining -= take;
  return S_OK;
}

void StartAtFirstChunk(DocIdList* list) {
  list->position = 1;
  list->current = &list->first;
  list->cursor = list->first.data;
  list->left = list->first.entries;
}

// Moves the cursor one byte on in a bitmap, into the next chunk when this one is used up.
void StepByte(DocIdList* list) {
  DocIdListAdvance(list);
}

HRESULT AppendPacked(DocIdList* list, ULONG unit) {
  if (list->cursor == nullptr) return DOCID_E_OUT_OF_RANGE;
  if (list->type == DOCID_16) {
    const auto value = static_cast<std::uint16_t>(unit);
    std::memcpy(list->cursor, &value, sizeof value);
  } else {
    std::memcpy(list->cursor, &unit, sizeof unit);
  }
  list->last = unit;
  return DocIdListAdvance(list);
}

HRESULT AppendBit(DocIdList* list, ULONG unit) {
  if (unit < list->position) return DOCID_E_BELOW_POSITION;
  if (unit > list->capacity) return DOCID_E_OUT_OF_RANGE;
  for (ULONG byte = (list->position - 1) / kBitsPerByte; byte < (unit - 1) / kBitsPerByte; ++byte) {
    StepByte(list);
  }
  if (list->cursor == nullptr) return DOCID_E_OUT_OF_RANGE;
  *list->cursor |= static_cast<BYTE>(kFirstBit >> ((unit - 1) % kBitsPerByte));
  list->last = unit;
  list->position = unit + 1;
  if (unit % kBitsPerByte == 0) StepByte(list);
  return DOCID_S_OK;
}

HRESULT ReadBit(DocIdList* list, ULONG* unit) {
  while (list->position <= list->capacity && list->cursor != nullptr) {
    const ULONG skip = (list->position - 1) % kBitsPerByte;
    const BYTE bits = static_cast<BYTE>(*list->cursor & (0xFF >> skip));
    const ULONG byteStart = (list->position - 1) / kBitsPerByte * kBitsPerByte;
    if (bits != 0) {
      const ULONG found = byteStart + static_cast<ULONG>(std::countl_zero(bits)) + 1;
      *unit = found;
      list->position = found + 1;
      if (found % kBitsPerByte == 0) StepByte(list);
      return DOCID_S_OK;
    }
    list->position = byteStart + kBitsPerByte + 1;
    StepByte(list);
  }
  list->position = list->capacity + 1;
  *unit = 0;
  return DOCID_S_OK;
}

}  // namespace

HRESULT DocIdListInit(DocIdList* list, SparseChunkPool* pool, ULONG capacity, DocIdListType type) {
  if (list == nullptr) return DOCID_E_NULL;
  if (type != DOCID_BITMAP && type != DOCID_16 && type != DOCID_32) return DOCID_E_BAD_TYPE;
  *list = DocIdList{};
  list->type = type;
  list->capacity = capacity;
  if (capacity > 0) {
    const ULONG entryBytes = EntryBytes(type);
    ULONG remaining = ListBytes(type, capacity);
    HRESULT hr = FillChunk(pool, entryBytes, &remaining, &list->first);
    DocIdChunk* chunk = &list->first;
    while (SUCCEEDED(hr) && remaining > 0) {
      hr = NewChunkHeader(pool, &chunk->next);
      if (SUCCEEDED(hr)) hr = FillChunk(pool, entryBytes, &remaining, chunk->next);
      chunk = chunk->next;
    }
    if (FAILED(hr)) return hr;
  }
  StartAtFirstChunk(list);
  return DOCID_S_OK;
}

HRESULT DocIdListAppend(DocIdList* list, ULONG unit) {
  if (list == nullptr) return DOCID_E_NULL;
  if (list->capacity == 0) return DOCID_E_NO_CAPACITY;
  if (list->reading) return DOCID_E_READ_MODE;
  if (list->position > list->capacity) return DOCID_E_OUT_OF_RANGE;
  if (unit <= list->last) return DOCID_E_NOT_RISING;
  if (list->type == DOCID_BITMAP) return AppendBit(list, unit);
  return AppendPacked(list, unit);
}

HRESULT DocIdListRewind(DocIdList* list) {
  if (list == nullptr) return DOCID_E_NULL;
  if (list->capacity == 0) return DOCID_E_NO_CAPACITY;
  StartAtFirstChunk(list);
  list->reading = true;
  return DOCID_S_OK;
}

HRESULT DocIdListRead(DocIdList* list, ULONG* unit) {
  if (list == nullptr) return DOCID_E_NULL;
  if (!list->reading) return DOCID_E_READ_MODE;
  if (list->position > list->capacity) return DOCID_E_OUT_OF_RANGE;
  if (list->type == DOCID_BITMAP) return ReadBit(list, unit);
  if (list->cursor == nullptr) return DOCID_E_OUT_OF_RANGE;
  if (list->type == DOCID_16) {
    std::uint16_t value = 0;
    std::memcpy(&value, list->cursor, sizeof value);
    *unit = value;
  } else {
    std::memcpy(unit, list->cursor, sizeof *unit);
  }
  return DOCID_S_OK;
}

HRESULT DocIdListAdvance(DocIdList* list) {
  if (list == nullptr) return DOCID_E_NULL;
  if (list->type != DOCID_BITMAP) ++list->position;
  if (list->left > 0) {
    --list->left;
    list->cursor += EntryBytes(list->type);
  }
  if (list->left == 0) {
    DocIdChunk* next = list->current != nullptr ? list->current->next : nullptr;
    list->current = next;
    list->cursor = next != nullptr ? next->data : nullptr;
    list->left = next != nullptr ? next->entries : 0;
  }
  return DOCID_S_OK;
}
