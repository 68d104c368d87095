// The format filters' own character code, and the code-page state that maps a filter's bytes
// into it.
//
// A FilterCharCode is two bytes:
//
//   set (high byte) | character number (low byte)
//
// Set 0 is ASCII. Sets 1-14 hold the characters of the single-byte code pages and of the prefix
// documents' character sets; sets 36-223 hold the double-byte code pages, numbered by rule from
// their lead and trail bytes. The host's character information turns a code back into UTF-16
// (character set 30).
#pragma once

#include <cstdint>
#include <span>

using FilterCharCode = std::uint16_t;

constexpr FilterCharCode MakeFilterCode(std::uint8_t set, std::uint8_t character) {
  return static_cast<FilterCharCode>(set << 8 | character);
}
constexpr std::uint8_t FilterCodeSet(FilterCharCode code) {
  return code >> 8;
}
constexpr std::uint8_t FilterCodeCharacter(FilterCharCode code) {
  return code & 0xFF;
}

// What a byte above 126 that the current table does not cover maps to.
inline constexpr FilterCharCode kFilterBlank = 0x20;

// The script a code belongs to; the filters end a word where it changes.
enum class ScriptClass : std::uint8_t {
  kNone = 0,
  kIdeograph = 1,
  kHalfWidthKatakana = 2,
  kFullWidthLatin = 4,
  kHiragana = 5,
  kKatakana = 6,
  kGreek = 7,
  kCyrillic = 8,
  kHangul = 11,
  kFullWidthDigit = 12,
};

enum class CodePageKind : std::uint16_t {
  kSingleByte = 258,
  kDoubleByte = 260,
};

// One code page's bytes from `first` to `last`, each with its FilterCharCode.
struct CodePageTable {
  CodePageKind kind;
  std::uint16_t codePage;
  std::uint16_t first;
  std::uint16_t last;
  std::span<const FilterCharCode> entries;
};

// The tables of every supported code page; code page 0 is the empty table of the others.
const CodePageTable& CodePageTableFor(std::uint16_t codePage);

// The code page a filter reads in. It starts at 1252; only the running filter changes it.
class CharsetState {
 public:
  CharsetState() { Init(); }

  void Init();
  // 932, 936, 949, 950 and 1250-1256 select their tables; anything else the empty one, whose
  // code page is 0.
  void SetCodePage(std::uint16_t codePage);
  std::uint16_t GetCodePage() const { return codePage_; }

  // A byte of the current table, a byte outside it (itself up to 126, else a blank), or a
  // double-byte code.
  FilterCharCode MapToFilterCode(std::uint16_t code) const;
  // A double-byte code of the current code page, or 0 when it has none.
  FilterCharCode DbcsToFilterCode(std::uint16_t code) const;

 private:
  const CodePageTable* table_ = nullptr;
  std::uint16_t codePage_ = 0;
};

// Whether the code belongs in a word. Sets and characters beyond a byte never do.
bool IsWordCode(std::uint32_t set, std::uint32_t character);

// The script of a code; a filter keeps the class of a word's first code in its own context.
ScriptClass ScriptClassOf(FilterCharCode code);

// Renumbers a character of sets 8, 9 and 10 as the prefix documents number it into this
// numbering; other sets and characters stay as they are.
void RemapLegacyCode(std::uint32_t set, std::uint32_t* character);
