/*
 * Checks the conversions between UTF-8 and UTF-16 at two levels: the string helpers, and the
 * Win32-style calls that work on caller-supplied buffers. The good and ill-formed samples run
 * through both levels, which must agree. The remaining tests cover the buffer calls alone: how
 * they measure, what they do when the buffer is too small, and which arguments they refuse.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/module.h"

namespace {

struct Utf8Case {
  const char* label;
  std::string utf8;
  std::u16string utf16;
};

// Ill-formed input becomes one U+FFFD for each maximal ill-formed subsequence.
const Utf8Case kDecodeCases[] = {
    {"ascii", "abc", u"abc"},
    {"two-byte", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
    {"three-byte", "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
    {"four-byte becomes a pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"stray continuation", "a\x80z", u"a\uFFFDz"},
    {"invalid lead", "\xFF\xFE", u"\uFFFD\uFFFD"},
    {"cut short", "a\xE2\x82", u"a\uFFFD"},
    {"cut short before ascii", "\xE2\x82z", u"\uFFFDz"},
    {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

TEST(TextTest, DecodesUtf8AndReplacesIllFormedSequences) {
  for (const Utf8Case& c : kDecodeCases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.label;
    // The buffer has four units to spare, so the returned count alone marks the end of the result.
    // The input length is passed explicitly, so no terminator is converted and an embedded zero is
    // ordinary text.
    std::u16string out(c.utf16.size() + 4, u'#');
    const int written = MultiByteToWideChar(CP_UTF8, 0, c.utf8.data(), int(c.utf8.size()),
                                            out.data(), int(out.size()));
    EXPECT_EQ(out.substr(0, written), c.utf16) << c.label;
  }
}

TEST(TextTest, EncodesUtf16AndReplacesUnpairedSurrogates) {
  // Each unpaired surrogate becomes U+FFFD, three bytes in UTF-8, and sets the flag. The pair D83D
  // DE00 is one character of four bytes, while the same units in reverse order are two errors and
  // give six.
  const struct {
    std::u16string utf16;
    std::string utf8;
    bool replaced;
  } cases[] = {
      {u"abc", "abc", false},
      {u"\u00E9\u65E5", "\xC3\xA9\xE6\x97\xA5", false},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80", false},
      {u"a\xD83Dz", "a\xEF\xBF\xBDz", true},
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD", true},
      {u"x\xD83D", "x\xEF\xBF\xBD", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    // The buffer is exactly as long as the result, so this also shows that a full fit isn't
    // reported as too small.
    std::string out(c.utf8.size(), '#');
    // -1 is neither TRUE nor FALSE, so the call has to store the flag in both cases.
    BOOL usedDefault = -1;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, c.utf16.data(), int(c.utf16.size()), out.data(),
                                  int(out.size()), nullptr, &usedDefault),
              int(c.utf8.size()));
    EXPECT_EQ(out, c.utf8);
    EXPECT_EQ(usedDefault, c.replaced ? TRUE : FALSE);
  }
}

TEST(TextTest, SizeProtocol) {
  // -1 converts the terminator too; size 0 only measures.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "h\xC3\xA9", -1, nullptr, 0), 3);
  // Sizes count units of the target: "h", two bytes for U+00E9 and the terminator make 4 here,
  // while the opposite direction above needs 3 UTF-16 units.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"h\u00E9", -1, nullptr, 0, nullptr, nullptr), 4);

  char16_t wide[3] = {u'#', u'#', u'#'};
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "h\xC3\xA9", -1, wide, 3), 3);
  EXPECT_EQ(std::u16string(wide), u"h\u00E9");

  char16_t small[2] = {u'#', u'#'};
  // The last error is cleared first, so a code left by an earlier call can't satisfy the check.
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "h\xC3\xA9", -1, small, 2), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(small[0], u'#');  // nothing written past what the caller can use

  // One byte short of the 4 needed: the text alone would fit, but its terminator wouldn't.
  char narrow[3] = {'#', '#', '#'};
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"h\u00E9", -1, narrow, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST(TextTest, RefusesBadArguments) {
  char16_t out[8];
  const struct {
    UINT codePage;
    const char* text;
    int count;
    int outSize;
  } cases[] = {
      {1252, "abc", 3, 8},  // only UTF-8 is known
      {CP_UTF8, nullptr, 3, 8}, {CP_UTF8, "abc", 0, 8},
      {CP_UTF8, "abc", -2, 8},  {CP_UTF8, "abc", 3, -1},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.text, c.count, out, c.outSize), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
  SetLastError(0);
  // Size 0 would only measure, yet the code page is still checked.
  EXPECT_EQ(WideCharToMultiByte(437, 0, u"abc", 3, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

}  // namespace
