// ELF64 little-endian files, as far as finding a section by name:
//
//   file header (64 bytes): magic 7F 'E' 'L' 'F' | class 2 | data 1 | ...
//     offset 40 u64 section header table offset
//     offset 58 u16 section header size (64) | 60 u16 count | 62 u16 index of the name table
//   section header (64 bytes):
//     offset 0 u32 name offset in the name table | 4 u32 type
//     offset 24 u64 file offset | 32 u64 size
//
// Every offset read from the file is checked against the file's size.
#include "elf_section.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char kElfMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr std::size_t kClassOffset = 4;
constexpr std::size_t kDataOffset = 5;
constexpr unsigned char kClass64 = 2;
constexpr unsigned char kDataLittleEndian = 1;
constexpr std::size_t kFileHeaderSize = 64;
constexpr std::size_t kSectionTableOffset = 40;
constexpr std::size_t kSectionHeaderSizeOffset = 58;
constexpr std::size_t kSectionCountOffset = 60;
constexpr std::size_t kNameTableIndexOffset = 62;
constexpr std::size_t kSectionHeaderSize = 64;
constexpr std::size_t kSectionNameOffset = 0;
constexpr std::size_t kSectionTypeOffset = 4;
constexpr std::size_t kSectionFileOffset = 24;
constexpr std::size_t kSectionSizeOffset = 32;
constexpr std::uint32_t kSectionTypeNoBits = 8;
// Resource sections are small; a larger one is damage, not data.
constexpr std::uint64_t kLargestSection = 64u << 20;

// The little-endian field of type `Field` at `p`.
template <typename Field>
std::uint64_t Little(const unsigned char* p) {
  std::uint64_t value = 0;
  for (int i = static_cast<int>(sizeof(Field)) - 1; i >= 0; --i) value = value << CHAR_BIT | p[i];
  return value;
}

class FileReader {
 public:
  explicit FileReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) size_ = info.st_size;
  }
  ~FileReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // `length` bytes at `offset`, all of them inside the file.
  std::optional<std::string> Read(std::uint64_t offset, std::uint64_t length) const {
    if (offset > size_ || length > size_ - offset) return std::nullopt;
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length) {
      const ssize_t got = ::pread(fd_, bytes.data() + done, length - done, offset + done);
      if (got <= 0) return std::nullopt;
      done += got;
    }
    return bytes;
  }

 private:
  int fd_;
  std::uint64_t size_ = 0;
};

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

bool IsElf64LittleEndian(const std::string& header) {
  const unsigned char* p = Bytes(header);
  return std::memcmp(p, kElfMagic, sizeof kElfMagic) == 0 && p[kClassOffset] == kClass64 &&
         p[kDataOffset] == kDataLittleEndian &&
         Little<std::uint16_t>(p + kSectionHeaderSizeOffset) == kSectionHeaderSize;
}

// The name at `offset` of the name table, if it ends inside the table.
bool NameIs(const std::string& names, std::uint64_t offset, const std::string& name) {
  if (offset >= names.size()) return false;
  const std::size_t end = names.find('\0', offset);
  return end != std::string::npos && names.compare(offset, end - offset, name) == 0;
}

}  // namespace

std::optional<std::string> ReadElfSection(const std::string& path, const std::string& name) {
  FileReader file(path);
  const auto header = file.Read(0, kFileHeaderSize);
  if (!header || !IsElf64LittleEndian(*header)) return std::nullopt;
  const unsigned char* h = Bytes(*header);
  const std::uint64_t tableOffset = Little<std::uint64_t>(h + kSectionTableOffset);
  const std::uint64_t count = Little<std::uint16_t>(h + kSectionCountOffset);
  const std::uint64_t namesIndex = Little<std::uint16_t>(h + kNameTableIndexOffset);
  if (namesIndex >= count) return std::nullopt;
  const auto table = file.Read(tableOffset, count * kSectionHeaderSize);
  if (!table) return std::nullopt;

  auto sectionAt = [&](std::uint64_t index) { return Bytes(*table) + index * kSectionHeaderSize; };
  auto contents = [&](const unsigned char* section) -> std::optional<std::string> {
    const std::uint64_t size = Little<std::uint64_t>(section + kSectionSizeOffset);
    if (Little<std::uint32_t>(section + kSectionTypeOffset) == kSectionTypeNoBits ||
        size > kLargestSection)
      return std::nullopt;
    return file.Read(Little<std::uint64_t>(section + kSectionFileOffset), size);
  };
  const auto names = contents(sectionAt(namesIndex));
  if (!names) return std::nullopt;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (NameIs(*names, Little<std::uint32_t>(sectionAt(i) + kSectionNameOffset), name))
      return contents(sectionAt(i));
  }
  return std::nullopt;
}
