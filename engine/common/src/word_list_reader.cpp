// Reads word-list entries in order. Every count, length and offset comes from the file, so
// each is held against the entry buffer, the word buffer and the sections it points into.
#include <algorithm>
#include <cstdint>

#include "common/index_parameters.h"
#include "common/section_seek.h"
#include "common/varint.h"
#include "common/word_list.h"
#include "word_record_io.h"

namespace {

// The leading fields of one entry body, kept apart from state->entry until the word's lengths have
// been checked.
struct EntryFields {
  ULONG flags = 0;
  ULONG postingCount = 0;
  ULONG postingOffset = 0;
  ULONG postingLength = 0;
  ULONG fieldValue = 0;
  ULONG shared = 0;
  ULONG charactersAt = 0;  // where the stored characters begin in the body
};

// Takes five varints in stored order, then one raw byte, the shared count. That byte must exist,
// but no characters need follow it.
bool DecodeFields(const BYTE* body, ULONG length, ULONG version, EntryFields* fields) {
  ULONG at = 0;
  if (!ReadVarint(body, length, &at, version, &fields->flags) ||
      !ReadVarint(body, length, &at, version, &fields->postingCount) ||
      !ReadVarint(body, length, &at, version, &fields->postingOffset) ||
      !ReadVarint(body, length, &at, version, &fields->postingLength) ||
      !ReadVarint(body, length, &at, version, &fields->fieldValue) || at >= length) {
    return false;
  }
  fields->shared = body[at];
  fields->charactersAt = at + 1;
  return true;
}

// The sum is formed in 64 bits because two ULONGs could wrap and look small. A list that ends
// exactly at the section's end passes.
bool PostingsWithinSection(const EntryFields& fields, ULONG sectionSize) {
  return std::uint64_t{fields.postingOffset} + fields.postingLength <= sectionSize;
}

// The continuity test: each list starts where the one before ended.
bool ContinuesPostings(WordListState* state, const EntryFields& fields) {
  std::int64_t expected = state->expectedPostingOffset;
  // After a seek there is no expectation, so whatever offset comes first is accepted and sets the
  // next one: offset 100 with length 20 demands 120.
  if (expected != kNoExpectedOffset && expected != fields.postingOffset) return false;
  state->expectedPostingOffset = std::int64_t{fields.postingOffset} + fields.postingLength;
  return true;
}

}  // namespace

ULONG FieldMaskOf(ULONG flags) {
  ULONG mask = flags & kFieldMaskBits;
  if ((flags & kFieldBits) == 0) mask |= kNoFieldBit;
  return mask;
}

// Reads the record at `position` and rebuilds its word on the front part left by the previous
// entry, so state->entry must keep its word between calls. The entry is already filled in when a
// posting check refuses it.
HRESULT ReadWordEntry(WordListState* state) {
  if (state->position >= state->wordListSize) return WORDLIST_E_END;
  LengthPrefixedRecord record;
  HRESULT hr = ReadLengthPrefixedRecord(state->stream, state->position, state->wordListSize,
                                        state->version, state->buffer.data(), &record);
  if (FAILED(hr)) return hr;
  EntryFields fields;
  if (!DecodeFields(state->buffer.data(), record.length, state->version, &fields)) {
    return WORDLIST_E_BAD_LENGTH;
  }
  // The shared characters are the ones still standing in entry.word, so there cannot be more of
  // them than the previous word had.
  if (fields.shared > state->previousWordLength) return WORDLIST_E_INCONSISTENT;
  ULONG count = (record.length - fields.charactersAt) / 2;
  if (fields.shared + count > kMaxWordLength) return WORDLIST_E_BAD_LENGTH;

  BYTE* characters = state->buffer.data() + fields.charactersAt;
  if (state->scramble && count > 0) ScrambleText(characters, 2 * count, 2 * count);
  WordEntry& entry = state->entry;
  // Only the tail is stored: after "reader", a shared count of 4 and the characters "ing" give
  // "reading".
  DecodeCharacters(characters, count, entry.word.data() + fields.shared);
  entry.wordLength = fields.shared + count;
  entry.word[entry.wordLength] = 0;
  entry.length = record.length;
  entry.flags = fields.flags;
  entry.fieldMask = FieldMaskOf(fields.flags);
  entry.postingCount = fields.postingCount;
  entry.postingOffset = fields.postingOffset;
  entry.postingLength = fields.postingLength;
  entry.fieldValue = fields.fieldValue;
  entry.shared = fields.shared;
  state->previousWordLength = entry.wordLength;
  state->entryNumber += 1;

  // A list outside the section leaves `position` where it was, whereas a break in continuity is
  // reported after it has advanced.
  if (!PostingsWithinSection(fields, state->postingSectionSize)) return WORDLIST_E_INCONSISTENT;
  state->position += record.fieldBytes + record.length;
  if (!ContinuesPostings(state, fields)) return WORDLIST_E_INCONSISTENT;
  return WORDLIST_S_OK;
}

HRESULT SeekWordBlock(WordListState* state, ULONG wordListOffset, ULONG blockOffset,
                      ULONG entryNumber) {
  // `blockOffset` counts from the start of the word list, and the sum must fit a 32-bit file
  // offset.
  if (std::uint64_t{wordListOffset} + blockOffset > UINT32_MAX) return WORDLIST_E_INCONSISTENT;
  HRESULT hr = SeekToFileOffset(state->stream, wordListOffset + blockOffset);
  if (FAILED(hr)) return hr;
  state->position = blockOffset;
  state->entryNumber = entryNumber;
  // The writer stores the first word of a block whole, so a nonzero shared count right after the
  // seek is refused.
  state->previousWordLength = 0;
  state->expectedPostingOffset = kNoExpectedOffset;
  return WORDLIST_S_OK;
}

// Leaves the target's length, fieldMask and shared alone, as well as its reading position.
void CopyWordEntryFields(const WordListState& from, WordListState* to) {
  const WordEntry& source = from.entry;
  WordEntry& target = to->entry;
  target.flags = source.flags;
  target.postingCount = source.postingCount;
  target.postingOffset = source.postingOffset;
  target.postingLength = source.postingLength;
  target.fieldValue = source.fieldValue;
  target.wordLength = source.wordLength;
  // The extra element is the terminator.
  std::copy(source.word.begin(), source.word.begin() + source.wordLength + 1, target.word.begin());
}
