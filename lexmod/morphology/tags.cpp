// Tag sets of readings and the category tests.
#include "tags.h"

#include "ending_table.h"

namespace {

// The value is read as signed: 3 is an ending value, while 0 and 0xFFFF (-1) are not.
bool IsEndingValue(std::uint16_t value) {
  return static_cast<std::int16_t>(value) > 0;
}

// The ending's tag pair: the run added and the record removed.
struct TagPair {
  std::uint16_t added = 0;
  std::uint16_t removed = 0;
};

// Ending values count from 1, so value 1 reads record 0. A value of 0 would wrap to the largest
// index and fail the range test. The added index stands at byte 0 of the record, the removed index
// at byte 2.
std::optional<TagPair> TagPairOf(const MorTables& tables, std::uint16_t value) {
  const LxmBytes& table = tables.endingTables[mor::ending::kEndingTagTable];
  const std::size_t index = std::size_t{value} - 1;
  if (index >= EndingRecordCount(tables, mor::ending::kEndingTagTable)) return std::nullopt;
  const std::uint8_t* record =
      table.data() + index * mor::ending::kRecordSize[mor::ending::kEndingTagTable];
  return TagPair{mor::Load16(record), mor::Load16(record + 2)};
}

bool Continues(const LxmTagSet& record) {
  return (record.words[0] & kFeatureContinues) != 0;
}

// The combination of a reading's record with an ending's added and removed records.
bool WriteCombined(const MorTables& tables, const TagCursor& cursor, LxmTagSet& output) {
  const auto base = FeatureRecordAt(tables, cursor.feature);
  const auto added = FeatureRecordAt(tables, cursor.added);
  const auto removed = FeatureRecordAt(tables, cursor.removed);
  if (!base || !added || !removed) return false;
  for (std::size_t k = 0; k < mor::tag_mask::kTagSetWords; ++k) {
    // Removal comes first, so a bit that is both removed and added ends up set. With base 0110,
    // removed 0010 and added 1000 the result is 1100.
    output.words[k] = (base->words[k] & ~removed->words[k]) | added->words[k];
  }
  // The run mark may come from the base or from the added record. It is no tag, and left in place
  // it would show up as one in the mask tests.
  output.words[0] &= ~kFeatureContinues;
  return true;
}

bool WritePlain(const MorTables& tables, const TagCursor& cursor, LxmTagSet& output) {
  const auto base = FeatureRecordAt(tables, cursor.feature);
  if (!base) return false;
  output = *base;
  output.words[0] &= ~kFeatureContinues;
  return true;
}

bool IsZero(const LxmTagSet& set) {
  return (set.words[0] | set.words[1] | set.words[2] | set.words[3]) == 0;
}

}  // namespace

// With 32-bit words, bit 37 is bit 5 of word 1. The range test stands first, so that a larger
// number does not index past the words.
bool TagBit(const LxmTagSet& set, unsigned bit) {
  return bit < mor::tag_mask::kTagSetBits && ((set.words[bit / mor::tag_mask::kBitsPerTagWord] >>
                                               (bit % mor::tag_mask::kBitsPerTagWord)) &
                                              1u) != 0;
}

// Walks one run of feature records: the ending's added run for an inflected reading, the reading's
// own run for a plain one. Each call must pass the same value, since it decides which run moves
// on; the feature is read on the first call and then kept in the cursor. The output is cleared
// first, so it is empty after -1.
int TagSetOf(const MorTables& tables, TagCursor& cursor, std::uint16_t feature, std::uint16_t value,
             LxmTagSet& output, bool next) {
  output = LxmTagSet{};
  const bool inflected = IsEndingValue(value);
  if (!next) {
    cursor = TagCursor{};
    cursor.feature = feature;
    if (inflected) {
      const auto pair = TagPairOf(tables, value);
      if (!pair) return -1;
      cursor.added = pair->added;
      cursor.removed = pair->removed;
      return WriteCombined(tables, cursor, output) ? 0 : -1;
    }
    return WritePlain(tables, cursor, output) ? 0 : -1;
  }
  if (inflected) {
    const auto added = FeatureRecordAt(tables, cursor.added);
    // The mark is read from the stored record because the output has lost it. With marks on
    // records 12 and 13, a run from 12 yields 12, 13 and 14. At the end the cursor stays put, so
    // further calls give -1 again.
    if (!added || !Continues(*added)) return -1;
    ++cursor.added;
    return WriteCombined(tables, cursor, output) ? 0 : -1;
  }
  const auto base = FeatureRecordAt(tables, cursor.feature);
  if (!base || !Continues(*base)) return -1;
  ++cursor.feature;
  return WritePlain(tables, cursor, output) ? 0 : -1;
}

