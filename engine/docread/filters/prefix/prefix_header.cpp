// Readers of the prefix header and of the two generations of packet index.
#include "prefix_header.h"

#include <algorithm>
#include <vector>

#include "common/buffered_stream.h"
#include "filter_runtime.h"

namespace {

constexpr std::uint32_t kDocumentAreaAt = 4;
constexpr std::uint32_t kKvzV0EntrySize = 10;
constexpr std::uint32_t kKvzV0BlockHeaderSize = 10;

// A short read counts as a failure, so callers do not parse a partly filled buffer.
bool ReadBytes(FilterContext* context, std::uint8_t* bytes, std::uint32_t count) {
  ULONG read = 0;
  const HRESULT hr = BufferedStreamRead(context->reader, bytes, count, &read);
  return SUCCEEDED(hr) && read == count;
}

// Built from single bytes in little-endian order, so the data needs no alignment.
std::uint16_t U16At(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t U32At(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(U16At(bytes)) | static_cast<std::uint32_t>(U16At(bytes + 2))
                                                        << 16;
}

// One block of the generation-5 index chain; next is an offset from the start of the stream, and 0
// ends the chain.
struct KvzIndexBlock {
  std::int16_t type;
  std::uint32_t next;
};

bool ReadKvzV0Block(FilterContext* context, KvzIndexBlock* block) {
  std::uint8_t bytes[kKvzV0BlockHeaderSize];
  // Reading the header leaves the stream at the block's first entry, where SearchKvzV0Entries
  // expects it.
  if (!ReadBytes(context, bytes, kKvzV0BlockHeaderSize)) return false;
  block->type = static_cast<std::int16_t>(U16At(bytes));
  block->next = U32At(bytes + 6);
  return true;
}

// Looks at the entries of the block the reader stands in. 1 found, 0 go on, -1 stop.
int SearchKvzV0Entries(FilterContext* context, std::uint16_t type, KvzPacketRange* packet) {
  for (int i = 0; i < kKvzV0EntriesLooked; ++i) {
    std::uint8_t bytes[kKvzV0EntrySize];
    if (!ReadBytes(context, bytes, kKvzV0EntrySize)) return -1;
    const std::uint16_t entryType = U16At(bytes);
    // A free entry ends the whole search, not just this block: -1 also keeps FindKvzV0Packet from
    // following the chain.
    if (entryType == kKvzV0FreePacket) return -1;
    if (entryType != type) continue;
    const std::uint32_t length = U32At(bytes + 2);
    const std::uint32_t offset = U32At(bytes + 6);
    packet->start = offset;
    // The end is capped where offset plus length would wrap: offset 0xFFFFFF00 with length 0x200
    // ends at 0xFFFFFFFF.
    packet->end = offset + std::min(length, UINT32_MAX - offset);
    // When the packet is found, the stream stands at its first byte. The range is filled in even
    // if the seek fails, so callers must go by the result.
    return KvzSeek(context, offset) ? 1 : -1;
  }
  return 0;
}

}  // namespace

bool ReadKvzPrefixHeader(FilterContext* context, KvzPrefixHeader* header) {
  std::uint8_t bytes[kKvzPrefixHeaderSize];
  // The header is read from the start of the stream, wherever the reader was, and the old position
  // is not restored. On failure the output stays as it was.
  if (FAILED(BufferedStreamSeek(context->reader, 0, STREAM_SEEK_SET, nullptr))) return false;
  if (!ReadBytes(context, bytes, kKvzPrefixHeaderSize)) return false;
  header->documentArea = U32At(bytes + kDocumentAreaAt);
  header->product = bytes[8];
  header->fileType = bytes[9];
  header->majorVersion = bytes[10];
  header->minorVersion = bytes[11];
  header->encryption = U16At(bytes + 12);
  header->indexArea = U16At(bytes + 14);
  return true;
}

std::uint32_t KvzIndexArea(const KvzPrefixHeader& header) {
  // An index cannot begin inside the prefix header, so a smaller value, such as 0, is raised to
  // the header's size.
  return std::max<std::uint32_t>(header.indexArea, kKvzPrefixHeaderSize);
}

std::uint32_t KvzStreamSize(const FilterContext* context) {
  return BufferedStreamSize(context->reader);
}

bool KvzSeek(FilterContext* context, std::uint32_t offset) {
  // An offset equal to the size is allowed and means the end of the data. The second limit is
  // there because the seek takes a signed 32-bit LONG.
  if (offset > KvzStreamSize(context) || offset > static_cast<std::uint32_t>(INT32_MAX)) {
    return false;
  }
  return SUCCEEDED(
      BufferedStreamSeek(context->reader, static_cast<LONG>(offset), STREAM_SEEK_SET, nullptr));
}

std::uint32_t KvzTell(const FilterContext* context) {
  return BufferedStreamTell(context->reader);
}

// Takes 64 bits so that callers can add lengths from the data without wrapping. A target past the
// end becomes the end, so the next read finds no data and loops that read to the end stop.
void KvzSkipTo(FilterContext* context, std::uint64_t offset) {
  const std::uint32_t size = KvzStreamSize(context);
  const std::uint32_t target = offset > size ? size : static_cast<std::uint32_t>(offset);
  if (!KvzSeek(context, target)) KvzSeek(context, size);
}

int KvzReadByte(FilterContext* context) {
  return BufferedStreamReadByte(context->reader);
}

std::uint8_t KvzReadByteOrFF(FilterContext* context) {
  const int byte = KvzReadByte(context);
  // The end of the data looks the same as a real 0xFF here; a caller that must tell them apart
  // uses KvzReadByte, which is negative at the end.
  return byte < 0 ? 0xFF : static_cast<std::uint8_t>(byte);
}

void KvzEndPendingWord(FilterContext* context) {
  // With no bytes collected there is no word to end, so callers may use this freely at each break.
  if (context->word->byteLength > 0) EndWord(context);
}

bool FindKvzV0Packet(FilterContext* context, std::uint32_t indexArea, std::uint16_t type,
                     KvzPacketRange* packet) {
  std::vector<std::uint32_t> visited;
  std::uint32_t offset = indexArea;
  // Offsets already seen are remembered because the blocks of a damaged file may point back to
  // each other, and the walk would not end.
  while (offset != 0 && std::find(visited.begin(), visited.end(), offset) == visited.end()) {
    visited.push_back(offset);
    KvzIndexBlock block{};
    if (!KvzSeek(context, offset) || !ReadKvzV0Block(context, &block)) return false;
    if (block.type != kKvzV0BlockType) return false;
    const int found = SearchKvzV0Entries(context, type, packet);
    // Both 1 and -1 finish the search; 0 moves on to the next block.
    if (found != 0) return found > 0;
    offset = block.next;
  }
  return false;
}

bool ReadKvzV6Entry(FilterContext* context, std::uint32_t indexArea, std::uint32_t number,
                    KvzV6Entry* entry) {
  // The product is computed in 64 bits, as the number can come from the document. Numbers whose
  // entry lies past the stream fail in the seek or the read.
  const std::uint64_t at = indexArea + static_cast<std::uint64_t>(number) * kKvzV6EntrySize;
  if (at > UINT32_MAX || !KvzSeek(context, static_cast<std::uint32_t>(at))) return false;
  std::uint8_t bytes[kKvzV6EntrySize];
  if (!ReadBytes(context, bytes, kKvzV6EntrySize)) return false;
  entry->flags = bytes[0];
  entry->type = bytes[1];
  entry->count = U16At(bytes + 2);
  entry->dataSize = U32At(bytes + 6);
  entry->dataOffset = U32At(bytes + 10);
  return true;
}

bool KvzV6EntryValid(const KvzV6Entry& entry, std::uint32_t documentArea) {
  // Offset and size are each compared with the document area, but not their sum. KvzV6PacketText
  // therefore tests the end of its range itself.
  return entry.dataOffset <= documentArea && entry.dataSize <= documentArea;
}

KvzIndexSearch FindKvzV6Packet(FilterContext* context, std::uint32_t indexArea,
                               std::uint32_t documentArea, std::uint8_t type, KvzV6Entry* entry,
                               std::uint32_t* number) {
  std::uint8_t mark[2];
  if (!KvzSeek(context, indexArea) || !ReadBytes(context, mark, 2)) {
    return KvzIndexSearch::kUnreadable;
  }
  // The mark stands where entry 0 would be, so it must be tested before that entry is read as a
  // header.
  if (mark[0] == kKvzV6NoIndex[0] && mark[1] == kKvzV6NoIndex[1]) return KvzIndexSearch::kNotFound;
  KvzV6Entry header{};
  if (!ReadKvzV6Entry(context, indexArea, 0, &header)) return KvzIndexSearch::kUnreadable;
  // Entry 0 is the index's header and is included in its count: a count of 5 means entries 1 to 4
  // are searched.
  for (std::uint32_t n = 1; n < header.count; ++n) {
    if (!ReadKvzV6Entry(context, indexArea, n, entry)) return KvzIndexSearch::kUnreadable;
    if (entry->type != type) continue;
    if (number != nullptr) *number = n;
    // The first entry of the wanted type decides; if it is not valid, later ones of the same type
    // are not tried.
    return KvzV6EntryValid(*entry, documentArea) ? KvzIndexSearch::kFound
                                                 : KvzIndexSearch::kNotFound;
  }
  return KvzIndexSearch::kNotFound;
}
