#include "common/index_header.h"

#include <cstring>

#include "common/index_byte_order.h"

namespace {

constexpr ULONG kEntrySizeAt = 2;
constexpr ULONG kEntryOffsetAt = 6;
constexpr ULONG kLowByte = 0xFF;

ULONG DirectorySizeFor(BYTE version) {
  if (version == kIndexVersionCurrent) return kDirectorySize;
  if (version == kIndexVersionOne || version == kIndexVersionTwo) return kLegacyDirectorySize;
  return 0;
}

bool HasIndexSignature(const BYTE* bytes) {
  return bytes[kHeaderSignatureAt] == kIndexSignature &&
         bytes[kHeaderLettersAt] == static_cast<BYTE>(kIndexSignatureLetters[0]) &&
         bytes[kHeaderProductAt] == kIndexProductCode &&
         bytes[kHeaderFileTypeAt] == kIndexFileType && bytes[kHeaderVersionAt] != 0;
}

}  // namespace

ULONG ExpectedSectionSlot(WORD id) {
  for (ULONG slot = 0; slot < kSectionOrder.size(); ++slot) {
    if (kSectionOrder[slot] == id) return slot + 1;
  }
  return 0;
}

void EncodeIndexHeader(const IndexHeader& header, BYTE* bytes) {
  std::memset(bytes, 0, kIndexHeaderSize);
  bytes[kHeaderSignatureAt] = kIndexSignature;
  std::memcpy(bytes + kHeaderLettersAt, kIndexSignatureLetters, sizeof kIndexSignatureLetters);
  StoreLe32(bytes + kHeaderFixedAt, kIndexHeaderFixed);
  bytes[kHeaderProductAt] = kIndexProductCode;
  bytes[kHeaderFileTypeAt] = kIndexFileType;
  bytes[kHeaderVersionAt] = header.version;
  StoreLe16(bytes + kHeaderMarkAt, kIndexHeaderMark);
  StoreLe16(bytes + kHeaderEntryCountAt, header.entryCount);
  StoreLe32(bytes + kHeaderDirectorySizeAt, header.directorySize);
}

bool DecodeIndexHeader(const BYTE* bytes, IndexHeader* header) {
  if (!HasIndexSignature(bytes)) return false;
  BYTE version = bytes[kHeaderVersionAt];
  ULONG directorySize = bytes[kHeaderDirectorySizeAt];
  if (directorySize != DirectorySizeFor(version)) return false;
  ULONG entryCount = bytes[kHeaderEntryCountAt];
  if (entryCount * kDirectoryEntrySize > directorySize) return false;
  header->version = version;
  header->entryCount = static_cast<WORD>(entryCount & kLowByte);
  header->directorySize = directorySize;
  return true;
}

void EncodeDirectoryEntry(const IndexDirectoryEntry& entry, BYTE* bytes) {
  StoreLe16(bytes, entry.id);
  StoreLe32(bytes + kEntrySizeAt, entry.size);
  StoreLe32(bytes + kEntryOffsetAt, entry.offset);
}

IndexDirectoryEntry DecodeDirectoryEntry(const BYTE* bytes) {
  return {LoadLe16(bytes), LoadLe32(bytes + kEntrySizeAt), LoadLe32(bytes + kEntryOffsetAt)};
}

IndexDirectory DecodeDirectory(const IndexHeader& header, const BYTE* bytes) {
  IndexDirectory directory;
  directory.slots = header.entryCount;
  for (ULONG slot = 1; slot <= directory.slots; ++slot) {
    directory.entries[slot] =
        DecodeDirectoryEntry(bytes + std::size_t{slot - 1} * kDirectoryEntrySize);
  }
  return directory;
}

IndexDirectoryEntry FindSection(const IndexDirectory& directory, WORD id, ULONG expectedSlot) {
  ULONG slots = directory.slots;
  if (slots == 0) return {};
  ULONG slot = expectedSlot >= 1 && expectedSlot <= slots ? expectedSlot : 1;
  for (ULONG tried = 0; tried < slots; ++tried) {
    if (directory.entries[slot].id == id) return directory.entries[slot];
    slot = slot == slots ? 1 : slot + 1;
  }
  return {};
}

bool LayOutSections(const SectionSizes& sizes,
                    std::array<IndexDirectoryEntry, kDirectoryEntries>* entries) {
  std::uint64_t offset = kParameterBlockOffset;
  for (ULONG slot = 0; slot < kDirectoryEntries; ++slot) {
    ULONG size = slot == 0 ? kParameterBlockSize : sizes[slot];
    if (offset + size > UINT32_MAX) return false;
    (*entries)[slot] = {kSectionOrder[slot], size, static_cast<ULONG>(offset)};
    offset += size;
  }
  return true;
}

void EncodeDirectory(const std::array<IndexDirectoryEntry, kDirectoryEntries>& entries,
                     BYTE* bytes) {
  for (ULONG slot = 0; slot < kDirectoryEntries; ++slot) {
    EncodeDirectoryEntry(entries[slot], bytes + std::size_t{slot} * kDirectoryEntrySize);
  }
}
