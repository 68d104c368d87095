// The 16-byte prefix header that opens every document of the 0xFF "KVZ" family, and the two
// kinds of packet index behind it, as every filter of the family reads them.
//
// Prefix header, little-endian, at offset 0:
//
//   0  4   signature FF 4B 56 5A
//   4  u32 document-area offset (where the text stream begins)
//   8  u8  product        9  u8 file type     10 u8 major version     11 u8 minor version
//   12 u16 encryption word (not used by the filters)
//   14 u16 index-area offset (generation 6; raised to 16 when smaller)
//
// Generation-5 packet index: a chain of blocks, each
//   i16 block type (-5) | u16 entry count | u16 block size | u32 next block (0 = none)
// followed by 10-byte entries
//   u16 packet type (0 = free, ends the search) | u32 packet length | u32 packet offset
// of which at most four per block are looked at.
//
// Generation-6 packet index: a table of 14-byte entries at the index-area offset, entry 0 being
// the index header (its count is the number of entries, itself included); E1 1C there means the
// document has no index.
//   u8 flags | u8 packet type | u16 count | u16 (reserved) | u32 data size | u32 data offset
//
// All readers work on the filter's reader and leave it where each function says.
#pragma once

#include <cstdint>

#include "filter_context.h"

inline constexpr std::uint32_t kKvzPrefixHeaderSize = 16;

struct KvzPrefixHeader {
  std::uint32_t documentArea;
  std::uint8_t product;
  std::uint8_t fileType;
  std::uint8_t majorVersion;
  std::uint8_t minorVersion;
  std::uint16_t encryption;
  std::uint16_t indexArea;  // as stored; see KvzIndexArea
};

// Reads the header at offset 0 and leaves the reader behind it; false when the stream is shorter
// than the header or cannot be read.
bool ReadKvzPrefixHeader(FilterContext* context, KvzPrefixHeader* header);
// The generation-6 index-area offset: the stored one, at least 16.
std::uint32_t KvzIndexArea(const KvzPrefixHeader& header);

// Moves the reader to `offset`; false when the seek fails or the offset lies beyond the data.
bool KvzSeek(FilterContext* context, std::uint32_t offset);
// The size of the document stream.
std::uint32_t KvzStreamSize(const FilterContext* context);
std::uint32_t KvzTell(const FilterContext* context);
// Moves the reader to `offset`, or to the end of the data when `offset` lies beyond it.
void KvzSkipTo(FilterContext* context, std::uint64_t offset);
// The next byte, or a negative number at the end of the data.
int KvzReadByte(FilterContext* context);
// The next byte, 0xFF at the end of the data.
std::uint8_t KvzReadByteOrFF(FilterContext* context);
// Ends the word when it holds anything.
void KvzEndPendingWord(FilterContext* context);

// Generation 5.
inline constexpr std::int16_t kKvzV0BlockType = -5;
inline constexpr std::uint16_t kKvzV0FreePacket = 0;
inline constexpr std::uint16_t kKvzV0SummaryPacket = 1;
inline constexpr int kKvzV0EntriesLooked = 4;

struct KvzPacketRange {
  std::uint32_t start;
  std::uint32_t end;  // start + length
};
// Finds the first packet of `type` in the block chain that starts at `indexArea`; on success the
// reader stands at the packet's start. The search ends, unsuccessfully, at a block of another
// type, a free entry, a failed seek or a block already visited, so a chain that loops back ends.
bool FindKvzV0Packet(FilterContext* context, std::uint32_t indexArea, std::uint16_t type,
                     KvzPacketRange* packet);

// Generation 6.
inline constexpr std::uint32_t kKvzV6EntrySize = 14;
inline constexpr std::uint8_t kKvzV6NoIndex[2] = {0xE1, 0x1C};
enum KvzV6EntryFlags : std::uint8_t {
  KVZ_V6_REFERENCE = 0x01,  // a sub-document reference that may be followed
  KVZ_V6_HAS_TEXT = 0x02,   // sub-document text that may be read
};
enum KvzV6PacketType : std::uint8_t {
  KVZ_V6_CHARACTER_MAP = 6,
  KVZ_V6_SUBDOCUMENT_TEXT = 8,
  KVZ_V6_SUMMARY = 18,
  KVZ_V6_SUBDOCUMENT_REFERENCE = 27,
};

struct KvzV6Entry {
  std::uint8_t flags;
  std::uint8_t type;
  std::uint16_t count;
  std::uint32_t dataSize;
  std::uint32_t dataOffset;
};
enum class KvzIndexSearch { kFound, kNotFound, kUnreadable };

// Reads entry `number` of the table at `indexArea`; false when it cannot be read whole.
bool ReadKvzV6Entry(FilterContext* context, std::uint32_t indexArea, std::uint32_t number,
                    KvzV6Entry* entry);
// A packet is usable when its data offset and data size are not above the document area.
bool KvzV6EntryValid(const KvzV6Entry& entry, std::uint32_t documentArea);
// The first entry of packet type `type`; found only when it is valid. `number` may be null.
KvzIndexSearch FindKvzV6Packet(FilterContext* context, std::uint32_t indexArea,
                               std::uint32_t documentArea, std::uint8_t type, KvzV6Entry* entry,
                               std::uint32_t* number);