// An empty mask is contained in any set, so callers that give an empty mask no meaning must test
// for it themselves.
bool TagSetContains(const LxmTagSet& set, const LxmTagSet& mask) {
  for (std::size_t k = 0; k < mor::tag_mask::kTagSetWords; ++k) {
    if ((set.words[k] & mask.words[k]) != mask.words[k]) return false;
  }
  return true;
}

// One tag set must hold the whole mask; bits spread over two sets of the reading do not add up.
bool ReadingHasMask(const MorTables& tables, std::uint16_t feature, std::uint16_t value,
                    const LxmTagSet& mask) {
  if (IsZero(mask)) return false;
  TagCursor cursor;
  LxmTagSet set;
  for (bool next = false; TagSetOf(tables, cursor, feature, value, set, next) == 0; next = true) {
    if (TagSetContains(set, mask)) return true;
  }
  return false;
}

const LxmTagSet& CategoryMask(const MorTables& tables, unsigned k) {
  return tables.tagMasks[mor::tag_mask::MaskOfRecord(k)];
}

int SelectorTest(const MorTables& tables, std::uint16_t feature, std::uint16_t value,
                 std::uint16_t selector) {
  // This answer comes before any table is read, so a reading without tag sets passes too.
  // Otherwise 0x0005 tries categories 0 and 2, and a selector with none of the low 12 bits set
  // gives 0.
  if (selector == kSelectAll) return 1;
  for (unsigned k = 0; k < kCategoryCount; ++k) {
    if (((selector >> k) & 1u) != 0 &&
        ReadingHasMask(tables, feature, value, CategoryMask(tables, k))) {
      return 1;
    }
  }
  return 0;
}

// Looser than SelectorTest: one shared bit is enough, where a reading must hold the full mask. An
// excluded bit rules out its own category, and a later one can still pass.
int CategoryTest(const MorTables& tables, const GenerationWorkRecord& record,
                 std::uint16_t categories) {
  if (categories == kSelectAll) return 1;
  for (unsigned k = 0; k < kCategoryCount; ++k) {
    if (((categories >> k) & 1u) == 0) continue;
    const LxmTagSet& mask = CategoryMask(tables, k);
    bool shares = false;
    bool excluded = false;
    for (std::size_t w = 0; w < mor::tag_mask::kTagSetWords; ++w) {
      shares = shares || (mask.words[w] & record.include.words[w]) != 0;
      excluded = excluded || (mask.words[w] & record.exclude.words[w]) != 0;
    }
    if (shares && !excluded) return 1;
  }
  return 0;
}

std::uint16_t ResultCategories(const MorTables& tables, std::uint16_t feature,
                               std::uint16_t value) {
  std::uint16_t categories = 0;
  TagCursor cursor;
  LxmTagSet set;
  for (bool next = false; TagSetOf(tables, cursor, feature, value, set, next) == 0; next = true) {
    for (unsigned k = 0; k < kCategoryCount; ++k) {
      const LxmTagSet& mask = CategoryMask(tables, k);
      // Categories add up over the reading's tag sets, so one already found is not tested again.
      // The empty mask is left out because TagSetContains would accept it for any reading.
      if (((categories >> k) & 1u) == 0 && !IsZero(mask) && TagSetContains(set, mask)) {
        categories = static_cast<std::uint16_t>(categories | (1u << k));
      }
    }
  }
  return categories;
}
