// What the host stores as a file's item data in an index: enough to tell, on the next run, that
// the file has not changed (and need not be read again), and to read it again in the same
// character set without looking at it first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/character_set.h"
#include "platform/types.h"

struct FileItemData {
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::uint32_t modifiedNanoseconds = 0;
  CharacterSetCode characterSet = 0;

  bool SameFileState(const FileItemData& other) const {
    return size == other.size && modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds;
  }
};

std::vector<BYTE> EncodeItemData(const FileItemData& data);
// Nullopt for bytes that are not such a record (an index made by another host, say).
std::optional<FileItemData> DecodeItemData(const BYTE* bytes, std::size_t length);

// The size and time of change of a file (character set 0); a failure when it cannot be looked at.
HRESULT ReadFileState(const std::string& path, FileItemData* out);
