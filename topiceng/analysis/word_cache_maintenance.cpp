// Trimming the word cache before a sentence, once it nears one of its limits: the least used
// words go, then the index, the texts of the pool's added region and the analysis records
// are closed up behind them.
#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "analysis/rule_file.h"
#include "analysis/sentence_analyzer.h"

namespace {

constexpr std::size_t kPoolReserve = 200;
constexpr std::uint16_t kEntryWatermark = 2474;
constexpr std::uint16_t kStoreWatermark = 2475;
constexpr std::size_t kUseBuckets = 20;
constexpr std::size_t kEvictionTarget = 400;
constexpr std::uint16_t kNoHighUse = 32000;
constexpr std::uint16_t kLastBucket = kUseBuckets - 1;
constexpr std::size_t kGatherSlack = 20;
constexpr std::uint8_t kBlankedByte = 0xFF;
// A word whose text was found damaged goes at the next pass.
constexpr std::uint16_t kUseDoomed = 1;

// The texts of the added region as they are gathered into the compaction buffer.
class TextGatherer {
 public:
  TextGatherer(std::uint8_t* pool, std::uint32_t regionStart, char* buffer, std::size_t size)
      : pool_(pool), regionStart_(regionStart), buffer_(buffer), size_(size) {}

  // The new offset of the text at `offset`; false when it does not fit. `damaged` tells that
  // the text ran into blanked bytes.
  bool Move(std::uint32_t& offset, std::uint32_t fill, bool& damaged) {
    const std::uint32_t newOffset = regionStart_ + static_cast<std::uint32_t>(used_);
    for (std::uint32_t at = offset;; ++at) {
      if (used_ >= size_) return false;
      const std::uint8_t byte = at < fill ? pool_[at] : 0;
      if (byte == kBlankedByte) {
        damaged = true;
        buffer_[used_++] = '\0';
        break;
      }
      buffer_[used_++] = static_cast<char>(byte);
      if (byte == 0) break;
    }
    offset = newOffset;
    return true;
  }

  std::size_t Used() const { return used_; }

