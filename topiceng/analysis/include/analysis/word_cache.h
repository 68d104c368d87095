// The records of the word cache: one entry per distinct word met since the engine opened,
// the readings lexmod gave for it, and the sorted index over the entries. Word and lemma
// texts live in the rule base's string pool, behind the texts the rule file brought.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lexmod_api/request.h"

// Entries and records 1 to 2499 are in service; 0 is never used.
inline constexpr std::size_t kCacheSlots = 2502;
inline constexpr std::uint16_t kCacheLastEntry = 2499;
inline constexpr std::uint16_t kCacheLimit = 2500;
// The next-free link that ends the free list, and an emptied index slot.
inline constexpr std::uint16_t kCacheNone = 0xFFFF;
inline constexpr std::uint16_t kCacheUseStart = 3;
inline constexpr std::uint16_t kCacheUseLimit = 0x7FFF;

struct WordCacheEntry {
  std::uint16_t wordIndex = 0;  // in the rule base's word table, 0 none
  // In use: the word's pattern reference (positive: the one matching pattern; negative: minus
  // the last of several; 0 none). Free: the next free entry.
  std::int16_t patternRef = 0;
  std::uint16_t useCount = 0;
  std::uint16_t firstRecord = 0;
  std::uint32_t wordOffset = 0;  // pool offset of the text; 0 for a free entry
};

// lemmaKind: the reference is a pool offset, or an index of the rule base's pattern table.
inline constexpr std::uint32_t LEMMA_POOL_TEXT = 0;
inline constexpr std::uint32_t LEMMA_PATTERN = 1;
// Case word: bit 15 on every record but the last of a word; an evicted record.
inline constexpr std::uint16_t kRecordContinues = 0x8000;
inline constexpr std::uint16_t kRecordCaseMask = 0x7FFF;
inline constexpr std::uint16_t kRecordEvicted = 0xFFFF;
// Result values of readings the engine makes itself: a compound of known words, and any
// other unknown word.
inline constexpr std::uint16_t kResultCompound = 0xFFF4;
inline constexpr std::uint16_t kResultUnknown = 0xFFF5;

struct AnalysisRecord {
  LxmTagRecord tag{};
  std::uint32_t lemmaKind = LEMMA_POOL_TEXT;
  std::uint32_t lemmaRef = 0;  // 0: the lemma is the word itself
};
