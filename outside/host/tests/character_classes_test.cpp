// The classes the host gives characters decide where the filters cut words, which
// separators stay behind a word and which breaks are reported, so each group is checked
// over a few characters of several scripts.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include "character_info.h"
#include "platform/com_ptr.h"

namespace {

struct ClassCase {
  char16_t character;
  DWORD expected;
};

class CharacterClasses : public testing::Test {
 protected:
  DWORD ClassOf(char16_t character) {
    DWORD charClass = 0xDEAD;
    EXPECT_EQ(info_->Classify(character, &charClass), S_OK);
    return charClass;
  }
  WORD LowerOf(char16_t character) {
    WORD lower = 0;
    EXPECT_EQ(info_->ToLower(character, &lower), S_OK);
    return lower;
  }

  ComPtr<CharacterInfo> info_{CharacterInfo::Create()};
};

TEST_F(CharacterClasses, GivesEachGroupItsBits) {
  const ClassCase cases[] = {
      // Letters of any script and case.
      {u'a', 0x02},
      {u'Z', 0x02},
      {u'\u00E9', 0x02},
      {u'\u0416', 0x02},
      {u'\u03B1', 0x02},
      {u'\uAC00', 0x02},
      {u'\u0301', 0x02},
      // Digits, also beyond ASCII.
      {u'7', 0x22},
      {u'\u0663', 0x22},
      {u'\uFF17', 0x22},
      // Ideographs and kana, half-width and the prolonged sound mark included.
      {u'\u4E2D', 0x10},
      {u'\u3042', 0x10},
      {u'\u30AB', 0x10},
      {u'\uFF76', 0x10},
      {u'\u30FC', 0x10},
      {u'\u3005', 0x10},
      // Blanks, line and paragraph ends, tab.
      {u' ', 0x140},
      {u'\u00A0', 0x140},
      {u'\r', 0x1540},
      {u'\n', 0x1540},
      {u'\v', 0x1540},
      {u'\u2029', 0x1540},
      {u'\t', 0x1140},
      {u'\u2028', 0x540},
      // Sentence ends.
      {u'.', 0x980},
      {u'!', 0x9C0},
      {u'?', 0x9C0},
      {u'\u3002', 0x9C0},
      // Punctuation that may stay inside a word.
      {u'\'', 0x180},
      {u',', 0x180},
      {u'-', 0x180},
      {u'/', 0x180},
      {u'_', 0x180},
      {u'@', 0x180},
      {u'\u2019', 0x180},
      {u'\u2013', 0x180},
      // Quotes and brackets.
      {u'"', 0x1C0},
      {u'&', 0x1C0},
      {u'(', 0x1C0},
      {u')', 0x1C0},
      {u'=', 0x1C0},
      {u'|', 0x1C0},
      {u'\u201C', 0x1C0},
      {u'\u00AB', 0x1C0},
      // Other controls and symbols.
      {u':', 0x40},
      {u'$', 0x40},
      {u'\u0001', 0x40},
      {u'\u20AC', 0x40},
      {u'\u00A9', 0x40},
      // Format characters are skipped.
      {u'\uFEFF', 0},
      {u'\u00AD', 0},
  };
  for (const ClassCase& test : cases) {
    EXPECT_EQ(ClassOf(test.character), test.expected)
        << "U+" << std::hex << static_cast<int>(test.character);
  }
}

TEST_F(CharacterClasses, GivesEveryLetterAWordClassAndEveryDigitTheDigitBit) {
  for (UChar32 unit = 0; unit < 0x10000; ++unit) {
    if (U_IS_SURROGATE(unit)) continue;
    const DWORD charClass = ClassOf(static_cast<char16_t>(unit));
    if (u_isalpha(unit)) {
      ASSERT_NE(charClass & CHARCLASS_WORD_MASK, 0u) << "U+" << std::hex << unit;
    }
    if (u_isdigit(unit)) {
      ASSERT_EQ(charClass, 0x22u) << "U+" << std::hex << unit;
    }
  }
}

TEST_F(CharacterClasses, FoldsCaseOneUnitAtATime) {
  const std::pair<char16_t, char16_t> cases[] = {
      {u'A', u'a'},           {u'a', u'a'},
      {u'1', u'1'},           {u'\u00C9', u'\u00E9'},
      {u'\u0416', u'\u0436'}, {u'\u03A3', u'\u03C3'},
      {u'\u0130', u'i'},      {u'\uFF21', u'\uFF41'},
      {u'\u4E2D', u'\u4E2D'}, {char16_t{0xD801}, char16_t{0xD801}},
      {u'\u00FF', u'\u00FF'}, {u'\u0100', u'\u0101'},
  };
  for (const auto& [upper, lower] : cases) {
    EXPECT_EQ(LowerOf(upper), lower) << "U+" << std::hex << static_cast<int>(upper);
  }
}

TEST_F(CharacterClasses, RefusesNullOutPointers) {
  EXPECT_EQ(info_->Classify(u'a', nullptr), E_POINTER);
  EXPECT_EQ(info_->ToLower(u'a', nullptr), E_POINTER);
}

}  // namespace