 private:
  std::uint8_t* pool_;
  std::uint32_t regionStart_;
  char* buffer_;
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace

void SentenceAnalyzer::Blank(std::uint32_t offset) {
  if (offset < addedRegionStart || offset >= poolFill) return;
  std::uint8_t* pool = rules->Pool();
  std::uint32_t at = offset;
  for (; at < poolFill && pool[at] != 0 && pool[at] != kBlankedByte; ++at) pool[at] = kBlankedByte;
  if (at < poolFill) pool[at] = kBlankedByte;
}

std::uint16_t SentenceAnalyzer::EvictionThreshold() const {
  std::array<std::size_t, kUseBuckets> counts{};
  std::uint16_t lowestHigh = kNoHighUse;
  for (std::uint16_t slot = 1; slot < entryCount; ++slot) {
    const std::uint16_t entry = cacheIndex[slot];
    if (entry == 0 || entry > kCacheLastEntry) continue;
    const std::uint16_t use = cacheEntries[entry].useCount;
    if (use < kUseBuckets) {
      ++counts[use];
    } else if (use < lowestHigh) {
      lowestHigh = use;
    }
  }
  std::size_t sum = 0;
  for (std::uint16_t k = 0; k < kUseBuckets; ++k) {
    sum += counts[k];
    if (sum >= kEvictionTarget) return k;
  }
  return lowestHigh == kNoHighUse ? kLastBucket : lowestHigh;
}

void SentenceAnalyzer::Evict(std::uint16_t entry) {
  WordCacheEntry& e = cacheEntries[entry];
  Blank(e.wordOffset);
  e.wordOffset = 0;
  for (std::uint16_t r = e.firstRecord; r >= 1 && r < storeCount; ++r) {
    AnalysisRecord& record = cacheStore[r];
    const bool more =
        record.tag.caseWord != kRecordEvicted && (record.tag.caseWord & kRecordContinues) != 0;
    if (record.tag.caseWord != kRecordEvicted && record.lemmaKind == LEMMA_POOL_TEXT &&
        record.lemmaRef != 0) {
      Blank(record.lemmaRef);
    }
    record.tag.caseWord = kRecordEvicted;
    if (!more) break;
  }
  e.patternRef = static_cast<std::int16_t>(freeHead);
  freeHead = entry;
}

// Gathers the live texts of the added region entry by entry in index order, a lemma shared by
// several records of a word once, and writes them back closed up.
bool SentenceAnalyzer::CompactTexts() {
  std::uint8_t* pool = rules->Pool();
  const std::size_t size = poolFill - addedRegionStart + kGatherSlack;
  const std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
  if (!buffer) return false;
  TextGatherer gather(pool, addedRegionStart, buffer.get(), size);
  for (std::uint16_t slot = 1; slot < entryCount; ++slot) {
    WordCacheEntry& e = cacheEntries[cacheIndex[slot]];
    bool damaged = false;
    if (e.wordOffset >= addedRegionStart && !gather.Move(e.wordOffset, poolFill, damaged)) {
      return false;
    }
    const std::uint16_t first = e.firstRecord;
    for (std::uint16_t r = first; r >= 1 && r < storeCount; ++r) {
      AnalysisRecord& record = cacheStore[r];
      if (record.tag.caseWord == kRecordEvicted) break;
      const bool more = (record.tag.caseWord & kRecordContinues) != 0;
      if (record.lemmaKind == LEMMA_POOL_TEXT && record.lemmaRef >= addedRegionStart) {
        // A lemma met at an earlier record of the word has moved already.
        std::uint32_t moved = 0;
        for (std::uint16_t earlier = first; earlier < r; ++earlier) {
          if (compactLemmas[earlier] == record.lemmaRef) moved = cacheStore[earlier].lemmaRef;
        }
        compactLemmas[r] = record.lemmaRef;
        if (moved != 0) {
          record.lemmaRef = moved;
        } else if (!gather.Move(record.lemmaRef, poolFill, damaged)) {
          return false;
        }
      }
      if (!more) break;
    }
    if (damaged) e.useCount = kUseDoomed;
  }
  std::memcpy(pool + addedRegionStart, buffer.get(), gather.Used());
  poolFill = static_cast<std::uint32_t>(addedRegionStart + gather.Used());
  return true;
}

// Moves the records of the live words down over the evicted ones, keeping their order.
void SentenceAnalyzer::CompactRecords() {
  std::array<std::uint16_t, kCacheSlots> moved{};
  for (std::uint16_t slot = 1; slot < entryCount; ++slot) {
    for (std::uint16_t r = cacheEntries[cacheIndex[slot]].firstRecord; r >= 1 && r < storeCount;
         ++r) {
      if (cacheStore[r].tag.caseWord == kRecordEvicted) break;
      moved[r] = 1;
      if ((cacheStore[r].tag.caseWord & kRecordContinues) == 0) break;
    }
  }
  std::uint16_t write = 1;
  for (std::uint16_t r = 1; r < storeCount; ++r) {
    if (moved[r] == 0) continue;
    cacheStore[write] = cacheStore[r];
    moved[r] = write++;
  }
  for (std::uint16_t slot = 1; slot < entryCount; ++slot) {
    WordCacheEntry& e = cacheEntries[cacheIndex[slot]];
    e.firstRecord = e.firstRecord < kCacheSlots ? moved[e.firstRecord] : 0;
  }
  for (std::uint16_t r = write; r < storeCount; ++r) cacheStore[r] = AnalysisRecord{};
  storeCount = write;
}

int SentenceAnalyzer::MaintainWordCache() {
  if (!cacheIndex || rules == nullptr) return 0;
  if (poolFill + kPoolReserve < poolCapacity && entryCount <= kEntryWatermark &&
      storeCount < kStoreWatermark) {
    return 0;
  }
  if (entryCount > kCacheLastEntry || storeCount > kCacheLastEntry) return 2;

  const std::uint16_t threshold = EvictionThreshold();
  for (std::uint16_t slot = 1; slot < entryCount; ++slot) {
    const std::uint16_t entry = cacheIndex[slot];
    if (entry == 0 || entry > kCacheLastEntry) continue;
    if (cacheEntries[entry].useCount <= threshold) {
      Evict(entry);
      cacheIndex[slot] = kCacheNone;
    }
  }
  std::uint16_t kept = 1;
  for (std::uint16_t slot = 1; slot < entryCount; ++slot) {
    if (cacheIndex[slot] != kCacheNone && cacheIndex[slot] != 0) {
      cacheIndex[kept++] = cacheIndex[slot];
    }
  }
  entryCount = kept;

  if (entryCount == 1) {
    ResetWordCache();
    poolFill = addedRegionStart;
    return 0;
  }
  if (!CompactTexts()) {
    ResetWordCache();
    poolFill = addedRegionStart;
    return 0;
  }
  CompactRecords();
  if (storeCount >= kCacheLimit) {
    ResetWordCache();
    poolFill = addedRegionStart;
  }
  return 0;
}
