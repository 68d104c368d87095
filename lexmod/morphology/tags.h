// Tag sets of readings: 128 bits formed from the feature table, and for inflected readings
// from the ending's added and removed records; the category masks and the tests built on them.
#pragma once

#include <cstdint>

#include "lexmod_api/request.h"
#include "mor_tables.h"

struct InstanceState;

// Bit 31 of a feature record's first word: the next record belongs to the same run.
inline constexpr std::uint32_t kFeatureContinues = 0x80000000u;
inline constexpr std::size_t kCategoryCount = 12;
// The selector and category value that lets everything pass.
inline constexpr std::uint16_t kSelectAll = 0xFFFF;

// Where an enumeration of TagSetOf stands. Callers keep their own, so that enumerations of
// different families do not disturb each other.
struct TagCursor {
  std::uint16_t feature = 0;
  std::uint16_t added = 0;
  std::uint16_t removed = 0;
};

// True when the set has tag bit `bit` (0-127).
bool TagBit(const LxmTagSet& set, unsigned bit);

// The first (next = false) or next tag set of a reading with feature index `feature` and
// result value `value` (a value above 0 is an ending value; -1, -3 and below are not).
// 0 with the set written, -1 when there is none; indices the file does not have give -1.
int TagSetOf(const MorTables& tables, TagCursor& cursor, std::uint16_t feature, std::uint16_t value,
             LxmTagSet& output, bool next);

bool TagSetContains(const LxmTagSet& set, const LxmTagSet& mask);
bool ReadingHasMask(const MorTables& tables, std::uint16_t feature, std::uint16_t value,
                    const LxmTagSet& mask);

// Category k's mask (k < 12): masks 0 and 1 of the file trade places.
const LxmTagSet& CategoryMask(const MorTables& tables, unsigned k);

// 1 when the reading has the mask of one of the selector's categories; 0xFFFF lets all pass.
int SelectorTest(const MorTables& tables, std::uint16_t feature, std::uint16_t value,
                 std::uint16_t selector);

// A generation work record: tags a form must share and tags it must not have.
struct GenerationWorkRecord {
  LxmTagSet include{};
  LxmTagSet exclude{};
};
// 1 when a category of `categories` shares a bit with `include` and none with `exclude`.
int CategoryTest(const MorTables& tables, const GenerationWorkRecord& record,
                 std::uint16_t categories);

// The categories of a reading as request 53 reports them (bit k for category k).
std::uint16_t ResultCategories(const MorTables& tables, std::uint16_t feature, std::uint16_t value);

// The first (next = false) or next tag set of the reading kept in the instance's entry-tags
// state, with the marks of the decomposition pseudo classes: LXM_ST_OK, or LXM_ST_NO_MORE.
std::uint16_t WriteEntryTags(InstanceState& state, LxmTagSet* output, bool next);
