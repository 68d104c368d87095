// The records through which the module names readings: the caller's TagRecord, the
// ResultRecord that the result lists hold, and the values and pseudo classes they carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lexicon.h"
#include "lexmod_api/request.h"

// Six words: the five of a LexiconItem, then the result value.
using TagRecord = LxmTagRecord;

// Result values: a direct reading (or an ending-analysis stem in roots mode), and a linked
// entry found in roots mode, checked again when it is handed out. Other values are ending
// values of the ending table.
inline constexpr std::uint16_t kResultDirect = 0xFFFF;
inline constexpr std::uint16_t kResultLinked = 0xFFFD;

// Pseudo paradigm classes of decomposition results.
inline constexpr std::uint16_t kClassCompoundFinal = 0xFF0;  // also a Spanish adverb
inline constexpr std::uint16_t kClassTruncated = 0xFF1;      // also a Spanish superlative
inline constexpr std::uint16_t kClassClitics = 0xFF2;

// Class word fields beside the dialect bits and the excluded bit of mor_format.h.
inline constexpr std::uint16_t kParadigmClassMask = 0x0FFF;

// The root, analysis and generation requests keep only the low byte of their options.
inline constexpr std::uint16_t kKeptOptions = 0x00FF;

// A reading with its internal text (63 letters and a terminator).
inline constexpr std::size_t kResultTextBytes = 64;
struct ResultRecord {
  TagRecord tag{};
  std::uint8_t text[kResultTextBytes] = {};
};

// A list grows one record at a time and holds at most this many: the largest that fits
// an allocation of the portable layer.
inline constexpr std::size_t kMaxResultRecords = 862;

struct ResultList {
  std::vector<ResultRecord> records;
};

// The record of a reading with a result value.
TagRecord TagRecordOf(const LexiconItem& item, std::uint16_t value);
// The five words of a record as a reading.
LexiconItem ItemOf(const TagRecord& record);

// Appends the reading and its text: LXM_ST_OK, or LXM_ST_NO_MEMORY when the list is full
// (texts longer than 63 letters are refused the same way).
std::uint16_t AppendResult(const std::uint8_t* text, ResultList& list, const LexiconItem& item,
                           std::uint16_t value);
