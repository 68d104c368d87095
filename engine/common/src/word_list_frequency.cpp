// Frequency classes of word-list entries, from thresholds that depend on the kind of index:
// a position-level index counts units, a document-level one compares postings with documents.
#include "common/index_parameters.h"
#include "common/word_list.h"

namespace {

constexpr ULONG kSmallUnitTotal = 65536;
constexpr std::uint64_t kDenseDocuments = 1600;
constexpr std::uint64_t kCommonDocuments = 400;

// A total of 65536 still takes the first set and gives 512, 64 and 8; 65537 gives 256, 16 and 1.
FrequencyThresholds PositionLevelThresholds(ULONG total) {
  if (total <= kSmallUnitTotal) return {total >> 7, total >> 10, total >> 13};
  return {total >> 8, total >> 12, total >> 16};
}

// With 10 documents, totals above 16000 take the first set and those above 4000 the second; 16001
// gives 14000, 8000 and 1000.
FrequencyThresholds DocumentLevelThresholds(ULONG total, ULONG documents) {
  if (kDenseDocuments * documents < total) {
    // Seven times a large total would overflow 32 bits; the shift brings the product back into
    // range.
    return {static_cast<ULONG>((std::uint64_t{7} * total) >> 3), total >> 1, total >> 4};
  }
  if (kCommonDocuments * documents < total) return {total >> 1, total >> 2, total >> 5};
  return {total >> 2, total >> 3, total >> 6};
}

}  // namespace

FrequencyThresholds FrequencyThresholdsFor(ULONG totalPostings, ULONG documents, ULONG unitLevel) {
  if ((unitLevel & kUnitLevelBit) != 0) return PositionLevelThresholds(totalPostings);
  return DocumentLevelThresholds(totalPostings, documents);
}

// Class 3 is the rarest. A count equal to a threshold goes to the more frequent class: with 512,
// 64 and 8, a count of 8 gives 2.
ULONG FrequencyClass(ULONG postingCount, const FrequencyThresholds& thresholds) {
  if (postingCount < thresholds.t2) return 3;
  if (postingCount < thresholds.t1) return 2;
  if (postingCount < thresholds.t0) return 1;
  return 0;
}

// The old class bits are cleared first, so flags that already carry a class can be passed again.
ULONG WithFrequencyClass(ULONG flags, ULONG postingCount, const FrequencyThresholds& thresholds) {
  ULONG frequencyClass = FrequencyClass(postingCount, thresholds);
  return (flags & ~kFrequencyClassBits) | (frequencyClass << kFrequencyClassShift);
}
