// A file's item data, 23 bytes, every number little-endian:
//
//   version (1) | size (8) | modified: seconds (8), nanoseconds (4) | character set (2)
//
// The version byte is 1; a record of another length or version is not one of these.
#include "item_data.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

constexpr BYTE kItemDataVersion = 1;
constexpr std::size_t kItemDataLength = 1 + 8 + 8 + 4 + 2;

void PutLittle(std::vector<BYTE>* out, std::uint64_t value, int bytes) {
  // Lowest byte first: 0x0102 in 2 bytes becomes 02 01.
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<BYTE>(value >> (8 * i)));
}

std::uint64_t TakeLittle(const BYTE** cursor, int bytes) {
  std::uint64_t value = 0;
  // The cast comes before the shift, since a BYTE promotes to int and shifts of 32 or more would
  // be undefined.
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>((*cursor)[i]) << (8 * i);
  *cursor += bytes;
  return value;
}

}  // namespace

std::vector<BYTE> EncodeItemData(const FileItemData& data) {
  std::vector<BYTE> bytes;
  bytes.reserve(kItemDataLength);
  bytes.push_back(kItemDataVersion);
  PutLittle(&bytes, data.size, 8);
  // A time before 1970 survives the cast: -1 becomes eight FF bytes and DecodeItemData turns them
  // back into -1.
  PutLittle(&bytes, static_cast<std::uint64_t>(data.modifiedSeconds), 8);
  PutLittle(&bytes, data.modifiedNanoseconds, 4);
  PutLittle(&bytes, data.characterSet, 2);
  return bytes;
}

std::optional<FileItemData> DecodeItemData(const BYTE* bytes, std::size_t length) {
  // TakeLittle checks no bounds, so this exact length test is what keeps the reads below inside
  // the record.
  if (bytes == nullptr || length != kItemDataLength || bytes[0] != kItemDataVersion) {
    return std::nullopt;
  }
  const BYTE* cursor = bytes + 1;
  FileItemData data;
  data.size = TakeLittle(&cursor, 8);
  data.modifiedSeconds = static_cast<std::int64_t>(TakeLittle(&cursor, 8));
  data.modifiedNanoseconds = static_cast<std::uint32_t>(TakeLittle(&cursor, 4));
  data.characterSet = static_cast<CharacterSetCode>(TakeLittle(&cursor, 2));
  return data;
}

// Leaves characterSet alone, and writes to out only once the path proves to be a regular file.
HRESULT ReadFileState(const std::string& path, FileItemData* out) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return STG_E_FILENOTFOUND;
    return errno == EACCES ? STG_E_ACCESSDENIED : STG_E_PATHNOTFOUND;
  }
  // Folders and devices stop here, and so does a FIFO, whose open for reading would wait for a
  // writer.
  if (!S_ISREG(info.st_mode)) return STG_E_INVALIDFUNCTION;
  out->size = static_cast<std::uint64_t>(info.st_size);
  out->modifiedSeconds = info.st_mtim.tv_sec;
  out->modifiedNanoseconds = static_cast<std::uint32_t>(info.st_mtim.tv_nsec);
  return S_OK;
}
