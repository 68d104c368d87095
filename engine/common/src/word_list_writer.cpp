// Appends entries to a word list and its block index. An entry is checked whole before
// anything changes, so a refused entry leaves the list, its counts and its block as they were.
#include <algorithm>
#include <array>

#include "common/index_parameters.h"
#include "common/varint.h"
#include "common/word_list.h"
#include "word_record_io.h"

namespace {

// Five varint fields and the shared byte.
constexpr ULONG kMaxFixedPart = 5 * kMaxVarintBytes + 1;
// The body of a block-index record: two varints and the whole word, with no shared byte.
constexpr ULONG kMaxBlockEntry = 2 * kMaxVarintBytes + 2 * kMaxWordLength;

bool SameAsPrevious(const WordListState& state) {
  const WordEntry& entry = state.entry;
  return entry.wordLength == state.previousWordLength &&
         std::equal(entry.word.begin(), entry.word.begin() + entry.wordLength,
                    state.previousWord.begin());
}

// The first entry of the list always begins a block; later ones when the block is spent,
// except that entries of one word stay together.
bool BeginsBlock(const WordListState& state) {
  // Tested first because there is no previous word yet to compare with.
  if (state.entriesWritten == 0) return true;
  return state.blockBytesLeft <= 0 && !SameAsPrevious(state);
}

// A `previousLength` of 0 yields 0, which is how the first entry of a block gets its whole word
// stored. The cap at kMaxSharedCount goes with the single byte that holds the count.
ULONG SharedPrefix(const WordListState& state, ULONG previousLength) {
  ULONG limit = std::min({previousLength, state.entry.wordLength, kMaxSharedCount});
  ULONG shared = 0;
  while (shared < limit && state.previousWord[shared] == state.entry.word[shared]) ++shared;
  return shared;
}

// `total` grows only when both writes succeed, and it includes the length field: a body of 200
// bytes needs a 2-byte field and adds 202.
HRESULT WriteRecord(BufferedStream* stream, const BYTE* body, ULONG length, ULONG* total) {
  std::array<BYTE, kMaxVarintBytes> field{};
  ULONG fieldBytes = 0;
  WriteVarint(field.data(), &fieldBytes, length);
  ULONG written = 0;
  HRESULT hr = BufferedStreamWrite(stream, field.data(), fieldBytes, &written);
  if (FAILED(hr)) return hr;
  hr = BufferedStreamWrite(stream, body, length, &written);
  if (FAILED(hr)) return hr;
  *total += fieldBytes + length;
  return WORDLIST_S_OK;
}

HRESULT WriteBlockEntry(WordListState* state, ULONG entryOffset) {
  std::array<BYTE, kMaxBlockEntry> body{};
  ULONG length = 0;
  WriteVarint(body.data(), &length, entryOffset);
  // The count has already been raised for this entry, so the first block of the list carries 1.
  WriteVarint(body.data(), &length, state->entriesWritten);
  ULONG wordBytes = 2 * state->entry.wordLength;
  EncodeCharacters(state->entry.word.data(), state->entry.wordLength, body.data() + length);
  if (state->scramble) ScrambleText(body.data() + length, wordBytes, wordBytes);
  length += wordBytes;
  HRESULT hr = WriteRecord(state->blockStream, body.data(), length, &state->blockBytesWritten);
  if (FAILED(hr)) return hr;
  state->blockEntriesWritten += 1;
  return WORDLIST_S_OK;
}

}  // namespace

// Encodes one entry body into `buffer`. `characters` points past the shared prefix and `count`
// covers only what follows it; `length` is set on success alone.
HRESULT WriteWordEntry(ULONG* length, BYTE* buffer, const WCHAR* characters, ULONG count,
                       ULONG shared, bool scramble, ULONG flags, ULONG postingCount,
                       ULONG postingOffset, ULONG postingLength, ULONG fieldValue) {
  ULONG fixed = VarintLength(flags) + VarintLength(postingCount) + VarintLength(postingOffset) +
                VarintLength(postingLength) + VarintLength(fieldValue) + 1;
  // The bound counts the shared characters too, although they are not stored, and is tested before
  // the buffer is touched.
  if (fixed + 2 * (std::uint64_t{shared} + count) > kMaxEncodedEntry) return WORDLIST_E_TOO_LONG;
  ULONG at = 0;
  WriteVarint(buffer, &at, flags);
  WriteVarint(buffer, &at, postingCount);
  WriteVarint(buffer, &at, postingOffset);
  WriteVarint(buffer, &at, postingLength);
  WriteVarint(buffer, &at, fieldValue);
  buffer[at++] = static_cast<BYTE>(shared);
  EncodeCharacters(characters, count, buffer + at);
  if (scramble && count > 0) ScrambleText(buffer + at, 2 * count, 2 * count);
  *length = at + 2 * count;
  return 0;
}

HRESULT WordListAddWord(WordListState* state) {
  // The widest fields with the longest word must fit the entry buffer; raising either limit stops
  // the build here.
  static_assert(kMaxFixedPart + 2 * kMaxWordLength <= kEntryBufferSize);
  WordEntry& entry = state->entry;
  if (entry.wordLength > kMaxWordLength) return WORDLIST_E_TOO_LONG;
  // Decided before previousWord is replaced below; afterwards the entry would be compared with
  // itself.
  bool beginsBlock = BeginsBlock(*state);
  ULONG shared = SharedPrefix(*state, beginsBlock ? 0 : state->previousWordLength);
  ULONG length = 0;
  HRESULT hr = WriteWordEntry(&length, state->buffer.data(), entry.word.data() + shared,
                              entry.wordLength - shared, shared, state->scramble, entry.flags,
                              entry.postingCount, entry.postingOffset, entry.postingLength,
                              entry.fieldValue);
  if (FAILED(hr)) return hr;
  if (length > kMaxEntryBody) return WORDLIST_E_TOO_LONG;

  // No check on the entry follows. From here only a stream failure can return an error, and it
  // does so with the counts and the previous word already advanced.
  state->entriesWritten += 1;
  state->postingTotal += entry.postingCount;
  entry.shared = shared;
  std::copy(entry.word.begin(), entry.word.begin() + entry.wordLength, state->previousWord.begin());
  state->previousWord[entry.wordLength] = 0;
  state->previousWordLength = entry.wordLength;

  // Taken before WriteRecord moves bytesWritten on, since the block index needs the place where
  // the entry's length field begins.
  ULONG entryOffset = state->bytesWritten;
  hr = WriteRecord(state->stream, state->buffer.data(), length, &state->bytesWritten);
  if (FAILED(hr)) return hr;
  // Only the body is charged, not its length field, and the balance may go below zero.
  state->blockBytesLeft -= static_cast<LONG>(length);
  if (!beginsBlock) return WORDLIST_S_OK;
  // The entry that opens a block is not charged to it. With a budget of 100, later bodies of 60
  // and 50 leave -10, and the next different word begins a new block.
  state->blockBytesLeft = static_cast<LONG>(state->blockBudget);
  return WriteBlockEntry(state, entryOffset);
}
