// The exception word list, searched by length and letters, and the case masks of readings.
#include <cstring>

#include "lexicon.h"
#include "lexicon_nibbles.h"

using lexicon_nibbles::WordAt;
using lexicon_nibbles::WordLength;
using mor::Load32;

// Words of n letters lie back to back without terminators, in ascending byte order, so a binary
// search with memcmp finds them. candidateMasks is written only when a case bit is found for the
// word; on 0, or on 1 without a case bit, the caller's value stays.
int ExceptionLookup(const MorTables& tables, const std::uint8_t* word, std::int16_t capitalization,
                    CaseMasks& candidateMasks) {
  if (tables.exceptionWords.empty()) return 0;
  const std::size_t n = WordLength(word);
  if (n < 1 || n >= tables.bucketCount) return 0;
  const std::uint8_t* words = tables.exceptionWords.data();
  const std::size_t start = WordAt(tables.exceptionLengthIndex, n);
  // The longest length has no following index entry, so its range runs to the end of the table.
  const std::size_t end = n + 1 < tables.bucketCount ? WordAt(tables.exceptionLengthIndex, n + 1)
                                                     : tables.exceptionWords.size();
  if (end < start) return 0;
  std::size_t low = 0;
  // With n = 4, start 40 and end 52 there are three words, at 40, 44 and 48.
  std::size_t high = (end - start) / n;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const int order = std::memcmp(word, words + start + mid * n, n);
    if (order == 0) {
      if (tables.exceptionCaseBits.empty()) return 1;
      // Each word has one bit, lowest bit first, counted from the start of its length's bytes: mid
      // = 10 is bit 2 of the second byte.
      const std::size_t byte = WordAt(tables.exceptionCaseIndex, n) + mid / 8;
      if (byte >= tables.exceptionCaseBits.size()) return 1;
      const bool capital = (tables.exceptionCaseBits.data()[byte] >> (mid % 8)) & 1;
      candidateMasks = capital ? kFirstCapital : kNoCapitals;
      return (capital ? kCapitalFirst : kCapitalsNone) == capitalization ? 1 : 2;
    }
    if (order < 0)
      high = mid;
    else
      low = mid + 1;
  }
  return 0;
}

std::uint16_t CaseMasksOf(LexiconContext& lexicon, std::uint16_t caseWord) {
  // The mask drops the two top bits, so kCaseAnalysisOnly does not disturb the code.
  const std::uint16_t code = caseWord & mor::record::kCaseCodeMask;
  CaseMasks& masks = lexicon.state.caseMasks;
  if (code == mor::case_mask::kNoCapitals) {
    masks = kNoCapitals;
  } else if (code == mor::case_mask::kFirstCapital) {
    masks = kFirstCapital;
  } else if (code == mor::case_mask::kAllCapitals) {
    masks = kAllCapitals;
  } else {
    std::uint8_t bytes[mor::case_mask::kRecordSize];
    std::size_t got = 0;
    // Records start at code 3: code 5 lies 16 bytes behind caseMaskBase.
    const std::int64_t at =
        std::int64_t{lexicon.tables.caseMaskBase} +
        std::int64_t{mor::case_mask::kRecordSize} * (code - mor::case_mask::kFirstTableCode);
    if (lexicon.file == nullptr || LxmFileRead(*lexicon.file, at, sizeof bytes, bytes, got) != 0) {
      return LXM_ST_READ_ERROR;
    }
    masks = {Load32(bytes + mor::case_mask::kLowWordOffset),
             Load32(bytes + mor::case_mask::kHighWordOffset)};
  }
  return LXM_ST_OK;
}
