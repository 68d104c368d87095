// The rule file (".rul"), little-endian throughout:
//
//   0    254-byte header: section offsets, table counts, the inverted header text
//   +8   string pool: NUL-terminated 8-bit texts; from pool offset kSortedWordsStart to
//        kSortedWordsEnd the plain words of the word table, sorted; below them the texts of
//        patterns and rule elements
//   +12  376-byte block, kept and not interpreted
//   +16  first-character index: 256 u16, the first pattern-table index for each first byte
//   +20  word table:    {u16 pool offset, u16 first rule} per word, sorted, entry 0 unused
//   +24  pattern table: {u16 pool offset, u16 first rule} per pattern, entry 1 the default
//   +28  rule table:    {u32 advice line offset, u16 first element, i8 +-(elements + 1),
//                        u8 category}; a negative length ends a word's or pattern's list
//   +32  element table: u16 pool offset per element
//   +36  end of the element table; advice lines ("key|text", ended by NUL, CR or LF) may
//        follow anywhere in the file
//
// Header offsets +8 to +36 are file offsets; +44 and +48 are pool offsets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rule_file {

inline constexpr std::size_t kHeaderSize = 254;
inline constexpr std::size_t kPoolStart = 8;
inline constexpr std::size_t kPoolEnd = 12;  // also the start of the kept block
inline constexpr std::size_t kFirstCharIndexStart = 16;
inline constexpr std::size_t kWordTableStart = 20;
inline constexpr std::size_t kPatternTableStart = 24;
inline constexpr std::size_t kRuleTableStart = 28;
inline constexpr std::size_t kElementTableStart = 32;
inline constexpr std::size_t kElementTableEnd = 36;
inline constexpr std::size_t kAdviceEnd = 40;  // not read by the engine
inline constexpr std::size_t kSortedWordsEnd = 44;
inline constexpr std::size_t kSortedWordsStart = 48;
inline constexpr std::size_t kWordCount = 52;
inline constexpr std::size_t kLastPattern = 54;
inline constexpr std::size_t kMorphologyCounter = 60;
inline constexpr std::size_t kHeaderTextStart = 206;
inline constexpr std::size_t kHeaderTextEnd = 254;  // the stored 0 byte lies before this

inline constexpr std::size_t kKeptBlockSize = 376;
inline constexpr std::size_t kFirstCharIndexEntries = 256;
inline constexpr std::size_t kFirstCharIndexSize = kFirstCharIndexEntries * 2;
inline constexpr std::size_t kTableEntrySize = 4;
inline constexpr std::size_t kRuleRecordSize = 10;
inline constexpr std::size_t kElementSize = 2;

// Tables address the pool with 16 bits, and the engine appends its own texts behind the pool up
// to a 16-bit capacity of the pool size plus this much.
inline constexpr std::size_t kPoolGrowth = 17500;
inline constexpr std::size_t kLargestPool = 0xFFFF - kPoolGrowth;

inline constexpr std::size_t kDefaultPattern = 1;  // its rules apply at every token
inline constexpr char kDefaultPatternText[] = "0=";
inline constexpr std::size_t kAdviceLineLimit = 255;  // for the key and for the text
inline constexpr char kAdviceKeyEnd = '|';
inline constexpr char kOperatorMark = '@';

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
  Store16(bytes, static_cast<std::uint16_t>(value));
  Store16(bytes + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace rule_file
