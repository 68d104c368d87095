// Version information, read from a module file's resource section without
// loading the module.
//
// The block GetFileVersionInfoA hands out is the version resource (layout in
// resource_section.h) with its numbers in native order, behind its own size:
//
//   0   4       block size
//   4   52      VS_FIXEDFILEINFO
//   56  4       translation count T
//   60  4 * T   pairs: u16 language | u16 code page
//   ...         string blocks, as in the resource
//
// so that VerQueryValueA can hand out pointers into it and stay inside it.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>

#include "elf_section.h"
#include "module_record.h"
#include "platform/resource.h"

namespace {

namespace rs = resource_section;

// Two entry points each resolve the path, read the module's version resource from the file and
// check it: one answers the size of the block, the other builds the block in the caller's buffer.
// VerQueryValueA then works on that block alone and hands out pointers into it, valid while the
// caller keeps the buffer. Later reads depend on the check made before building, because a query
// trusts the counts and sizes stored in the block. The first two report failures through
// SetLastError; a failed query only answers FALSE.
constexpr std::size_t kBlockSizeField = 4;
constexpr std::size_t kBlockFixedOffset = kBlockSizeField;
constexpr std::size_t kBlockCountOffset = kBlockFixedOffset + rs::kFixedInfoSize;
constexpr std::size_t kBlockTranslationsOffset = kBlockCountOffset + 4;
constexpr std::size_t kTranslationSize = 4;
constexpr char kStringFileInfo[] = "\\StringFileInfo\\";
constexpr char kTranslationPath[] = "\\VarFileInfo\\Translation";

// Visits each (block, key, value) of the string area [p, end); false when a
// text runs past the end.
using StringVisitor = std::function<bool(std::string_view block, std::string_view key,
                                         const char* value, std::size_t valueLength)>;

// The text at `p`, advancing past its terminator, or none past `end`.
std::optional<std::string_view> NextText(const char*& p, const char* end) {
  // Once `p` has reached `end` nothing is searched, so an exhausted area counts as a missing
  // terminator, not as an empty text.
  const void* zero = p < end ? std::memchr(p, 0, end - p) : nullptr;
  if (zero == nullptr) return std::nullopt;
  std::string_view text(p, static_cast<const char*>(zero) - p);
  p = static_cast<const char*>(zero) + 1;
  return text;
}

// An empty key closes a block and an empty block name closes the area: "A\0K\0V\0\0\0" visits (A,
// K, V) once, then ends both. Each value is passed with its terminator known to lie inside the
// area.
bool WalkStrings(const char* p, const char* end, const StringVisitor& visit) {
  for (;;) {
    auto block = NextText(p, end);
    if (!block) return false;
    if (block->empty()) return true;
    for (;;) {
      auto key = NextText(p, end);
      if (!key) return false;
      if (key->empty()) break;
      const char* value = p;
      auto text = NextText(p, end);
      if (!text) return false;
      // A visitor that answers true stops the walk at once, leaving the rest unread. True from
      // here therefore means "stopped or reached the end", not "found".
      if (visit(*block, *key, value, text->size())) return true;
    }
  }
}

// True when the counts and texts of a version resource stay inside it.
bool IsWellFormed(const std::string& resource) {
  // Must come first: it makes the count readable and keeps the subtraction below from wrapping.
  if (resource.size() < rs::kTranslationsOffset) return false;
  const auto* r = reinterpret_cast<const unsigned char*>(resource.data());
  const std::uint64_t pairs = rs::ReadU32(r + rs::kTranslationCountOffset);
  // Dividing the room left gives the number of whole pairs that fit: 10 bytes hold 10 / 4 = 2, so
  // a count of 3 is refused.
  if (pairs > (resource.size() - rs::kTranslationsOffset) / kTranslationSize) return false;
  const char* strings = resource.data() + rs::kTranslationsOffset + pairs * kTranslationSize;
  auto visitNothing = [](std::string_view, std::string_view, const char*, std::size_t) {
    return false;
  };
  // The visitor never stops the walk, so every text is checked up to the closing empty block name.
  // Bytes after that name are not looked at.
  return WalkStrings(strings, resource.data() + resource.size(), visitNothing);
}

// The version resource of the file, checked whole.
std::optional<std::string> VersionResource(const char* path, DWORD* error) {
  *error = ERROR_FILE_NOT_FOUND;
  // The error is set ahead of each stage, so an early return leaves the code of the stage that
  // failed. A null path is treated like a module that was not found.
  const std::string file = path == nullptr ? std::string() : ResolveModuleFile(path);
  if (file.empty()) return std::nullopt;
  *error = ERROR_BAD_EXE_FORMAT;
  const auto section = ReadElfSection(file, rs::kSectionName);
  if (!section) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(section->data());
  const auto entries = rs::ParseSection(bytes, section->size());
  if (!entries) return std::nullopt;
  for (const auto& entry : *entries) {
    if (entry.type.id != kResourceTypeVersion || entry.name.id != rs::kVersionResourceId) continue;
    std::string resource = section->substr(entry.offset, entry.size);
    // The first matching entry decides: if it is malformed the search ends with
    // ERROR_BAD_EXE_FORMAT and no later entry is tried.
    if (!IsWellFormed(resource)) return std::nullopt;
    *error = ERROR_SUCCESS;
    return resource;
  }
  *error = ERROR_RESOURCE_TYPE_NOT_FOUND;
  return std::nullopt;
}

// Copies bytes instead of storing through a cast pointer, since the caller's buffer may have any
// alignment.
void StoreNative32(unsigned char* out, std::uint32_t value) {
  std::memcpy(out, &value, sizeof value);
}

// The resource's numbers in native order, behind the block size.
void BuildBlock(const std::string& resource, unsigned char* out) {
  const auto* r = reinterpret_cast<const unsigned char*>(resource.data());
  // `out` must have room for the resource plus this field, and the stored size counts both: a
  // resource of 100 bytes gives 104.
  StoreNative32(out, static_cast<std::uint32_t>(kBlockSizeField + resource.size()));
  constexpr std::size_t kWordSize = sizeof(std::uint32_t);
  constexpr std::size_t kHalfSize = sizeof(std::uint16_t);
  // A translation is a pair of 16-bit halves: the language and the code page.
  constexpr std::size_t kHalvesPerTranslation = 2;
  for (std::size_t word = 0; word < rs::kFixedInfoWords; ++word)
    StoreNative32(out + kBlockFixedOffset + word * kWordSize, rs::ReadU32(r + word * kWordSize));
  const std::uint32_t pairs = rs::ReadU32(r + rs::kTranslationCountOffset);
  StoreNative32(out + kBlockCountOffset, pairs);
  // Converted as 16-bit halves, not as 32-bit words, so that the language stays in front of the
  // code page whatever the native byte order.
  for (std::size_t half = 0; half < std::size_t{pairs} * kHalvesPerTranslation; ++half) {
    const std::uint16_t value = rs::ReadU16(r + rs::kTranslationsOffset + half * kHalfSize);
    std::memcpy(out + kBlockTranslationsOffset + half * kHalfSize, &value, sizeof value);
  }
  const std::size_t strings = rs::kTranslationsOffset + pairs * kTranslationSize;
  // Texts need no conversion, so the rest is copied as it is, moved back by the size field.
  // FindString computes the same start from the block's own count.
  std::copy(resource.begin() + static_cast<std::ptrdiff_t>(strings), resource.end(),
            out + kBlockSizeField + strings);
}

std::uint32_t Native32(const unsigned char* p) {
  std::uint32_t value = 0;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The sizes are compared first because neither view need be terminated; the comparison then stays
// within both.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Takes the path after its prefix: "040904B0\ProductName" splits at the first backslash into block
// and key. Without a match `out` and `length` stay untouched.
bool FindString(const unsigned char* block, std::string_view path, void** out, UINT* length) {
  const std::size_t slash = path.find('\\');
  if (slash == std::string_view::npos) return false;
  const std::string_view wantedBlock = path.substr(0, slash);
  const std::string_view wantedKey = path.substr(slash + 1);
  // The caller passes no length, so the walk's end comes from the block itself; it must be as
  // BuildBlock left it.
  const std::uint32_t size = Native32(block);
  const std::uint32_t pairs = Native32(block + kBlockCountOffset);
  const auto* strings =
      reinterpret_cast<const char*>(block + kBlockTranslationsOffset + pairs * kTranslationSize);
  // Kept apart from the walk's result, which is also true when the area ends without a match.
  bool found = false;
  WalkStrings(
      strings, reinterpret_cast<const char*>(block) + size,
      [&](std::string_view name, std::string_view key, const char* value, std::size_t valueLength) {
        // The first match wins. Its length includes the terminator, so the value "1.0" answers 4.
        if (!EqualsIgnoringCase(name, wantedBlock) || !EqualsIgnoringCase(key, wantedKey))
          return false;
        *out = const_cast<char*>(value);
        *length = static_cast<UINT>(valueLength + 1);
        found = true;
        return true;
      });
  return found;
}

}  // namespace

DWORD GetFileVersionInfoSizeA(const char* path, DWORD* handle) {
  try {
    // Cleared before anything can fail, so the caller sees 0 on failure too.
    if (handle != nullptr) *handle = 0;
    DWORD error = ERROR_SUCCESS;
    const auto resource = VersionResource(path, &error);
    if (!resource) {
      SetLastError(error);
      return 0;
    }
    return static_cast<DWORD>(kBlockSizeField + resource->size());
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}

BOOL GetFileVersionInfoA(const char* path, DWORD handle, DWORD size, void* data) {
  try {
    DWORD error = ERROR_SUCCESS;
    const auto resource = VersionResource(path, &error);
    if (!resource) {
      SetLastError(error);
      return FALSE;
    }
    // The file has been read again since the size was asked, so a resource that has grown is
    // refused here before a byte is written.
    if (data == nullptr || size < kBlockSizeField + resource->size()) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    BuildBlock(*resource, static_cast<unsigned char*>(data));
    return TRUE;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
}

// The unit of `length` depends on the query: bytes for the fixed info and the translations,
// characters with the terminator for a string.
BOOL VerQueryValueA(const void* data, const char* subBlock, void** out, UINT* length) {
  if (data == nullptr || subBlock == nullptr || out == nullptr || length == nullptr) return FALSE;
  auto* block = static_cast<unsigned char*>(const_cast<void*>(data));
  const std::string_view path(subBlock);
  if (path.empty() || path == "\\") {
    *out = block + kBlockFixedOffset;
    *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
  }
  if (EqualsIgnoringCase(path, kTranslationPath)) {
    const std::uint32_t pairs = Native32(block + kBlockCountOffset);
    // A resource without translations answers FALSE, not an empty array.
    if (pairs == 0) return FALSE;
    *out = block + kBlockTranslationsOffset;
    *length = pairs * kTranslationSize;
    return TRUE;
  }
  // sizeof counts the terminator: 17 - 1 leaves the 16 characters to compare.
  const std::size_t prefix = sizeof kStringFileInfo - 1;
  // A path that is only the prefix names no block and is refused too.
  if (path.size() <= prefix || !EqualsIgnoringCase(path.substr(0, prefix), kStringFileInfo))
    return FALSE;
  return FindString(block, path.substr(prefix), out, length) ? TRUE : FALSE;
}
