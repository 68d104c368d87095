// What the two word-list readers share: a record is a varint length and that many bytes,
// read with a look-ahead of the longest length field and bounded by the section it lies in.
#pragma once

#include "common/buffered_stream.h"
#include "common/word_list.h"

struct LengthPrefixedRecord {
  ULONG fieldBytes = 0;  // bytes of the length field
  ULONG length = 0;      // bytes after it, now in the buffer
};

// Reads the record at `position` of a section of `sectionSize` bytes (the stream stands at
// that position) into `buffer` (kEntryBufferSize bytes). WORDLIST_E_BAD_LENGTH for a length of
// 0, above the buffer, past the section or past the stream's end; other stream failures are
// returned unchanged.
HRESULT ReadLengthPrefixedRecord(BufferedStream* stream, ULONG position, ULONG sectionSize,
                                 ULONG version, BYTE* buffer, LengthPrefixedRecord* record);

// Decodes `count` 16-bit characters, high byte first, to `word`.
void DecodeCharacters(const BYTE* bytes, ULONG count, WCHAR* word);

// Encodes `count` characters, high byte first.
void EncodeCharacters(const WCHAR* word, ULONG count, BYTE* bytes);
