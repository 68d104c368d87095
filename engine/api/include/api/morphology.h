// The morphology object that lexmod makes for the indexer: it opens one language's data file
// and answers, for a word, up to a few roots and a phonetic key.
//
// The indexer finds the factory at run time (`CreateZXMor`, exported by name), so it links
// nothing of lexmod; lexmod implements the interface and the export.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

// The module and the export the indexer looks for.
inline constexpr char kMorphologyModuleName[] = "lexmod.DLL";
inline constexpr char kCreateZXMorExport[] = "CreateZXMor";
inline constexpr unsigned kCreateZXMorOrdinal = 2;

// IZXMor::Open's language numbers.
inline constexpr std::int32_t ZXMOR_LANGUAGE_ENGLISH = 1;
inline constexpr std::int32_t ZXMOR_LANGUAGE_FRENCH = 2;
inline constexpr std::int32_t ZXMOR_LANGUAGE_GERMAN = 3;
inline constexpr std::int32_t ZXMOR_LANGUAGE_SPANISH = 4;
inline constexpr std::int32_t ZXMOR_LANGUAGE_ITALIAN = 5;
inline constexpr std::int32_t ZXMOR_LANGUAGE_DUTCH = 6;

// Characters of a root's text, its terminator included.
inline constexpr int kZXMorRootTextCapacity = 129;
// Characters a caller leaves for a phonetic key, its terminator included.
inline constexpr int kZXMorPhoneticKeyCapacity = 129;

// Bits of ZXMorRoot::flags: what the analysis said of the root.
enum ZXMorRootFlags : std::uint8_t {
  ZXMOR_ROOT_FLAG_01 = 0x01,
  ZXMOR_ROOT_FLAG_02 = 0x02,
  ZXMOR_ROOT_FLAG_04 = 0x04,
  ZXMOR_ROOT_FLAG_08 = 0x08,
  ZXMOR_ROOT_FLAG_10 = 0x10,
  ZXMOR_ROOT_FLAG_20 = 0x20,
};

// One root, as IZXMor::GetRoots fills an array of them: 263 bytes without gaps.
//
//   0     text: zero-terminated 16-bit characters (258 bytes)
//   258   byteLength: bytes of the text without its terminator
//   262   flags: ZXMorRootFlags
//
// Records follow one another at odd offsets, so the members are read by name, never through
// a pointer to one of them.
struct __attribute__((packed)) ZXMorRoot {
  char16_t text[kZXMorRootTextCapacity];
  std::uint32_t byteLength;
  std::uint8_t flags;
};
static_assert(sizeof(ZXMorRoot) == 263);
// QueryInterface answers E_NOTIMPL; Release destroys the object, closing its data file, when
// the count reaches 0.
class IZXMor : public IUnknown {
 public:
  // 1 when the data file of `language` in `directory` (8-bit text) was opened, else 0; the
  // object stays usable either way and holds nothing open after a 0.
  virtual std::int32_t Open(const char* directory, std::int32_t language) = 0;  // slot 3
  // The distinct roots of the word (`byteLength` bytes of 16-bit text) written to `roots`, at
  // most `maximum`; 0 when there are none or nothing is open. A root found again only adds its
  // flags to the earlier record.
  virtual std::int32_t GetRoots(const char16_t* word, std::int32_t byteLength, ZXMorRoot* roots,
                                std::int32_t maximum) = 0;  // slot 4
  // The phonetic key of the zero-terminated word, zero-terminated in `key`, each key byte
  // widened to 16 bits: its length in characters, 0 when nothing is open or no key exists.
  virtual std::int32_t PhoneticKey(const char16_t* word, char16_t* key) = 0;  // slot 5

 protected:
  ~IZXMor() = default;
};

// The export: a new object with a reference count of 1 and no data file open, or null.
using CreateZXMorFunction = IZXMor* (*)();
