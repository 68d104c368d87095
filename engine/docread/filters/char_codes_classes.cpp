// Which codes belong in words, and which script each belongs to.
//
// Both are lists of rows over a range of sets and a range of characters, both ends included.
// A code is a word code when any row holds it; its script class is the class of the first row
// that holds it.
#include <array>

#include "char_codes.h"

namespace {

struct CodeRange {
  std::uint8_t firstSet;
  std::uint8_t lastSet;
  std::uint8_t firstCharacter;
  std::uint8_t lastCharacter;

  bool Holds(std::uint32_t set, std::uint32_t character) const {
    return set >= firstSet && set <= lastSet && character >= firstCharacter &&
           character <= lastCharacter;
  }
};

constexpr CodeRange kWordCodes[] = {
    // The single-byte sets.
    {1, 1, 23, 233},
    {8, 8, 0, 69},
    {9, 9, 0, 26},
    {10, 10, 0, 199},
    {11, 11, 5, 62},
    {13, 14, 0, 254},
    // The extension area in the tails of the double-byte sets.
    {36, 121, 188, 254},
    // Code page 932.
    {36, 36, 27, 27},
    {37, 37, 15, 24},
    {37, 37, 32, 57},
    {37, 37, 64, 89},
    {37, 37, 94, 176},
    {38, 38, 0, 85},
    {38, 38, 94, 117},
    {38, 38, 126, 149},
    {39, 39, 0, 32},
    {39, 39, 48, 79},
    {43, 43, 94, 255},
    {44, 80, 0, 255},
    {81, 81, 0, 199},
    // Code page 949.
    {84, 84, 15, 24},
    {84, 84, 32, 57},
    {84, 84, 64, 89},
    {85, 85, 32, 55},
    {85, 85, 64, 87},
    {87, 87, 0, 15},
    {87, 87, 94, 176},
    {88, 88, 0, 85},
    {88, 88, 94, 126},
    {88, 88, 142, 174},
    {90, 90, 94, 255},
    {91, 101, 0, 255},
    {102, 102, 0, 187},
    {103, 103, 94, 255},
    {104, 128, 0, 255},
    {129, 129, 0, 93},
    // Code page 936.
    {130, 130, 203, 212},
    {130, 130, 220, 245},
    {130, 130, 252, 255},
    {131, 131, 0, 22},
    {131, 131, 27, 109},
    {131, 131, 121, 206},
    {131, 131, 215, 238},
    {131, 131, 247, 255},
    {132, 132, 0, 15},
    {132, 132, 54, 86},
    {132, 132, 102, 134},
    {132, 132, 148, 173},
    {132, 132, 184, 220},
    {135, 135, 135, 255},
    {136, 164, 0, 255},
    // Code page 950.
    {165, 165, 182, 190},
    {165, 165, 234, 243},
    {166, 166, 11, 110},
    {166, 166, 216, 255},
    {167, 223, 0, 255},
};

struct ScriptRow {
  CodeRange codes;
  ScriptClass script;
};

using enum ScriptClass;

constexpr ScriptRow kScripts[] = {
    {{0, 0, 0, 255}, kNone},
    {{11, 11, 5, 62}, kHalfWidthKatakana},
    // Code page 932.
    {{37, 37, 15, 24}, kFullWidthDigit},
    {{37, 37, 32, 57}, kFullWidthLatin},
    {{37, 37, 64, 89}, kFullWidthLatin},
    {{37, 37, 94, 176}, kHiragana},
    {{38, 38, 0, 85}, kKatakana},
    {{36, 36, 27, 27}, kKatakana},
    {{38, 38, 94, 117}, kGreek},
    {{38, 38, 126, 149}, kGreek},
    {{39, 39, 0, 32}, kCyrillic},
    {{39, 39, 48, 79}, kCyrillic},
    {{44, 80, 0, 255}, kIdeograph},
    {{43, 43, 94, 254}, kIdeograph},
    {{81, 81, 0, 199}, kIdeograph},
    // Code page 936.
    {{130, 130, 203, 212}, kFullWidthDigit},
    {{130, 130, 220, 245}, kFullWidthLatin},
    {{130, 130, 252, 254}, kFullWidthLatin},
    {{131, 131, 0, 22}, kFullWidthLatin},
    {{132, 132, 148, 173}, kFullWidthLatin},
    {{131, 131, 27, 109}, kHiragana},
    {{131, 131, 121, 206}, kKatakana},
    {{131, 131, 215, 238}, kGreek},
    {{131, 131, 247, 254}, kGreek},
    {{132, 132, 0, 15}, kGreek},
    {{132, 132, 54, 86}, kCyrillic},
    {{132, 132, 102, 134}, kCyrillic},
    {{132, 132, 184, 220}, kKatakana},
    {{136, 164, 0, 255}, kIdeograph},
    {{135, 135, 135, 254}, kIdeograph},
    // Code page 950.
    {{165, 165, 234, 243}, kFullWidthDigit},
    {{166, 166, 11, 62}, kFullWidthLatin},
    {{166, 166, 63, 110}, kGreek},
    {{167, 223, 0, 255}, kIdeograph},
    {{166, 166, 216, 254}, kIdeograph},
    {{165, 165, 182, 190}, kIdeograph},
    // Code page 949.
    {{84, 84, 15, 24}, kFullWidthDigit},
    {{84, 84, 32, 57}, kFullWidthLatin},
    {{84, 84, 64, 89}, kFullWidthLatin},
    {{87, 87, 0, 15}, kFullWidthLatin},
    {{87, 87, 94, 176}, kHiragana},
    {{88, 88, 0, 85}, kKatakana},
    {{85, 85, 32, 55}, kGreek},
    {{85, 85, 64, 87}, kGreek},
    {{88, 88, 94, 126}, kCyrillic},
    {{88, 88, 142, 174}, kCyrillic},
    {{91, 101, 0, 255}, kHangul},
    {{90, 90, 94, 254}, kHangul},
    {{102, 102, 0, 187}, kHangul},
    {{104, 128, 0, 255}, kIdeograph},
    {{103, 103, 94, 254}, kIdeograph},
    {{129, 129, 0, 93}, kIdeograph},
    // The extension area in the tails of the double-byte sets.
    {{36, 121, 188, 254}, kIdeograph},
};

}  // namespace

bool IsWordCode(std::uint32_t set, std::uint32_t character) {
  for (const CodeRange& range : kWordCodes) {
    if (range.Holds(set, character)) return true;
  }
  return false;
}

ScriptClass ScriptClassOf(FilterCharCode code) {
  for (const ScriptRow& row : kScripts) {
    if (row.codes.Holds(FilterCodeSet(code), FilterCodeCharacter(code))) return row.script;
  }
  return kNone;
}
