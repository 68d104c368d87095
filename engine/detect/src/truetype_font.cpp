// A TrueType font opens with an offset table, big-endian:
//
//   0         4            6                        12
//   version | table count | search fields (6 bytes) | table records, 16 bytes each
//
//   record: tag (u32) | checksum (u32) | offset (u32) | length (u32)
//
// The tags stand in ascending order and every table lies after the directory. Only the records
// that were read are examined, and the last one never is.
#include <cstdint>

#include "text_kinds.h"

namespace {

constexpr std::size_t kTableCountOffset = 4;
constexpr std::size_t kFirstRecordOffset = 12;
constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kTagField = 0;
constexpr std::size_t kOffsetField = 8;
constexpr std::size_t kFieldSize = 4;
constexpr std::uint32_t kMinimumTableCount = 2;

std::size_t RecordStart(std::uint32_t index) {
  return kFirstRecordOffset + kRecordSize * index;
}

// The record's tag lies within the bytes read, and its offset within the buffer; a record
// reaching past either is where the examination stops.
bool RecordWasRead(const SniffBuffer& b, std::uint32_t index) {
  const std::size_t start = RecordStart(index);
  return start + kTagField + kFieldSize <= b.ReadCount() &&
         start + kOffsetField + kFieldSize <= b.Size();
}

}  // namespace

bool IsTrueTypeFont(const SniffBuffer& b) {
  const std::uint32_t count = b.BigEndian16(kTableCountOffset);
  if (count < kMinimumTableCount) return false;
  const std::uint32_t directoryEnd = static_cast<std::uint32_t>(RecordStart(count));
  std::uint32_t previousTag = b.BigEndian32(RecordStart(0) + kTagField);
  if (previousTag == 0 || b.BigEndian32(RecordStart(0) + kOffsetField) < directoryEnd) {
    return false;
  }
  for (std::uint32_t i = 1; i + 1 < count && RecordWasRead(b, i); ++i) {
    const std::uint32_t tag = b.BigEndian32(RecordStart(i) + kTagField);
    const std::uint32_t offset = b.BigEndian32(RecordStart(i) + kOffsetField);
    if (tag == 0 || tag < previousTag || offset < directoryEnd) return false;
    previousTag = tag;
  }
  return true;
}
