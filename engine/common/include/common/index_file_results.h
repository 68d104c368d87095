// Result codes of the index file writer and readers.
#pragma once

#include "common/index_header.h"
#include "platform/types.h"

inline constexpr HRESULT INDEX_S_OK = MakeResult(0x00040000);
// The sections do not fit the file: a parameter block past 544 bytes, a section that would
// end past 32 bits, or input streams that do not hold the sizes the descriptor gives.
inline constexpr HRESULT INDEX_E_INCONSISTENT = MakeResult(0x8004F050);
// The writer's checksum buffer cannot be had.
inline constexpr HRESULT INDEX_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);
// A null argument, or a record without a stream.
inline constexpr HRESULT INDEX_E_NO_STREAM = MakeResult(0x8004F03C);
// The index header cannot be read.
inline constexpr HRESULT INDEX_E_NO_HEADER = MakeResult(0x8004F046);
// A stored-stream object cannot be made.
inline constexpr HRESULT INDEX_E_NO_OBJECT = MakeResult(0x8004F000);
// The index is not of the current format version.
inline constexpr HRESULT INDEX_E_NOT_CURRENT = MakeResult(0x8004F067);

// The header reader cannot get its header or parameter buffer. INDEX_E_NOT_AN_INDEX (-709)
// is its answer for a stream that is no index it accepts.
inline constexpr HRESULT INDEX_E_READER_MEMORY = -703;
