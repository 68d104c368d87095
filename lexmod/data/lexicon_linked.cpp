// The linked entries: a head word and the words linked to it, front-coded in blocks of their
// own that a link number finds through the link index.
#include <algorithm>

#include "lexicon.h"
#include "lexicon_nibbles.h"

namespace {

using namespace lexicon_nibbles;

std::uint16_t LoadLinkedBlock(LexiconContext& lexicon, std::int32_t index) {
  return LoadCachedBlock(lexicon.linkFile, lexicon.state.linkedBlocks, index,
                         lexicon.state.linkedBlock);
}

// The lexicon letter code of the separator between the words of a linked entry.
int SeparatorCode(const MorTables& t) {
  const std::size_t at = std::size_t{t.separatorLetter} * mor::alphabet::kEntrySize;
  if (at + mor::alphabet::kEntrySize > t.alphabet.size()) return kEndOfBlock;
  return t.alphabet.data()[at + mor::alphabet::kLexiconCodeOffset];
}

// Passes over one linked entry up to and with its end nibble; false at the block's end.
bool SkipLinkedEntry(NibbleCursor& cursor, int separator) {
  for (;;) {
    const int code = ReadLetterCode(cursor);
    if (code == kEndOfBlock) return false;
    if (code == kEndOfWord) return true;
    if (code == separator && cursor.Next() == NibbleCursor::kEnd) return false;
  }
}

// Reads letters into the linked word up to a separator (1) or the entry's end (0); -1 on an
// error.
int ReadLinkedWord(LexiconContext& lexicon, NibbleCursor& cursor, int separator) {
  LexiconState& state = lexicon.state;
  for (;;) {
    const int code = ReadLetterCode(cursor);
    if (code == kEndOfBlock) return -1;
    if (code == kEndOfWord) return 0;
    if (code == separator) return 1;
    const int letter = InternalCodeOf(lexicon.tables, code);
    if (letter == kEndOfBlock || state.linkedLength >= kMaxWordLetters) return -1;
    state.linkedWord[state.linkedLength++] = static_cast<std::uint8_t>(letter);
  }
}

// After a separator: the shared count of the next word; false on an error.
bool StartNextLinkedWord(LexiconState& state, NibbleCursor& cursor) {
  const int shared = cursor.Next();
  if (shared == NibbleCursor::kEnd) return false;
  state.linkedShared = static_cast<std::size_t>(shared);
  return true;
}

// The block holding link number `number` (from 1), or -1.
std::int32_t LinkedBlockOf(const MorTables& t, std::uint32_t number) {
  std::int32_t found = -1;
  std::int32_t low = 0;
  std::int32_t high = t.linkBlockCount;  // LinkIndex has m + 1 entries
  while (low <= high) {
    const std::int32_t mid = (low + high) / 2;
    if (WordAt(t.linkIndex, static_cast<std::size_t>(mid)) <= number - 1) {
      found = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  if (found >= static_cast<std::int32_t>(t.linkBlockCount)) found = t.linkBlockCount - 1;
  return found;
}

}  // namespace

int LinkedEntryNext(LexiconContext& lexicon, std::uint32_t link, bool next) {
  LexiconState& state = lexicon.state;
  const MorTables& t = lexicon.tables;
  const int separator = SeparatorCode(t);
  if (t.linkBlockCount == 0 || !t.linkIndex || separator == kEndOfBlock) return 0;
  if (!next) {
    state.linkedResume = -1;
    state.linkedShared = 0;
    state.linkedLength = 0;
    if (link == 0) return 0;
    const std::int32_t block = LinkedBlockOf(t, link);
    if (block < 0 || LoadLinkedBlock(lexicon, block) != LXM_ST_OK) return 0;
    NibbleCursor cursor(*state.linkedBlock.bytes, 0);
    const std::uint32_t first = WordAt(t.linkIndex, static_cast<std::size_t>(block));
    for (std::uint32_t skip = link - 1 - first; skip > 0; --skip) {
      if (cursor.Next() == NibbleCursor::kEnd || !SkipLinkedEntry(cursor, separator)) return 0;
    }
    if (cursor.Next() == NibbleCursor::kEnd) return 0;
    // The entry's first word is its head: it only supplies the letters the next one shares.
    if (ReadLinkedWord(lexicon, cursor, separator) != 1) return 0;
    if (!StartNextLinkedWord(state, cursor)) return 0;
    state.linkedResume = static_cast<std::int64_t>(cursor.position());
  } else if (state.linkedResume < 0 || state.linkedBlock.index < 0) {
    return 0;
  }
  NibbleCursor cursor(*state.linkedBlock.bytes, static_cast<std::size_t>(state.linkedResume));
  state.linkedLength = std::min(state.linkedShared, state.linkedLength);
  const int ended = ReadLinkedWord(lexicon, cursor, separator);
  if (ended < 0) {
    state.linkedResume = -1;
    return 0;
  }
  state.linkedWord[state.linkedLength] = 0;
  if (ended == 0) {
    state.linkedResume = -1;
    return 1;
  }
  // The word is handed out; the next one starts behind the separator's shared count.
  state.linkedResume =
      StartNextLinkedWord(state, cursor) ? static_cast<std::int64_t>(cursor.position()) : -1;
  return 1;
}
