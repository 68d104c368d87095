/*
 * Holds the fixed list of character sets the host serves and finds a set in it by number. A lookup
 * is a binary search that answers a pointer into the list, so callers share the entries, do not
 * own them, and may keep the pointers for the life of the program. An entry's position matters
 * too: CodePageTable::For subtracts CharacterSetsBegin() from the pointer to choose a table slot.
 */
#include "character_sets.h"

#include <algorithm>
#include <iterator>

namespace {

// The EUC-JP converter carries both JIS X 0208 and JIS X 0212.
constexpr const char* kEucJp = "EUC-JP";
// Shift-JIS carries the katakana half of JIS X 0201 at its 8-bit positions.
constexpr const char* kShiftJis = "windows-31j";

// Entries must stay in rising order of code, without duplicates, because FindCharacterSet searches
// by halving and could miss a misplaced one. Gaps in the numbers, such as 17 and 31, are fine.
// CodePageTable::For has 64 slots, which bounds the length of this list.
constexpr CharacterSet kSets[] = {
    {kSetWindows1250, SetEncoding::kSingleByte, "windows-1250"},
    {kSetWindows1251, SetEncoding::kSingleByte, "windows-1251"},
    {kSetWindows1252, SetEncoding::kSingleByte, "windows-1252"},
    {kSetWindows1253, SetEncoding::kSingleByte, "windows-1253"},
    {kSetWindows1254, SetEncoding::kSingleByte, "windows-1254"},
    {kSetWindows1255, SetEncoding::kSingleByte, "windows-1255"},
    {kSetWindows1256, SetEncoding::kSingleByte, "windows-1256"},
    {kSetWindows1257, SetEncoding::kSingleByte, "windows-1257"},
    {kSetWindows1258, SetEncoding::kSingleByte, "windows-1258"},
    {9, SetEncoding::kSingleByte, "ISO-8859-2"},
    {10, SetEncoding::kSingleByte, "ISO-8859-3"},
    {11, SetEncoding::kSingleByte, "ISO-8859-4"},
    {12, SetEncoding::kSingleByte, "ISO-8859-5"},
    {13, SetEncoding::kSingleByte, "ISO-8859-6"},
    {14, SetEncoding::kSingleByte, "ISO-8859-7"},
    {15, SetEncoding::kSingleByte, "ISO-8859-8"},
    {kSetIso8859_9, SetEncoding::kSingleByte, "ISO-8859-9"},
    {kSetAscii, SetEncoding::kSingleByte, "US-ASCII"},
    {kSetCodePage850, SetEncoding::kSingleByte, "ibm-850"},
    {kSetCodePage852, SetEncoding::kSingleByte, "ibm-852"},
    {kSetCodePage860, SetEncoding::kSingleByte, "ibm-860"},
    {kSetCodePage863, SetEncoding::kSingleByte, "ibm-863"},
    {kSetCodePage865, SetEncoding::kSingleByte, "ibm-865"},
    {kSetGb2312, SetEncoding::kMultiByte, "GB2312"},
    {kSetCodePage949, SetEncoding::kMultiByte, "windows-949"},
    {kSetBig5, SetEncoding::kMultiByte, "windows-950"},
    {kSetJisX0208, SetEncoding::kJisX0208, kEucJp},
    {kSetJisX0212, SetEncoding::kJisX0212, kEucJp},
    {kSetShiftJis, SetEncoding::kMultiByte, kShiftJis},
    {kSetFilterCodes, SetEncoding::kFilterCodes, nullptr},
    {kSetHalfWidthKatakana, SetEncoding::kHalfWidthKatakana, kShiftJis},
    {kSetHalfWidthKatakanaShifted, SetEncoding::kHalfWidthKatakana, kShiftJis},
    {kSetEucKr, SetEncoding::kMultiByte, "EUC-KR"},
    {kSetKoi8R, SetEncoding::kSingleByte, "KOI8-R"},
    {kSetUtf8, SetEncoding::kUtf8, "UTF-8"},
};

}  // namespace

const CharacterSet* FindCharacterSet(CharacterSetCode code) {
  const CharacterSet* found = std::lower_bound(
      std::begin(kSets), std::end(kSets), code,
      [](const CharacterSet& set, CharacterSetCode wanted) { return set.code < wanted; });
  // lower_bound answers the first entry not below the wanted number, which need not be equal to
  // it: 17 lands on 18 and gives null, while 66 gives the end, which must not be read.
  if (found == std::end(kSets) || found->code != code) return nullptr;
  return found;
}

const CharacterSet* CharacterSetsBegin() {
  return std::begin(kSets);
}

const CharacterSet* CharacterSetsEnd() {
  return std::end(kSets);
}
