// The layout of a morphology data file (".mor"). Every number is little-endian, every offset an
// absolute file offset (u32), every size and count a u16; no table exceeds 65535 bytes.
//
//   0   header          FF "VUD" | 4 free | 01 0B 03 05 | u16 read by the topic engine | 2 free
//   16  language block  kind "M" "S" | 2 | country 1 | country 2 | 2 | 4 | 4 |
//                       lexicon block @ | first lexicon block @ | link block @ |
//                       first linked-entry block @ | ending block @ | 4
//   58  directory       1 | set S | alphabet @,size | record table @, R, M |
//                       letter class lists @, present | case mask base @ | 12 |
//                       letter table @, N | aux 1 @,size | aux 2 @,size | format (0 short)
//
// and then, wherever the offsets point:
//
//   alphabet            N x {u16 character, 1 free, lexicon letter code}
//   letter table        N bytes: internal code of each lexicon letter code
//   record table        R x {case word, class word, feature index, prefix word}
//   letter class lists  counted list 1 | counted list 2 | counted list 3 |
//                       run 1 of counted blocks, FFFF | run 2 of counted blocks, FFFF
//   case masks          8 bytes per case code >= 3: two u32 capital masks
//   lexicon block       n, block size, block index @, keys @,size, exception words @,size,
//                       k buckets, exception case bits @,size, length index @, case index @
//   lexicon blocks      n x block size bytes of nibble-coded entries, padded with F nibbles
//   link block          m, block size, link index @, 2, upper bound-1, threshold-1, separator,
//                       derivation bound-1, lower bound-1 (the last two in the long format only)
//   linked blocks       m x block size bytes of nibble-coded linked entries
//   ending block        counts C0..C8 [C9..C13] F, then the offsets of the C0..C8 [C9..C12]
//                       tables and of the feature table
//   ending tables       in the order of the counts; in the long format the 23 tag masks lie
//                       directly before the feature table
//   feature table       F x 16
//   letter block        F1 F2 F3, 1 free
//   generation tables   g, h | g groups | h rule counts | the rules | per group its entries
//
// A lexicon entry is nibbles: L (letters shared with the entry before; none for a block's first
// entry, which starts at nibble 1) | its own letters | 0 | flag | record index | [inline record]
// | [value]. A linked entry is: 1 free nibble | words separated by the separator letter, each
// separator followed by the shared count of the next word | 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mor {

