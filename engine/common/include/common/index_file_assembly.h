// Assembles a complete index file from a filled-in IndexWriteDescriptor and the temporary
// streams that hold its sections, then stores the section checksums in the parameter block.
//
//   0      IndexHeader (26 bytes)
//   26     directory (15 entries, 150 bytes)
//   176    parameter block (544 bytes; checksum slots 35..49 at 316 patched last)
//   720    groups stream          sections 2 and 3      (catalogue flag)
//          items stream           section 4             (catalogue flag)
//          documents stream       sections 5 and 6      (when value 3 is not 0)
//          spare, word-list and block-index streams     sections 7 and 8 (word-list flag)
//          bitmaps stream         sections 20 and 21    (when either has a size)
//          stored stream          section 40            (when it has a size)
//
// Sections 31 to 34 are empty. The checksum of section 1 is taken while its checksum slots are
// still zero.
#pragma once

#include "api/host.h"
#include "common/buffered_stream.h"
#include "common/index_file_descriptor.h"
#include "common/index_file_results.h"

// WriteIndexFile flags.
enum IndexWriteFlags : DWORD {
  // The catalogue, the deletion bitmaps and the stored stream belong to this index.
  INDEX_WRITE_CATALOGUE = 0x1,
  // The word-list and block-index streams are copied.
  INDEX_WRITE_WORD_LIST = 0x2,
};

// Writes the index into `output` (positioned at its start) and leaves the offsets, the sizes
// of sections 1 and 5 and the checksums in `descriptor`. Without INDEX_WRITE_CATALOGUE the
// sizes of sections 2, 3, 4, 20, 21 and 40 and values 18 and 21 are written as 0, and restored
// in the descriptor afterwards. Input streams may be null; `sink`, when given, is notified
// between the steps and may stop the write with a negative answer.
//
// INDEX_S_OK; INDEX_E_INCONSISTENT when the sections would pass 32 bits or the streams copied
// do not hold exactly the sizes given; INDEX_E_OUT_OF_MEMORY without a checksum buffer; a
// stream failure; or the sink's answer. A failed write leaves a partial output.
HRESULT WriteIndexFile(IndexWriteDescriptor* descriptor, DWORD flags, IStatusSink* sink,
                       BufferedStream* groups, BufferedStream* items, BufferedStream* documents,
                       BufferedStream* output, BufferedStream* spare, BufferedStream* words,
                       BufferedStream* blocks, BufferedStream* bitmaps, BufferedStream* stored);
