// One of the query object's texts, in a global-memory block whose recorded capacity decides when
// a new text needs a new block.
#pragma once

#include <cstddef>

#include "common/global_memory.h"

class QueryTextBuffer {
 public:
  // The first block: 400 bytes, zeroed, recorded as 100 bytes. False when memory runs out.
  bool Allocate();
  // Copies the text; a block too small is replaced by one of exactly the text's size. False
  // (and the old text kept) when memory runs out.
  bool Set(const char16_t* text);

  bool IsAllocated() const { return block_ != nullptr; }
  bool IsEmpty() const { return Text() == nullptr || Text()[0] == 0; }
  const char16_t* Text() const { return reinterpret_cast<const char16_t*>(block_.get()); }
  std::size_t CapacityBytes() const { return capacityBytes_; }

 private:
  GlobalBytes block_;
  std::size_t capacityBytes_ = 0;
};

// GetText and GetSummaryText: sizes in bytes, the terminator included. The needed size is stored
// first, then a buffer smaller than that fails before a missing one does.
HRESULT CopyQueryText(const QueryTextBuffer& text, INT bufferSize, INT* needed, char16_t* buffer);
