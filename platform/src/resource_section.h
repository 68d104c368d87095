// The resource section of a module file, ELF section ".tessary.rsrc".
//
// tools/rescomp writes it into the module's glue at build time; the platform
// reads it from the loaded module (FindResourceA) or straight from the file
// (GetFileVersionInfoA). Every number is little-endian.
//
//   offset  size     field
//   0       4        magic "TSRC"
//   4       4        format version (1)
//   8       4        entry count N
//   12      4        reserved, 0
//   16      N * 24   entries:
//                      type id | type text | name id | name text | data offset | data size
//   ...              texts (UTF-8, zero-terminated) and data, each data block aligned to 8
//
// An id of 0 means the resource is named by the text at the "text" offset;
// otherwise the text offset is 0 and the id is the number. Offsets count from
// the start of the section.
//
// The version resource (type 16, id 1) holds:
//
//   0       52       fixed block: 13 u32 in VS_FIXEDFILEINFO order
//   52      4        translation count T
//   56      4 * T    pairs: u16 language | u16 code page
//   ...              string blocks: block name \0 (key \0 value \0)* \0, then a final \0
//
// A registry script (type 32699) is a run of zero-terminated UTF-16LE
// entries ended by an empty entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resource_section {

inline constexpr char kSectionName[] = ".tessary.rsrc";
inline constexpr char kMagic[4] = {'T', 'S', 'R', 'C'};
inline constexpr std::uint32_t kFormatVersion = 1;
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kEntrySize = 24;
inline constexpr std::size_t kDataAlignment = 8;

inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::size_t kVersionOffset = 4;
inline constexpr std::size_t kCountOffset = 8;

// Offsets inside one entry.
inline constexpr std::size_t kEntryTypeId = 0;
inline constexpr std::size_t kEntryTypeText = 4;
inline constexpr std::size_t kEntryNameId = 8;
inline constexpr std::size_t kEntryNameText = 12;
inline constexpr std::size_t kEntryDataOffset = 16;
inline constexpr std::size_t kEntryDataSize = 20;

inline constexpr std::uint32_t kVersionResourceId = 1;
inline constexpr std::size_t kFixedInfoWords = 13;
inline constexpr std::size_t kFixedInfoSize = kFixedInfoWords * 4;
inline constexpr std::size_t kTranslationCountOffset = kFixedInfoSize;
inline constexpr std::size_t kTranslationsOffset = kTranslationCountOffset + 4;

// A type or a name: a number, or a text when `id` is 0.
struct ResourceKey {
  std::uint32_t id = 0;
  std::string text;
};

struct ResourceEntry {
  ResourceKey type;
  ResourceKey name;
  std::size_t offset = 0;  // of the data, from the start of the section
  std::size_t size = 0;
};

inline std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint16_t ReadU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline void AppendU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}
inline void AppendU16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value));
  out.push_back(static_cast<char>(value >> 8));
}

// The entries of a section, every offset checked against its size; none when
// the bytes are not a well-formed section.
std::optional<std::vector<ResourceEntry>> ParseSection(const unsigned char* bytes,
                                                       std::size_t size);

}  // namespace resource_section
