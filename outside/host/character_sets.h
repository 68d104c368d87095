// What the host's character-set numbers mean.
//
// The components pass a CharacterSetCode with every byte they want converted; the numbers are
// the host's to define. The data item's default is 2, Windows-1252, which also stands for
// ISO-8859-1. UTF-8 has no number inside the system, so the host gives it one of its own.
#pragma once

#include <cstdint>

#include "api/character_set.h"

// How the bytes of a set are read.
enum class SetEncoding : std::uint8_t {
  kSingleByte,         // one byte, one character
  kMultiByte,          // a lead byte and at most one trail byte, as the converter's tables say
  kJisX0208,           // two 7-bit bytes, read through the EUC-JP form
  kJisX0212,           // two 7-bit bytes, read through the EUC-JP form behind its 0x8F prefix
  kHalfWidthKatakana,  // JIS X 0201 katakana, as 7-bit or 8-bit bytes
  kFilterCodes,        // the format filters' two-byte codes, high byte first
  kUtf8,               // one to four bytes
};

struct CharacterSet {
  CharacterSetCode code;
  SetEncoding encoding;
  const char* converterName;  // the ICU converter, or null where none is needed
};

inline constexpr CharacterSetCode kSetWindows1250 = 0;
inline constexpr CharacterSetCode kSetWindows1251 = 1;
inline constexpr CharacterSetCode kSetWindows1252 = 2;
inline constexpr CharacterSetCode kSetWindows1253 = 3;
inline constexpr CharacterSetCode kSetWindows1254 = 4;
inline constexpr CharacterSetCode kSetWindows1255 = 5;
inline constexpr CharacterSetCode kSetWindows1256 = 6;
inline constexpr CharacterSetCode kSetWindows1257 = 7;
inline constexpr CharacterSetCode kSetWindows1258 = 8;
inline constexpr CharacterSetCode kSetIso8859_2 = 9;  // to kSetIso8859_9 = 16, in order
inline constexpr CharacterSetCode kSetIso8859_9 = 16;
inline constexpr CharacterSetCode kSetAscii = 18;
inline constexpr CharacterSetCode kSetCodePage850 = 19;
inline constexpr CharacterSetCode kSetCodePage852 = 20;
inline constexpr CharacterSetCode kSetCodePage860 = 21;
inline constexpr CharacterSetCode kSetCodePage863 = 22;
inline constexpr CharacterSetCode kSetCodePage865 = 23;
inline constexpr CharacterSetCode kSetGb2312 = 24;
inline constexpr CharacterSetCode kSetCodePage949 = 25;
inline constexpr CharacterSetCode kSetBig5 = 26;
inline constexpr CharacterSetCode kSetJisX0208 = 27;
inline constexpr CharacterSetCode kSetJisX0212 = 28;
inline constexpr CharacterSetCode kSetShiftJis = 29;
inline constexpr CharacterSetCode kSetFilterCodes = 30;
// ISO-2022-JP: the text filter follows its escape sequences itself and asks for sets 27, 28, 33
// and 34, so the host serves no table of its own under this number.
inline constexpr CharacterSetCode kSetIso2022Jp = 31;
inline constexpr CharacterSetCode kSetHalfWidthKatakana = 33;
inline constexpr CharacterSetCode kSetHalfWidthKatakanaShifted = 34;
inline constexpr CharacterSetCode kSetEucKr = 35;
inline constexpr CharacterSetCode kSetKoi8R = 40;
// The host's own number for UTF-8; no component uses it by name.
inline constexpr CharacterSetCode kSetUtf8 = 65;

// The set of a number, or null for a number the host does not serve.
const CharacterSet* FindCharacterSet(CharacterSetCode code);

// Every set the host serves, in number order.
const CharacterSet* CharacterSetsBegin();
const CharacterSet* CharacterSetsEnd();
