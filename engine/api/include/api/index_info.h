// The index-information record: the settings and summary figures of one index, exchanged
// between the host, the indexer and the retriever. It holds a pointer, so it is a native
// struct; the host fills and reads it field by field.
#pragma once

#include <cstdint>

// Which text units an index takes (IndexInfo::unitFlags). The word streams receive the same
// value, where the filters read the first three bits.
enum IndexUnitFlags : std::uint16_t {
  INDEX_UNIT_BODY = 0x0001,
  INDEX_UNIT_SUBDOCUMENTS = 0x0002,
  INDEX_UNIT_SUMMARY = 0x0004,
  INDEX_UNIT_SUMMARY_UNITS = 0x0008,  // not passed on to the filters
  // Added by the indexer: body text is the only unit kind.
  INDEX_UNIT_BODY_ONLY = 0x0020,
  // Added by the indexer: summary fields without body or sub-document text.
  INDEX_UNIT_SUMMARY_ONLY = 0x0040,
};
// The unit kinds; an index that takes none of them is a document-level index.
inline constexpr std::uint16_t kIndexUnitKinds = 0x000F;

// Option bits (IndexInfo::options).
enum IndexOptions : std::uint32_t {
  // Keys, data and texts of the stored tables pass through the text scramble hook.
  INDEX_OPT_SCRAMBLED_TEXT = 0x00000001,
  // Numbers are indexed, cut to IndexInfo::numberDigits digits.
  INDEX_OPT_SETTING_2 = 0x00000002,
  // Kept in the index flags and read back from them; nothing else tests it.
  INDEX_OPT_SETTING_4 = 0x00000004,
  // Read back from an index flag that the indexer never writes.
  INDEX_OPT_SETTING_8 = 0x00000008,
  INDEX_OPT_PHONETIC = 0x00200000,
  INDEX_OPT_ROOTS = 0x00800000,
  INDEX_OPT_TOPIC_ANALYSIS = 0x01000000,
};
// The linguistic options: kept together, dropped together when the morphology module is
// missing, and folded into the index flags of the index written.
inline constexpr std::uint32_t kLinguisticOptionMask = 0xFFF00000;

// IndexInfo::kind; the indexer only stores it.
enum IndexInfoKind : std::uint8_t {
  INDEX_KIND_0 = 0,
  INDEX_KIND_1 = 1,
  INDEX_KIND_2 = 2,
};

// A unit level that ends a unit only at the end of a document (TOKEN_END).
inline constexpr std::uint16_t kUnitLevelDocument = 256;

struct IndexInfo {
  std::uint16_t titleLength;         // bytes of the title, without terminator
  char* title;                       // 8-bit title text; owned by whoever filled the record
  std::uint16_t unitFlags;           // IndexUnitFlags
  std::uint16_t unitLevel;           // TokenFlags bits that end a unit; 0 means kUnitLevelDocument
  std::uint32_t options;             // IndexOptions
  std::uint8_t kind;                 // IndexInfoKind
  std::uint8_t numberDigits;         // with INDEX_OPT_SETTING_2: the most digits kept (0 = all)
  std::uint16_t ngramLength;         // the longest sub-word of a word split into n-grams
  std::uint32_t documentTotal;       // read only
  std::uint32_t deletedMain;         // read only: deleted documents of the main part
  std::uint32_t deletedIncremental;  // read only: deleted documents of the incremental part
};

// The record as it stands before anything is read from an index.
inline constexpr IndexInfo kIndexInfoDefaults = {
    .titleLength = 0,
    .title = nullptr,
    .unitFlags = kIndexUnitKinds,
    .unitLevel = kUnitLevelDocument,
    .options = INDEX_OPT_SCRAMBLED_TEXT | INDEX_OPT_SETTING_2,
    .kind = INDEX_KIND_0,
    .numberDigits = 5,
    .ngramLength = 4,
    .documentTotal = 0,
    .deletedMain = 0,
    .deletedIncremental = 0,
};