// Little-endian loads and stores for the fields below.
inline std::uint16_t Load16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t Load32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline void Store16(std::uint8_t* bytes, std::uint16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void Store32(std::uint8_t* bytes, std::uint32_t value) {
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
  bytes[2] = static_cast<std::uint8_t>(value >> 16);
  bytes[3] = static_cast<std::uint8_t>(value >> 24);
}

// Every table is read whole into one allocation of at most this many bytes.
inline constexpr std::size_t kMaxTableBytes = 65535;

// MorFileHeader.
namespace header {
inline constexpr std::size_t kOffset = 0;
inline constexpr std::size_t kSize = 16;
inline constexpr std::size_t kMarkOffset = 0;
inline constexpr std::uint8_t kMark = 0xFF;
inline constexpr std::size_t kSignatureOffset = 1;
inline constexpr char kSignature[3] = {'V', 'U', 'D'};
inline constexpr std::size_t kSignatureSize = 3;
inline constexpr std::size_t kByte8Offset = 8;
inline constexpr std::uint8_t kByte8 = 1;
inline constexpr std::size_t kTypeOffset = 9;
inline constexpr std::uint8_t kType = 0x0B;
inline constexpr std::size_t kVersionMajorOffset = 10;
inline constexpr std::uint8_t kVersionMajor = 3;
inline constexpr std::size_t kVersionMinorOffset = 11;
inline constexpr std::uint8_t kVersionMinor = 5;
// A u16 that the topic engine reads and the module does not interpret.
inline constexpr std::size_t kTopicValueOffset = 12;
}  // namespace header

// MorLanguageBlock.
namespace language {
inline constexpr std::size_t kOffset = 16;
inline constexpr std::size_t kSize = 42;
inline constexpr std::size_t kKind1Offset = 0;
inline constexpr std::uint8_t kKind1 = 'M';
inline constexpr std::size_t kKind2Offset = 1;
inline constexpr std::uint8_t kKind2 = 'S';
inline constexpr std::size_t kCopiedOffset = 2;
// Two ASCII letters, the first in the low byte.
inline constexpr std::size_t kCountry1Offset = 4;
inline constexpr std::size_t kCountry2Offset = 6;
inline constexpr std::size_t kAfterDirectoryOffset = 14;
inline constexpr std::size_t kLexiconBlockOffset = 18;
inline constexpr std::size_t kFirstLexiconBlockOffset = 22;
inline constexpr std::size_t kLinkBlockOffset = 26;
inline constexpr std::size_t kFirstLinkedBlockOffset = 30;
inline constexpr std::size_t kEndingBlockOffset = 34;
}  // namespace language

// MorDirectoryBlock, directly behind the language block.
namespace directory {
inline constexpr std::size_t kOffset = 58;
inline constexpr std::size_t kSize = 59;
inline constexpr std::size_t kCharacterSetOffset = 1;
inline constexpr std::size_t kAlphabetOffset = 2;
inline constexpr std::size_t kAlphabetSizeOffset = 6;
inline constexpr std::size_t kRecordTableOffset = 8;
inline constexpr std::size_t kRecordCountOffset = 12;      // R
inline constexpr std::size_t kRecordsInMemoryOffset = 14;  // M
inline constexpr std::size_t kLetterClassListsOffset = 16;
inline constexpr std::size_t kLetterClassListsPresentOffset = 20;
inline constexpr std::size_t kCaseMaskBaseOffset = 24;
inline constexpr std::size_t kLetterTableOffset = 40;
inline constexpr std::size_t kLetterCountOffset = 44;  // N
inline constexpr std::size_t kAux1Offset = 46;
inline constexpr std::size_t kAux1SizeOffset = 50;
inline constexpr std::size_t kAux2Offset = 52;
inline constexpr std::size_t kAux2SizeOffset = 56;
inline constexpr std::size_t kFormatOffset = 58;
}  // namespace directory

// The format byte of the directory.
inline constexpr std::uint8_t kShortFormat = 0;
inline constexpr std::uint8_t kLongFormat = 2;
// A long format whose byte is exactly 1 also grants every analysis capability.
inline constexpr std::uint8_t kLongFormatAllCapabilities = 1;

// MorAlphabet: entry i is the letter of internal code i.
namespace alphabet {
inline constexpr std::size_t kEntrySize = 4;
inline constexpr std::size_t kCharacterOffset = 0;
inline constexpr std::size_t kLexiconCodeOffset = 3;
}  // namespace alphabet

// LexiconRecordTable: the first four words of a LexiconItem.
namespace record {
inline constexpr std::size_t kSize = 8;
inline constexpr std::size_t kCaseWordOffset = 0;
inline constexpr std::size_t kClassWordOffset = 2;
inline constexpr std::size_t kFeatureIndexOffset = 4;
inline constexpr std::size_t kPrefixWordOffset = 6;
inline constexpr std::uint16_t kCaseCodeMask = 0x3FFF;
// Case word: the reading is found by ending analysis, not by the lexicon stage.
inline constexpr std::uint16_t kCaseAnalysisOnly = 0x8000;
// Class word: the reading is excluded from verification.
inline constexpr std::uint16_t kClassExcluded = 0x4000;
// Prefix word: an abbreviation, written with a full stop.
inline constexpr std::uint16_t kPrefixAbbreviation = 0x8000;
}  // namespace record

// DialectMask values, also the dialect bits of a class word.
inline constexpr std::uint16_t kDialectSecond = 0x1000;
inline constexpr std::uint16_t kDialectFirst = 0x2000;
inline constexpr std::uint16_t kDialectBoth = 0x3000;

// CaseMaskTable and the case codes that need no record.
namespace case_mask {
inline constexpr std::size_t kRecordSize = 8;  // the low mask word, then the high one
inline constexpr std::size_t kLowWordOffset = 0;
inline constexpr std::size_t kHighWordOffset = 4;
inline constexpr std::uint16_t kNoCapitals = 0;
inline constexpr std::uint16_t kFirstCapital = 1;
inline constexpr std::uint16_t kAllCapitals = 2;
inline constexpr std::uint16_t kFirstTableCode = 3;
inline constexpr std::size_t kMaxLetters = 64;
}  // namespace case_mask

// LetterClassLists.
namespace letter_class {
inline constexpr std::uint16_t kListEnd = 0xFFFF;
inline constexpr std::size_t kConsonantRecordSize = 3;  // the u16 character, then its value
inline constexpr std::size_t kConsonantValueOffset = 2;
inline constexpr std::uint16_t kSequenceEnd = 0;
inline constexpr std::uint16_t kRunEnd = 0xFFFF;
inline constexpr std::uint16_t kSpellingEnd = 0xFFFF;
inline constexpr std::size_t kMaxRunBlocks = 256;
inline constexpr std::size_t kMaxBlockBytes = 255;
inline constexpr std::uint8_t kFirstClassBase = 0xB0;  // run 1, block i
inline constexpr std::uint8_t kLaterClassBase = 0xC6;  // run 2, block k
}  // namespace letter_class

// MorLexiconBlock.
namespace lexicon {
inline constexpr std::size_t kSize = 36;
inline constexpr std::size_t kBlockCountOffset = 0;
inline constexpr std::size_t kBlockSizeOffset = 2;
inline constexpr std::size_t kBlockIndexOffset = 4;
inline constexpr std::size_t kBlockKeysOffset = 8;
inline constexpr std::size_t kBlockKeysSizeOffset = 12;
inline constexpr std::size_t kExceptionWordsOffset = 14;
inline constexpr std::size_t kExceptionWordsSizeOffset = 18;
inline constexpr std::size_t kBucketCountOffset = 20;
inline constexpr std::size_t kExceptionCaseBitsOffset = 22;
inline constexpr std::size_t kExceptionCaseBitsSizeOffset = 26;
inline constexpr std::size_t kExceptionLengthIndexOffset = 28;
inline constexpr std::size_t kExceptionCaseIndexOffset = 32;
}  // namespace lexicon

// MorLinkBlock. The stored bounds are one less than the values in use.
namespace link {
inline constexpr std::size_t kSize = 36;
inline constexpr std::size_t kBlockCountOffset = 0;
inline constexpr std::size_t kBlockSizeOffset = 2;
inline constexpr std::size_t kLinkIndexOffset = 4;
inline constexpr std::size_t kUpperBoundOffset = 10;
inline constexpr std::size_t kThresholdOffset = 12;
inline constexpr std::size_t kSeparatorOffset = 14;
inline constexpr std::size_t kDerivationBoundOffset = 15;  // long format only
inline constexpr std::size_t kLowerBoundOffset = 17;       // long format only
}  // namespace link

// MorEndingBlock: the counts, then F, then the offsets, in this order.
namespace ending {
enum Table : std::size_t {
  kEndingIndex,         // C0
  kEndingTable,         // C1
  kContextClassTable,   // C2
  kSpellingPairTable,   // C3
  kClassRangeTable,     // C4
  kEndingTagTable,      // C5
  kEndingStrings,       // C6, a size in bytes
  kParadigmStart,       // C7
  kParadigmEndingList,  // C8
  kDerivationA,         // C9, long format only
  kDerivationB,         // C10
  kDerivationC,         // C11
  kDerivationD,         // C12
  kUnusedCount,         // C13, counted but not a table
};
inline constexpr std::size_t kShortCounts = 9;
inline constexpr std::size_t kLongCounts = 14;
inline constexpr std::size_t kShortTables = 9;  // tables with an offset, before FeatureTable
inline constexpr std::size_t kLongTables = 13;
inline constexpr std::size_t kShortSize = 60;
inline constexpr std::size_t kLongSize = 86;
// Bytes per record of each table, in the order above (EndingStrings counts bytes).
inline constexpr std::size_t kRecordSize[kLongCounts] = {4, 10, 4, 4, 4,  4, 1,
                                                         2, 2,  8, 6, 10, 2, 0};
inline constexpr std::size_t kFeatureRecordSize = 16;

inline constexpr std::size_t CountOffset(std::size_t table) {
  return 2 * table;
}
inline constexpr std::size_t FeatureCountOffset(bool long_format) {
  return 2 * (long_format ? kLongCounts : kShortCounts);
}
inline constexpr std::size_t TableOffset(bool long_format, std::size_t table) {
  return FeatureCountOffset(long_format) + 2 + 4 * table;
}
inline constexpr std::size_t FeatureTableOffset(bool long_format) {
  return TableOffset(long_format, long_format ? kLongTables : kShortTables);
}
inline constexpr std::size_t BlockSize(bool long_format) {
  return long_format ? kLongSize : kShortSize;
}
static_assert(FeatureTableOffset(false) + 4 == kShortSize);
static_assert(FeatureTableOffset(true) + 4 == kLongSize);
}  // namespace ending

// TagMaskTable: 23 TagSets directly before FeatureTable, in the long format only. The first
// record of the file is mask 1, the second mask 0, then masks 2 to 22.
namespace tag_mask {
inline constexpr std::size_t kCount = 23;
inline constexpr std::size_t kTagSetSize = 16;
// A TagSet: four u32 words, bit i of the 128 in word i / 32.
inline constexpr std::size_t kTagSetWords = 4;
inline constexpr std::size_t kTagSetWordSize = 4;
inline constexpr std::size_t kTagSetBits = 128;
inline constexpr std::size_t kBitsPerTagWord = 32;
static_assert(kTagSetWords * kTagSetWordSize == kTagSetSize);
inline constexpr std::size_t kTableSize = kCount * kTagSetSize;  // 368
inline constexpr std::size_t MaskOfRecord(std::size_t record) {
  return record == 0 ? 1 : record == 1 ? 0 : record;
}
}  // namespace tag_mask

// The letter block directly behind FeatureTable: F1, F2, F3 and one free byte.
namespace letter_block {
inline constexpr std::size_t kSize = 4;
inline constexpr std::size_t kF1Offset = 0;
inline constexpr std::size_t kF2Offset = 1;
inline constexpr std::size_t kF3Offset = 2;
}  // namespace letter_block

// GenerationTables, directly behind the letter block.
namespace generation {
inline constexpr std::size_t kMaxGroups = 16;
inline constexpr std::size_t kGroupSize = 40;  // 24 bytes, then a TagSet
inline constexpr std::size_t kGroupHeadSize = 24;
inline constexpr std::size_t kRuleSize = 68;  // 36 bytes, then two TagSets
inline constexpr std::size_t kRuleHeadSize = 36;
inline constexpr std::size_t kEntrySize = 70;  // u16, 36 bytes, two TagSets
}  // namespace generation

// The nibble coding of lexicon and linked entries.
namespace nibble {
inline constexpr unsigned kEndOfWord = 0;
// Letter codes 1..12 take one nibble; the escapes below add one or two nibbles.
inline constexpr unsigned kLastDirectLetter = 12;
inline constexpr unsigned kEscape13 = 13;  // code 13 + next nibble
inline constexpr unsigned kEscape29 = 14;  // code 29 + next nibble
inline constexpr unsigned kEscape45 = 15;  // code 45 + next byte (two nibbles, high first)
inline constexpr unsigned kBase13 = 13;
inline constexpr unsigned kBase29 = 29;
inline constexpr unsigned kBase45 = 45;
// A letter code of this or more marks the end of a block's used part; unused nibbles are F.
inline constexpr unsigned kEndOfBlockCode = 255;
inline constexpr unsigned kPadding = 0xF;
// The shared count L; 15 means 15 or more.
inline constexpr unsigned kMaxShared = 15;
// A block's first entry starts here and has no shared count.
inline constexpr std::size_t kFirstEntryNibble = 1;

// The flag nibble of the result data.
inline constexpr unsigned kFlagNoValue = 0x8;
inline constexpr unsigned kFlagIndexMask = 0x7;
inline constexpr unsigned kFlagIndexInFlag = 0x0;  // 0xx: index = xx
inline constexpr unsigned kFlagIndex5Bits = 0x4;   // 10x: x, then one nibble
inline constexpr unsigned kFlagIndex8Bits = 0x6;   // 110: two nibbles
inline constexpr unsigned kFlagIndex12Bits = 0x7;  // 111: three nibbles
inline constexpr unsigned kMaxIndexInFlag = 3;
inline constexpr unsigned kMaxIndex5Bits = 31;
inline constexpr unsigned kMaxIndex8Bits = 255;
inline constexpr unsigned kMaxIndex12Bits = 4095;
inline constexpr std::size_t kInlineRecordWords = 4;

// The value's prefix code: 0xxx, 10xx +1, 110x +2, 111x +3 nibbles.
inline constexpr unsigned kValue3Bits = 0x0;
inline constexpr unsigned kValue6Bits = 0x8;
inline constexpr unsigned kValue9Bits = 0xC;
inline constexpr unsigned kValue13Bits = 0xE;
inline constexpr unsigned kMaxValue3Bits = 0x7;
inline constexpr unsigned kMaxValue6Bits = 0x3F;
inline constexpr unsigned kMaxValue9Bits = 0x1FF;
// A 13-bit value of this is followed by four more nibbles n: the value is kValueEscape + n.
inline constexpr unsigned kValueEscape = 0x1FFF;
// The value is the u16 entry value of a LexiconItem.
inline constexpr unsigned kMaxValue = 0xFFFF;
}  // namespace nibble

}  // namespace mor
