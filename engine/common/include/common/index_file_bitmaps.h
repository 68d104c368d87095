// The deletion bitmaps of an index loaded into sparse arrays: section 20, the bitmap a search
// uses when this index is the incremental one of a pair, and section 21, the bitmap of the
// index's own documents.
#pragma once

#include <memory>

#include "common/buffered_stream.h"
#include "common/index_file_descriptor.h"
#include "common/sparse_array.h"

struct SectionBitmaps {
  ULONG firstBytes = 0;   // bytes of the section-20 bitmap
  ULONG secondBytes = 0;  // bytes of the section-21 bitmap
  std::unique_ptr<SparseArray> first;
  std::unique_ptr<SparseArray> second;
};

// Reads both bitmaps of the index whose header is `descriptor`. A byte count of 0 for section
// 20 stands for an all-clear bitmap that covers every item; bytes that a count gives beyond its
// section (an index written without its catalogue has no bitmap sections) read as clear. 0;
// INDEX_E_NO_STREAM for a null argument; E_OUTOFMEMORY when an array cannot be made;
// BSTREAM_E_END_OF_DATA when the stream ends inside a bitmap; or a failure of the stream or the
// sparse array.
HRESULT LoadSectionBitmaps(BufferedStream* stream, const IndexDescriptor* descriptor,
                           SectionBitmaps* bitmaps);

// Destroys both arrays.
void FreeSectionBitmaps(SectionBitmaps* bitmaps);
