#include "eight_bit_text.h"

#include <gtest/gtest.h>

namespace javavm {
namespace {

TEST(EightBitText, WellFormedUtf8IsDecodedAndOtherBytesAreWidened) {
  struct Case {
    const char* bytes;
    std::u16string text;
  };
  for (const Case& c : {
           Case{"plain", u"plain"},
           Case{"caf\xC3\xA9", u"caf\u00E9"},
           Case{"caf\xE9", u"caf\u00E9"},                // Latin-1, not UTF-8
           Case{"\xC3", u"\u00C3"},                      // a sequence cut short
           Case{"\xC0\xAF", u"\u00C0\u00AF"},            // an overlong form
           Case{"\xED\xA0\x80", u"\u00ED\u00A0\u0080"},  // a surrogate
           Case{"\xF0\x9F\x98\x80", u"\U0001F600"},
       }) {
    EXPECT_EQ(EightBitToUtf16(c.bytes), c.text) << c.bytes;
  }
}

TEST(EightBitText, CutsOnlyBetweenCharacters) {
  const std::u16string text = u"ab\u00E9\U0001F600";  // 1 + 1 + 2 + 4 bytes
  EXPECT_EQ(Utf16ToEightBit(text, 100), "ab\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToEightBit(text, 3), "ab");
  EXPECT_EQ(Utf16ToEightBit(text, 4), "ab\xC3\xA9");
  EXPECT_EQ(Utf16ToEightBit(text, 7), "ab\xC3\xA9");
  EXPECT_EQ(Utf16ToEightBit(text, 0), "");
}

}  // namespace
}  // namespace javavm
