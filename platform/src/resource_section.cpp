// Reads the entry table of a resource section (layout in resource_section.h).
#include "resource_section.h"

#include <cstring>

namespace resource_section {
namespace {

// A zero-terminated text that lies wholly inside the section.
std::optional<std::string> TextAt(const unsigned char* bytes, std::size_t size,
                                  std::size_t offset) {
  if (offset >= size) return std::nullopt;
  const void* end = std::memchr(bytes + offset, 0, size - offset);
  if (end == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(bytes + offset),
                     static_cast<const unsigned char*>(end) - (bytes + offset));
}

std::optional<ResourceKey> KeyAt(const unsigned char* bytes, std::size_t size,
                                 const unsigned char* entry, std::size_t idField,
                                 std::size_t textField) {
  ResourceKey key;
  key.id = ReadU32(entry + idField);
  if (key.id != 0) return key;
  auto text = TextAt(bytes, size, ReadU32(entry + textField));
  if (!text) return std::nullopt;
  key.text = std::move(*text);
  return key;
}

bool HeaderIsValid(const unsigned char* bytes, std::size_t size) {
  return bytes != nullptr && size >= kHeaderSize &&
         std::memcmp(bytes + kMagicOffset, kMagic, sizeof kMagic) == 0 &&
         ReadU32(bytes + kVersionOffset) == kFormatVersion;
}

}  // namespace

std::optional<std::vector<ResourceEntry>> ParseSection(const unsigned char* bytes,
                                                       std::size_t size) {
  if (!HeaderIsValid(bytes, size)) return std::nullopt;
  const std::uint64_t count = ReadU32(bytes + kCountOffset);
  if (count > (size - kHeaderSize) / kEntrySize) return std::nullopt;
  std::vector<ResourceEntry> entries;
  entries.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const unsigned char* entry = bytes + kHeaderSize + i * kEntrySize;
    auto type = KeyAt(bytes, size, entry, kEntryTypeId, kEntryTypeText);
    auto name = KeyAt(bytes, size, entry, kEntryNameId, kEntryNameText);
    const std::uint64_t offset = ReadU32(entry + kEntryDataOffset);
    const std::uint64_t length = ReadU32(entry + kEntryDataSize);
    if (!type || !name || offset > size || length > size - offset) return std::nullopt;
    entries.push_back({std::move(*type), std::move(*name), offset, length});
  }
  return entries;
}

}  // namespace resource_section
