/*
 * Reads the next record of a block index into the reader's entry: a varint length, then block
 * offset, entry number and the whole word. The entry and the position change only after the checks
 * have passed.
 */
#include "common/index_parameters.h"
#include "common/varint.h"
#include "common/word_list.h"
#include "word_record_io.h"

HRESULT ReadWordBlockEntry(WordBlockReader* reader) {
  if (reader->position >= reader->indexSize) return WORDLIST_E_END;
  LengthPrefixedRecord record;
  HRESULT hr = ReadLengthPrefixedRecord(reader->stream, reader->position, reader->indexSize,
                                        reader->version, reader->buffer.data(), &record);
  if (FAILED(hr)) return hr;
  const BYTE* body = reader->buffer.data();
  ULONG at = 0;
  ULONG blockOffset = 0;
  ULONG entryNumber = 0;
  if (!ReadVarint(body, record.length, &at, reader->version, &blockOffset) ||
      !ReadVarint(body, record.length, &at, reader->version, &entryNumber)) {
    return WORDLIST_E_BAD_LENGTH;
  }
  // The word has no count of its own: it is whatever follows the two varints, so a 13-byte body
  // with 3 varint bytes holds 5 characters.
  ULONG count = (record.length - at) / 2;
  if (count > kMaxWordLength) return WORDLIST_E_BAD_LENGTH;
  BYTE* characters = reader->buffer.data() + at;
  if (reader->scramble && count > 0) ScrambleText(characters, 2 * count, 2 * count);
  WordBlockEntry& entry = reader->entry;
  DecodeCharacters(characters, count, entry.word.data());
  entry.word[count] = 0;
  entry.wordLength = count;
  entry.blockOffset = blockOffset;
  entry.entryNumber = entryNumber;
  reader->position += record.fieldBytes + record.length;
  return WORDLIST_S_OK;
}
