// The record loop of prefix-header graphics, used by the graphics filter and for the drawings
// embedded in product-15 presentations.
//
// Type 5 (generation-5 text):  type byte (0-52) | size | data
// Type 10 (generation-6 text): class byte | type byte (0-87) | extension | size | data
//   extension: one byte; FF is followed by two more, and when the second has bit 0x80 by two more
//   size: one byte S below FF; else FF and a u16 W; when W has bit 0x8000 a u16 V follows and
//         the size is (W & 0x7FFF) * 65536 + V
// Text records: type 5 records 12 (text from data byte 6) and 24 (from byte 21), record 47 whose
// data are further records; type 10 record 15 (the whole data). Every other record is skipped.
//
// The context's FormatType says which of the two is read.
#pragma once

#include <cstdint>

#include "filter_context.h"

// The open text record, kept apart from the sub-document queue that the text readers fill.
struct KvzGraphicRecord {
  bool open;
  std::uint32_t textEnd;
  std::uint32_t recordEnd;
};

enum class KvzGraphicResult {
  kWord,         // the word flags are set
  kRecordsEnded  // end of the data, a record type above the limit, or the bound reached
};

// Reads records until a word is done or the records end; `end` bounds the records read.
KvzGraphicResult KvzGraphicMain(FilterContext* context, KvzGraphicRecord* record,
                                std::uint32_t end);
