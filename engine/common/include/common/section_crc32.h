// The checksum of one section of an index, read from the index stream in chunks or taken from
// bytes already in memory.
#pragma once

#include "api/host.h"
#include "common/buffered_stream.h"

// A stream that ends before the section does.
inline constexpr HRESULT SECTION_E_SHORT = BSTREAM_E_END_OF_DATA;

// With `inMemory` false, seeks `stream` to `sectionOffset` and reads `sectionSize` bytes in
// chunks of `bufferSize` through `buffer`; with it true, checksums the first `sectionSize`
// bytes already in `buffer` (which must hold them). After each chunk read, `sink` (when given)
// is notified with (1, 0, 0) and a negative answer stops the work with that answer. The
// checksum starts from Crc32Seed; a section of no bytes has checksum 0.
HRESULT SectionCrc32(BufferedStream* stream, bool inMemory, BYTE* buffer, ULONG bufferSize,
                     ULONG sectionOffset, ULONG sectionSize, ULONG* checksum, IStatusSink* sink);
